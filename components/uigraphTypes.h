/*
 * Names the choices that settings objects store and drawing code switches on; there is no logic
 * here. The enumerators are unscoped and share one namespace: tmNone and tmTile belong to
 * TUiTileMode, so another type that wants those names has to be an enum class, as TUiBackmode is.
 * Because ordinals are stored, new enumerators belong at the end of a list.
 */
#pragma once
// The enumerations of the library's drawing settings and procedures, shared by the
// settings objects, the drawing procedures and the controls. Stored values are the
// ordinals; sets are bytes with bit (1 << ordinal).
#include <cstdint>

enum TUiBevelStyle : uint8_t { bvNone, bvLowered, bvRaised, bvFrameLowered, bvFrameRaised, bvNormal, bvShadow };
enum TUiBevelMode : uint8_t { bmCustom, bmStandard, bmEdge };
enum TUiEdgeStyle : uint8_t {
  etRaisedInner,
  etRaisedOuter,
  etSunkenInner,
  etSunkenOuter,
  etBump,
  etEtched,
  etRaised,
  etSunken
};
enum TUiFrameSide : uint8_t { fsBottom, fsLeft, fsRight, fsTop };
using TUiFrameSides = uint8_t;
// Bits 0 to 3 for the four sides: 1 + 2 + 4 + 8 = 15.
inline constexpr TUiFrameSides kAllFrameSides = 0x0F;
enum TUiBorderStyle : uint8_t {
  lsNone,
  lsSingle,
  lsLowered,
  lsRaised,
  lsRaisedspb,
  lsLoweredspb,
  lsRaisedExt,
  lsLoweredExt,
  lsFrameInset,
  lsFrameOffset,
  lsWindowBorder,
  lsSingleRaised,
  lsSingleLowered,
  lsDoubleRaised,
  lsDoubleLowered
};

enum TUiAlignment : uint8_t {
  agTopLeft,
  agTopCenter,
  agTopRight,
  agCenterLeft,
  agCenter,
  agCenterRight,
  agBottomLeft,
  agBottomCenter,
  agBottomRight
};

enum TUiGradientStyle : uint8_t {
  gstHorizontal,
  gstVertical,
  gstSquare,
  gstElliptic,
  gstTopLeft,
  gstTopRight,
  gstBottomLeft,
  gstBottomRight
};

enum TUiDisabledStyle : uint8_t { dsAuto, dsStandard, ds3d, dsNone };
enum TUiThreeDStyle : uint8_t {
  tdNone,
  tdSunken,
  tdRaised,
  tdSunkenShadow,
  tdRaisedShadow,
  tdPColorSunken,
  tdPColorRaised,
  tdShadow
};

// TUiCustomImage counts tpNone and tpTransparentColor as opaque; the other two let the parent show
// through the left-out pixels.
enum TUiTransparentMode : uint8_t { tpNone, tpRestoreBack, tpTransparentColor, tpRBTranspColor };
enum TUiFillStyle : uint8_t { sfNone, sfBrushBitmap, sfBrush, sfBitmap, sfBitmapList, sfGradient };
enum TUiTileMode : uint8_t { tmNone, tmCenter, tmStretch, tmTile };
enum TUiFillOption : uint8_t { foFillInner, foQuickDraw, foGrUseBitmap };
using TUiFillOptions = uint8_t;
