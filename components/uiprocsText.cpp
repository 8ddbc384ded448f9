/*
 * Draws and measures captions with light and shadow copies, optionally turned by an angle, and
 * aligns one rectangle in another. Measuring adds the room an effect takes and, for a
 * TUiFxCaption, stores a position in the caption from which DrawFxText later starts the text. A
 * turned caption therefore has to be measured with the same text and font before it is drawn.
 * PlaceRotatedCaption joins measuring and alignment.
 */
#include "components/uiprocsText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "components/uiprocsPicture.h"
#include "components/uiutils.h"

using namespace platform;

// Only the size of inner counts, not its position. Rows and columns are decided by separate
// switches whose defaults mean top and left; an inner rectangle larger than outer gets a negative
// offset, such as 20 - 30 = -10 at the bottom.
void AlignRect(TUiAlignment alignment, const RECT& inner, const RECT& outer, RECT& out) {
  const int32_t iw = inner.Width(), ih = inner.Height(), ow = outer.Width(), oh = outer.Height();
  int32_t x = 0, y = 0;
  switch (alignment) {
    case agCenterLeft:
    case agCenter:
    case agCenterRight:
      y = (oh - ih) / 2;
      break;
    case agBottomLeft:
    case agBottomCenter:
    case agBottomRight:
      y = oh - ih;
      break;
    default:
      break;
  }
  switch (alignment) {
    case agTopCenter:
    case agCenter:
    case agBottomCenter:
      x = (ow - iw) / 2;
      break;
    case agTopRight:
    case agCenterRight:
    case agBottomRight:
      x = ow - iw;
      break;
    default:
      break;
  }
  out = RECT{outer.left + x, outer.top + y, outer.left + x + iw, outer.top + y + ih};
}

// Equals the furthest offset any copy from Copies reaches, so the two must change together. Light
// 1 and shadow 2 give 3 for tdRaisedShadow.
int32_t EffectDepth(const TUi3DCaption& c, TUiThreeDStyle style) {
  switch (style) {
    case tdSunken:
    case tdRaised:
      return c.LightDepth();
    case tdSunkenShadow:
    case tdRaisedShadow:
    case tdPColorSunken:
    case tdPColorRaised:
      return c.LightDepth() + c.ShadowDepth();
    case tdShadow:
      return c.ShadowDepth();
    default:
      return 0;
  }
}

namespace {

// 0 plain effects, 1 an unturned TUiFxCaption, 2 a turned one.
int CaptionMode(const TUi3DCaption* caption, const TUiFxCaption** fx) {
  *fx = dynamic_cast<const TUiFxCaption*>(caption);
  if (!*fx) return 0;
  return (*fx)->Angle() == 0 ? 1 : 2;
}

struct Copy {
  int32_t move;
  TColor color;
};

// The copies of the text in drawing order: each moves the text rectangle by (move,
// move), the moves adding up, and draws the text in its colour.
std::vector<Copy> Copies(TUiThreeDStyle style, int32_t L, int32_t S, TColor light, TColor shadow, TColor main) {
  // The main colour ends each list and so lies on top. With L = 1 and S = 2, tdSunkenShadow puts
  // its copies at 0, 3 and 2 from the start, tdRaisedShadow at 3, 0 and 1.
  switch (style) {
    case tdSunken:
      return {{L, light}, {-L, main}};
    case tdRaised:
      return {{0, light}, {L, main}};
    case tdSunkenShadow:
    case tdPColorSunken:
      return {{0, shadow}, {L + S, light}, {-L, main}};
    case tdRaisedShadow:
    case tdPColorRaised:
      return {{L + S, shadow}, {-(L + S), light}, {L, main}};
    case tdShadow:
      return {{S, shadow}, {-S, main}};
    default:
      return {{0, main}};
  }
}

}  // namespace

void DrawFxText(TCanvas* canvas, const std::string& text, const TUi3DCaption* caption, const RECT& r, uint32_t format,
                uint8_t state, const RECT* clipRect) {
  if (!canvas || text.empty() || r.Empty()) return;
  const unsigned dt = format & 0xFFFF;
  if (!caption) {
    RECT t = r;
    if (HDC dc = canvas->RequiredHandle()) DrawText(dc, text.data(), int(text.size()), &t, dt);
    return;
  }
  const TUiFxCaption* fx = nullptr;
  const int mode = CaptionMode(caption, &fx);
  std::optional<TCanvasClip> clip;
  if (state & fxClip) clip.emplace(canvas, clipRect ? *clipRect : r);

  TUiThreeDStyle style = caption->Style();
  const bool pcolor = style == tdPColorSunken || style == tdPColorRaised;
  // Read before the loop overwrites the font colour with those of the copies.
  TColor main = pcolor ? canvas->Brush.Color : canvas->Font.Color;
  // Decided before EffectDepth and Copies are called, so that both follow the style of the
  // disabled text.
  if (!(state & fxEnabled) && caption->DisabledStyle() != dsNone) {
    main = clGrayText;
    if (caption->DisabledStyle() == ds3d || (caption->DisabledStyle() == dsAuto && (state & fxDisabledSunken)))
      style = tdSunken;
  }

  // The turned font is given back afterwards, so that later text on the canvas is not
  // turned too.
  const int32_t oldEscapement = canvas->Font.Escapement;
  // Escapement counts tenths of a degree: an angle of 45 becomes 450.
  if (mode == 2) canvas->Font.Escapement = fx->Angle() * 10;
  RECT t = mode == 0 ? r : RECT{r.left + fx->PosX(), r.top + fx->PosY(), r.right, r.bottom};
  const int32_t tracing = caption->Tracing();
  canvas->Brush.Style = TBrushStyle::bsClear;
  canvas->Brush.Bitmap = nullptr;
  // Makes room for the shifted copies: with a depth of 3 and a right edge of 100, right-aligned
  // text is laid out to 97 and its furthest copy ends at 100.
  t.right -= EffectDepth(*caption, style);
  for (const Copy& c : Copies(style, caption->LightDepth(), caption->ShadowDepth(), caption->LightColor(),
                              caption->ShadowColor(), main)) {
    canvas->Font.Color = c.color;
    HDC dc = canvas->RequiredHandle();
    if (!dc) break;
    if (tracing != 0) SetTextCharacterExtra(dc, tracing);
    if (mode == 2) {
      t.left += c.move;
      t.top += c.move;
      // Turned text needs just a starting point; the format flags and the right and bottom edges
      // play no part here.
      ExtTextOut(dc, t.left, t.top, 0, nullptr, text.data(), int(text.size()), nullptr);
    } else {
      t = RECT{t.left + c.move, t.top + c.move, t.right + c.move, t.bottom + c.move};
      // DrawText may write to its rectangle, for instance with DT_CALCRECT; a copy keeps t exact
      // for the next move.
      RECT box = t;
      DrawText(dc, text.data(), int(text.size()), &box, dt);
    }
  }
  canvas->Font.Escapement = oldEscapement;
  // The extra spacing belongs to the context and would otherwise widen later text as well.
  if (tracing != 0)
    if (HDC dc = canvas->Handle()) SetTextCharacterExtra(dc, 0);
}

void MeasureFxTextOn(TCanvas* canvas, const std::string& text, TUi3DCaption* caption, RECT& r, const TFont& font,
                     bool multiLine, bool showAccelChar, int32_t bevelWidth) {
  if (!canvas || !caption) return;
  const TUiFxCaption* constFx = nullptr;
  const int mode = CaptionMode(caption, &constFx);
  auto* fx = const_cast<TUiFxCaption*>(constFx);
  // A context of its own for measuring; the canvas gets its own back afterwards.
  HDC dc = CreateCompatibleDC(nullptr);
  // The handle is asked for only if one exists already; otherwise null is what the canvas gets
  // back.
  HDC previous = canvas->HandleAllocated() ? canvas->Handle() : nullptr;
  canvas->SetHandle(dc);
  canvas->Font = font;
  const int32_t depth = EffectDepth(*caption, caption->Style());
  const int32_t tracing = caption->Tracing();
  if (mode == 2) {
    // Width and height are taken from upright text, and the turn is worked out from them.
    canvas->Font.Escapement = 0;
    if (tracing != 0) SetTextCharacterExtra(dc, tracing);
    const int32_t tw = canvas->TextWidth(text), th = canvas->TextHeight(text);
    r = RotatedBounds(RECT{0, 0, tw + depth, th + depth}, fx->Angle());
    const double a = fx->Angle() * 3.141592653589793 * 0.005555555555555556, s = std::sin(a), c = std::cos(a);
    // Shifts the start up and left to offset copies that lie down and right: a depth of 6 gives 2,
    // a depth up to 3 gives 0.
    const int32_t e = caption->Style() == tdNone ? 0 : std::max(0, depth / 2 - 1);
    const double cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
    // Steps from the centre of the turned box back to where the text's top left corner lands. At
    // 90 degrees with tw = 40 and th = 10 this is cx - 5 and cy + 20 before e: the text starts at
    // the lower left and runs upwards.
    const int32_t x = int32_t(std::nearbyint(cx - c * (tw / 2) - s * (th / 2))) - e;
    const int32_t y = int32_t(std::nearbyint(cy + s * (tw / 2) - c * (th / 2))) - e;
    fx->SetPos(x, y);
  } else {
    // Clears a position stored for an earlier angle, which DrawFxText would still add.
    if (mode == 1) fx->SetPos(0, 0);
    // An empty caption (or a lone accelerator mark) measures as one blank.
    const bool blank = text.empty() || (showAccelChar && text == "&");
    const std::string buffer = blank ? std::string(1, ' ') : text;
    // With word wrapping DrawText takes the incoming width of r as the limit and extends the
    // height, so the caller sets r.right beforehand.
    unsigned format = DT_CALCRECT | DT_EXPANDTABS | (multiLine ? DT_WORDBREAK : 0u);
    if (!showAccelChar) format |= DT_NOPREFIX;
    if (tracing != 0) SetTextCharacterExtra(dc, tracing);
    if (HDC ready = canvas->RequiredHandle()) DrawText(ready, buffer.data(), int(buffer.size()), &r, format);
    r.right += depth;
    r.bottom += depth;
  }
  // One pixel of space joins the bevel on each side, so a bevel width of 0 still adds 2 in each
  // direction.
  r.right += 2 * (bevelWidth + 1);
  r.bottom += 2 * (bevelWidth + 1);
  // The canvas lets go of the measuring context before that is deleted.
  canvas->SetHandle(previous);
  DeleteDC(dc);
}

void MeasureFxText(const std::string& text, TUi3DCaption* caption, RECT& r, const TFont& font, bool multiLine,
                   bool showAccelChar, int32_t bevelWidth) {
  TCanvas work;
  MeasureFxTextOn(&work, text, caption, r, font, multiLine, showAccelChar, bevelWidth);
}

void PlaceRotatedCaption(TUiAlignment alignment, const std::string& text, TUi3DCaption* caption, const RECT& r,
                         const TFont& font, bool multiLine, bool showAccelChar, RECT& out) {
  RECT b = r;
  // On entry b is the room for wrapping, one pixel narrower than R; measuring replaces it with the
  // size that AlignRect then places.
  b.right -= 1;
  MeasureFxText(text, caption, b, font, multiLine, showAccelChar, 0);
  AlignRect(alignment, b, r, out);
}
