/*
 * Draws control borders in two ways: BevelFrame and ShadowBevel paint with pen and brush in given
 * colours, while StandardBorder uses the system's DrawEdge. These three take the outer rectangle
 * in r and hand back what is left inside, so borders can be nested. False means nothing was drawn
 * and r is unchanged. BevelFrame and ShadowBevel leave the canvas pen and brush changed, so
 * callers set their own afterwards.
 */
#include "components/uiprocsBevel.h"

using namespace platform;

bool BevelFrame(TCanvas* canvas, RECT& r, TUiBevelStyle style, TColor light, TColor shadow, uint8_t width) {
  if (!canvas || width == 0 || style == bvNone || style == bvShadow) return false;
  TColor topLeft = light, bottomRight = shadow;
  if (style == bvLowered || style == bvFrameLowered) topLeft = shadow, bottomRight = light;
  if (style == bvNormal) topLeft = bottomRight = clBlack;
  const int32_t L = r.left, T = r.top, Rt = r.right, B = r.bottom;
  canvas->Brush.Bitmap = nullptr;

  if (style == bvFrameLowered || style == bvFrameRaised) {
    canvas->Brush.Style = TBrushStyle::bsSolid;
    // Frames in the two colours, one set shifted down and right, give the etched look. Because of
    // the shift r loses width + 1 on each side: width 1 turns 0, 0, 100, 50 into 2, 2, 98, 48.
    for (int32_t i = 0; i < width; ++i) {
      canvas->Brush.Color = bottomRight;
      canvas->FrameRect(RECT{L + i + 1, T + i + 1, Rt, B});
      canvas->Brush.Color = topLeft;
      canvas->FrameRect(RECT{L, T, Rt - i - 1, B - i - 1});
    }
    r = RECT{L + width + 1, T + width + 1, Rt - width - 1, B - width - 1};
    return true;
  }

  const int32_t Bp = B - 1;
  if (width == 1) {
    canvas->Pen.Width = 1;
    canvas->Pen.Style = TPenStyle::psSolid;
    canvas->Pen.Color = topLeft;
    // Polyline leaves out its last point, so each stroke starts on the corner where the other
    // stops.
    canvas->Polyline({{L, Bp}, {L, T}, {Rt - 1, T}});
    canvas->Pen.Color = bottomRight;
    canvas->Polyline({{Rt - 1, T}, {Rt - 1, Bp}, {L, Bp}});
    r = RECT{L + 1, T + 1, Rt - 1, B - 1};
    return true;
  }
  const int32_t iL = L + width, iT = T + width, iR = Rt - width, iB = Bp - width;
  canvas->Pen.Style = TPenStyle::psClear;
  canvas->Brush.Style = TBrushStyle::bsSolid;
  canvas->Brush.Color = bottomRight;
  // Each polygon is an L that meets the other along the corner diagonals, which mitres the
  // corners. Width 3 turns 0, 0, 100, 50 into 3, 3, 97, 47.
  canvas->Polygon({{L, Bp + 1}, {iL, iB}, {iR, iB}, {iR, iT}, {Rt, T}, {Rt, Bp + 1}});
  canvas->Brush.Color = topLeft;
  canvas->Polygon({{L, Bp}, {iL, iB}, {iL, iT}, {iR - 1, iT}, {Rt - 1, T}, {L, T}});
  r = RECT{L + width, T + width, Rt - width, B - width};
  return true;
}

bool ShadowBevel(TCanvas* canvas, RECT& r, TColor light, TColor shadow, TColor border, uint8_t offset, uint8_t penWidth,
                 bool transparent, int32_t) {
  if (!canvas) return false;
  canvas->Brush.Bitmap = nullptr;
  canvas->Brush.Style = TBrushStyle::bsSolid;
  canvas->Pen.Style = TPenStyle::psSolid;
  if (!transparent) {
    canvas->Brush.Color = border;
    canvas->FillRect(r);
  }
  canvas->Brush.Color = shadow;
  // The face drawn below covers this except for offset pixels at the right and bottom, which
  // remain as the shadow.
  canvas->FillRect(RECT{r.left + offset, r.top + offset, r.right, r.bottom});
  canvas->Brush.Color = border;
  canvas->Pen.Color = light;
  canvas->Pen.Width = penWidth;
  // The pen is centred on the line it follows, so the face moves in by half its width. With 0, 0,
  // 100, 60, offset 4 and pen 2 the face is 1, 1, 95, 55 and r ends as 3, 3, 93, 53.
  const int32_t h = penWidth / 2;
  r = RECT{r.left + h, r.top + h, r.right - offset - h, r.bottom - offset - h};
  canvas->Rectangle(r.left, r.top, r.right, r.bottom);
  r = RECT{r.left + h + 1, r.top + h + 1, r.right - h - 1, r.bottom - h - 1};
  canvas->Pen.Width = 1;
  return true;
}

int32_t StandardBorderWidth(TUiBorderStyle style) {
  switch (style) {
    case lsNone:
      return 0;
    case lsSingle:
    case lsSingleRaised:
    case lsSingleLowered:
      return 1;
    default:
      return 2;
  }
}

bool StandardBorder(TCanvas* canvas, RECT& r, TUiBorderStyle style, uint32_t extra) {
  if (!canvas) return false;
  HDC dc = canvas->RequiredHandle();
  if (!dc) return false;
  // BF_ADJUST makes DrawEdge shrink r by the edge, so a second call draws inside the first.
  const uint32_t rect = BF_RECT | BF_ADJUST | extra, soft = rect | BF_SOFT;
  switch (style) {
    case lsNone:
      break;
    case lsSingle:
      DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_TOPLEFT | BF_ADJUST | BF_SOFT | extra);
      DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
      break;
    case lsLowered:
      DrawEdge(dc, &r, EDGE_SUNKEN, soft);
      break;
    case lsRaised:
      DrawEdge(dc, &r, EDGE_RAISED, soft);
      break;
    case lsRaisedspb:
    case lsRaisedExt:
      DrawEdge(dc, &r, BDR_RAISEDOUTER, soft);
      DrawEdge(dc, &r, BDR_RAISEDINNER, BF_ADJUST | BF_BOTTOMRIGHT | extra);
      // From 0, 0, 100, 50 with no extra flags, lsRaisedspb leaves 1, 1, 98, 48 and this step
      // makes it 2, 2, 98, 48.
      if (style == lsRaisedExt) ++r.left, ++r.top;
      break;
    case lsLoweredspb:
      DrawEdge(dc, &r, BDR_SUNKENOUTER, rect);
      DrawEdge(dc, &r, BDR_SUNKENINNER, BF_TOPLEFT | extra);
      break;
    case lsLoweredExt:
      DrawEdge(dc, &r, BDR_SUNKENOUTER, rect);
      DrawEdge(dc, &r, BDR_SUNKENINNER, BF_ADJUST | BF_TOPLEFT | extra);
      // The inner edge adjusted only left and top, so right and bottom are moved in by hand.
      --r.right, --r.bottom;
      break;
    case lsFrameInset:
      DrawEdge(dc, &r, EDGE_ETCHED, rect);
      break;
    case lsFrameOffset:
      DrawEdge(dc, &r, BDR_RAISEDINNER, rect);
      DrawEdge(dc, &r, BDR_SUNKENOUTER, rect);
      break;
    case lsWindowBorder:
      DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_ADJUST | BF_BOTTOMRIGHT | extra);
      ++r.left, ++r.top;
      DrawEdge(dc, &r, BDR_RAISEDINNER, rect);
      break;
    case lsSingleRaised:
      DrawEdge(dc, &r, BDR_RAISEDINNER, rect);
      break;
    case lsSingleLowered:
      DrawEdge(dc, &r, BDR_SUNKENOUTER, rect);
      break;
    case lsDoubleRaised:
      DrawEdge(dc, &r, BDR_RAISEDINNER, rect);
      DrawEdge(dc, &r, BDR_RAISEDINNER, rect);
      break;
    case lsDoubleLowered:
      DrawEdge(dc, &r, BDR_SUNKENOUTER, rect);
      DrawEdge(dc, &r, BDR_SUNKENOUTER, rect);
      break;
  }
  return true;
}
