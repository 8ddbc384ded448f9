// The library's classes and their published properties, as descriptions name them.
#include <initializer_list>
#include <sstream>

#include "components/FormLoader.h"
#include "components/MPlayer.h"
#include "components/StdControls.h"
#include "components/uiextcS.h"
#include "components/uimmS.h"
#include "components/uiobj.h"
#include "components/uistdcS.h"

namespace {

// An enumeration value by name (or by its number).
template <class E>
E Enum(const TPropValue& v, std::initializer_list<const char*> names) {
  // A number is a position in names, so the list must follow the enumerators from 0 without gaps.
  // With the six names of TAlign, 0 to 5 pass and 6 raises an error.
  if (v.kind == TPropValue::Number) {
    if (v.number < 0 || v.number >= static_cast<int64_t>(names.size()))
      throw EFormLoadError(std::to_string(v.number) + " is out of range");
    return static_cast<E>(v.number);
  }
  int i = 0;
  for (const char* name : names) {
    // The match is exact, including case. "alLeft" is found at i = 3, which is the value of alLeft
    // in TAlign.
    if (v.text == name) return static_cast<E>(i);
    ++i;
  }
  throw EFormLoadError("unknown value " + v.text);
}

// The order must match TUiAlignment, because Enum casts the position: agCenter stands at 4. At
// namespace scope the names live as long as the program, so setters that run long after
// registration can use the list.
const std::initializer_list<const char*> kAlignments = {"agTopLeft",    "agTopCenter",    "agTopRight",
                                                        "agCenterLeft", "agCenter",       "agCenterRight",
                                                        "agBottomLeft", "agBottomCenter", "agBottomRight"};

// Serves both the inner and the outer edge. A new style has to be entered at the place of its
// enumerator, or every later name would give a wrong value.
const std::initializer_list<const char*> kBevelStyles = {"bvNone",        "bvLowered", "bvRaised", "bvFrameLowered",
                                                         "bvFrameRaised", "bvNormal",  "bvShadow"};

// "W x H" (or "WxH") of a strip whose picture comes later.
void SetClipSize(TUiClip& clip, const TPropValue& v) {
  // Extraction skips blanks, so "64 x 32" and "64x32" both give w = 64, x = 'x' and h = 32. A
  // missing number or another separator is refused.
  std::istringstream in(v.AsText());
  int32_t w = 0, h = 0;
  char x = 0;
  if (!(in >> w >> x >> h) || (x != 'x' && x != 'X')) throw EFormLoadError("a size is written W x H");
  // SetStrip decides whether the size is usable; its false becomes a load error instead of a strip
  // that is quietly left unset.
  if (!clip.SetStrip(w, h, 1, 1)) throw EFormLoadError("an empty strip size");
}

// Registers the strip properties once for each class that has a TUiClip. clipOf finds the strip
// inside the component; the lambdas capture this pointer by value, since they run after this
// function has returned.
void ClipProperties(TClassRegistry& r, const char* cls, TUiClip& (*clipOf)(TComponent&)) {
  r.RegisterProperty(cls, "Clip.Size", [clipOf](TComponent& c, const TPropValue& v) { SetClipSize(clipOf(c), v); });
  r.RegisterProperty(cls, "Clip.Rows",
                     [clipOf](TComponent& c, const TPropValue& v) { clipOf(c).SetRows(uint16_t(v.AsInt())); });
  r.RegisterProperty(cls, "Clip.Columns",
                     [clipOf](TComponent& c, const TPropValue& v) { clipOf(c).SetColumns(uint16_t(v.AsInt())); });
}

// Works like ClipProperties, for classes with a TUiBevel: bevelOf leads from the component to its
// bevel, and each setter goes through the bevel's own method.
void BevelProperties(TClassRegistry& r, const char* cls, TUiBevel& (*bevelOf)(TComponent&)) {
  r.RegisterProperty(cls, "Bevel.WidthInner",
                     [bevelOf](TComponent& c, const TPropValue& v) { bevelOf(c).SetWidthInner(uint8_t(v.AsInt())); });
  r.RegisterProperty(cls, "Bevel.WidthOuter",
                     [bevelOf](TComponent& c, const TPropValue& v) { bevelOf(c).SetWidthOuter(uint8_t(v.AsInt())); });
  r.RegisterProperty(cls, "Bevel.StyleInner", [bevelOf](TComponent& c, const TPropValue& v) {
    bevelOf(c).SetStyleInner(Enum<TUiBevelStyle>(v, kBevelStyles));
  });
  r.RegisterProperty(cls, "Bevel.StyleOuter", [bevelOf](TComponent& c, const TPropValue& v) {
    bevelOf(c).SetStyleOuter(Enum<TUiBevelStyle>(v, kBevelStyles));
  });
  r.RegisterProperty(cls, "Bevel.BorderWidth",
                     [bevelOf](TComponent& c, const TPropValue& v) { bevelOf(c).SetBorderWidth(uint8_t(v.AsInt())); });
  r.RegisterProperty(cls, "Bevel.BorderColor",
                     [bevelOf](TComponent& c, const TPropValue& v) { bevelOf(c).SetBorderColor(TColor(v.AsInt())); });
}

void ControlProperties(TClassRegistry& r) {
  // The second argument names the parent class, empty for the root. Classes used just as a base
  // for others, like this one, pass null where the rest pass a function that creates the
  // component.
  r.RegisterClass("TComponent", "", nullptr);
  r.Property<TComponent>("TComponent", "Tag", [](TComponent& c, const TPropValue& v) { c.Tag = v.AsInt(); });
  r.RegisterClass("TControl", "TComponent", nullptr);
  using C = TControl;
  // Each of these four goes through SetBounds by itself, so a control that already has an
  // alignment is laid out again by its parent after every changed value.
  r.Property<C>("TControl", "Left", [](C& c, const TPropValue& v) { c.SetLeft(v.AsInt()); });
  r.Property<C>("TControl", "Top", [](C& c, const TPropValue& v) { c.SetTop(v.AsInt()); });
  r.Property<C>("TControl", "Width", [](C& c, const TPropValue& v) { c.SetWidth(v.AsInt()); });
  r.Property<C>("TControl", "Height", [](C& c, const TPropValue& v) { c.SetHeight(v.AsInt()); });
  r.Property<C>("TControl", "Visible", [](C& c, const TPropValue& v) { c.SetVisible(v.AsBool()); });
  r.Property<C>("TControl", "Enabled", [](C& c, const TPropValue& v) { c.SetEnabled(v.AsBool()); });
  // Hint, like Color, Cursor and the font values below, is written straight into its field: unlike
  // Visible and Enabled, setting it asks for no repaint.
  r.Property<C>("TControl", "Hint", [](C& c, const TPropValue& v) { c.Hint = v.AsText(); });
  r.Property<C>("TControl", "ShowHint", [](C& c, const TPropValue& v) { c.ShowHint = v.AsBool(); });
  // Cursors are given as numbers of the screen's registry, for example -21 for crHandPoint.
  r.Property<C>("TControl", "Cursor", [](C& c, const TPropValue& v) { c.Cursor = v.AsInt(); });
  r.Property<C>("TControl", "Color", [](C& c, const TPropValue& v) { c.Color = TColor(v.AsInt()); });
  r.Property<C>("TControl", "ParentColor", [](C& c, const TPropValue& v) { c.ParentColor = v.AsBool(); });
  r.Property<C>("TControl", "ParentFont", [](C& c, const TPropValue& v) { c.ParentFont = v.AsBool(); });
  r.Property<C>("TControl", "Font.Color", [](C& c, const TPropValue& v) { c.Font.Color = TColor(v.AsInt()); });
  r.Property<C>("TControl", "Font.Height", [](C& c, const TPropValue& v) { c.Font.Height = v.AsInt(); });
  r.Property<C>("TControl", "Font.Name", [](C& c, const TPropValue& v) { c.Font.Name = v.AsText(); });
  r.Property<C>("TControl", "Font.Style", [](C& c, const TPropValue& v) { c.Font.Style = uint8_t(v.AsInt()); });
  r.Property<C>("TControl", "Align", [](C& c, const TPropValue& v) {
    c.SetAlign(Enum<TAlign>(v, {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}));
  });
  // The type given to HandlerOf must be that of the field, because it fixes the handler's
  // parameters: mouse down and up carry a button, mouse move does not.
  r.Property<C>("TControl", "OnClick", [](C& c, const TPropValue& v) { c.OnClick = HandlerOf<TNotifyEvent>(v); });
  r.Property<C>("TControl", "OnDblClick", [](C& c, const TPropValue& v) { c.OnDblClick = HandlerOf<TNotifyEvent>(v); });
  r.Property<C>("TControl", "OnMouseDown",
                [](C& c, const TPropValue& v) { c.OnMouseDown = HandlerOf<TMouseEvent>(v); });
  r.Property<C>("TControl", "OnMouseMove",
                [](C& c, const TPropValue& v) { c.OnMouseMove = HandlerOf<TMouseMoveEvent>(v); });
  r.Property<C>("TControl", "OnMouseUp", [](C& c, const TPropValue& v) { c.OnMouseUp = HandlerOf<TMouseEvent>(v); });

  r.RegisterClass("TWinControl", "TControl", nullptr);
  using W = TWinControl;
  // Light controls get no caption from TControl; the labels further down register one of their
  // own.
  r.Property<W>("TWinControl", "Caption", [](W& c, const TPropValue& v) { c.SetCaption(v.AsText()); });
  r.Property<W>("TWinControl", "TabStop", [](W& c, const TPropValue& v) { c.TabStop = v.AsBool(); });
  r.Property<W>("TWinControl", "OnKeyDown", [](W& c, const TPropValue& v) { c.OnKeyDown = HandlerOf<TKeyEvent>(v); });
  r.Property<W>("TWinControl", "OnKeyUp", [](W& c, const TPropValue& v) { c.OnKeyUp = HandlerOf<TKeyEvent>(v); });
  r.Property<W>("TWinControl", "OnKeyPress",
                [](W& c, const TPropValue& v) { c.OnKeyPress = HandlerOf<TKeyPressEvent>(v); });
  r.Property<W>("TWinControl", "OnEnter", [](W& c, const TPropValue& v) { c.OnEnter = HandlerOf<TNotifyEvent>(v); });
  r.Property<W>("TWinControl", "OnExit", [](W& c, const TPropValue& v) { c.OnExit = HandlerOf<TNotifyEvent>(v); });

  r.RegisterClass("TForm", "TWinControl", nullptr);
  r.Property<TForm>("TForm", "KeyPreview", [](TForm& c, const TPropValue& v) { c.KeyPreview = v.AsBool(); });
  r.Property<TForm>("TForm", "ShowsDisplay", [](TForm& c, const TPropValue& v) { c.ShowsDisplay = v.AsBool(); });
  // The result is ignored, so a control that is not on this form yet, or cannot take the focus, is
  // passed over silently. A component that is no windowed control becomes null here and clears the
  // focus.
  r.Property<TForm>("TForm", "ActiveControl",
                    [](TForm& c, const TPropValue& v) { c.SetActiveControl(dynamic_cast<TWinControl*>(v.component)); });

  // The creator receives the owner and passes it to the constructor; the parent control is not set
  // here.
  r.RegisterClass("TNotebook", "TWinControl", [](TComponent* o) { return new TNotebook(o); });
  r.Property<TNotebook>("TNotebook", "Pages", [](TNotebook& c, const TPropValue& v) {
    // One page name a line.
    std::vector<std::string> pages;
    std::istringstream in(v.AsText());
    // "A\nB" gives two pages, and a final line break adds none. An empty line in between makes a
    // page without a name, and an empty text removes all pages.
    for (std::string line; std::getline(in, line);) pages.push_back(line);
    c.SetPages(std::move(pages));
  });
  // Pages must be set first: while the notebook has no pages, SetPageIndex ignores every number.
  r.Property<TNotebook>("TNotebook", "PageIndex", [](TNotebook& c, const TPropValue& v) { c.SetPageIndex(v.AsInt()); });
  r.Property<TNotebook>("TNotebook", "OnPageChanged",
                        [](TNotebook& c, const TPropValue& v) { c.OnPageChanged = HandlerOf<TNotifyEvent>(v); });

  // A light control, registered under TControl, so the keyboard and focus properties of
  // TWinControl are not among its own.
  r.RegisterClass("TPaintBox", "TControl", [](TComponent* o) { return new TPaintBox(o); });
  r.Property<TPaintBox>("TPaintBox", "OnPaint",
                        [](TPaintBox& c, const TPropValue& v) { c.OnPaint = HandlerOf<TNotifyEvent>(v); });
  r.RegisterClass("TListBox", "TWinControl", [](TComponent* o) { return new TListBox(o); });
  r.Property<TListBox>("TListBox", "ItemHeight", [](TListBox& c, const TPropValue& v) { c.ItemHeight = v.AsInt(); });
  r.RegisterClass("TEdit", "TWinControl", [](TComponent* o) { return new TEdit(o); });
  r.Property<TEdit>("TEdit", "Text", [](TEdit& c, const TPropValue& v) { c.SetText(v.AsText()); });
  r.Property<TEdit>("TEdit", "MaxLength", [](TEdit& c, const TPropValue& v) { c.MaxLength = v.AsInt(); });
  r.Property<TEdit>("TEdit", "OnChange",
                    [](TEdit& c, const TPropValue& v) { c.OnChange = HandlerOf<TNotifyEvent>(v); });
}

void LibraryProperties(TClassRegistry& r) {
  // The three base classes from here to TUiGraphicControl have no creator; they hold what images
  // and labels have in common.
  r.RegisterClass("TUiBaseControl", "TControl", nullptr);
  using B = TUiBaseControl;
  r.Property<B>("TUiBaseControl", "OnMouseEnter",
                [](B& c, const TPropValue& v) { c.OnMouseEnter = HandlerOf<TNotifyEvent>(v); });
  r.Property<B>("TUiBaseControl", "OnMouseExit",
                [](B& c, const TPropValue& v) { c.OnMouseExit = HandlerOf<TNotifyEvent>(v); });
  r.Property<B>("TUiBaseControl", "ImageIndex", [](B& c, const TPropValue& v) { c.SetImageIndex(v.AsInt()); });
  r.Property<B>("TUiBaseControl", "ListIndex", [](B& c, const TPropValue& v) { c.SetListIndex(v.AsInt()); });
  r.RegisterClass("TUiBaseGraphicControl", "TUiBaseControl", nullptr);
  r.RegisterClass("TUiGraphicControl", "TUiBaseGraphicControl", nullptr);
  // The return type must be written out. Without it the lambda would return a copy of the bevel
  // and could not be converted to the function pointer that BevelProperties takes.
  BevelProperties(r, "TUiGraphicControl",
                  [](TComponent& c) -> TUiBevel& { return dynamic_cast<TUiGraphicControl&>(c).Bevel; });

  // Registered under TComponent, not TControl: it holds a strip for images to refer to and has no
  // bounds or visibility of its own.
  r.RegisterClass("TUiPicClip", "TComponent", [](TComponent* o) { return new TUiPicClip(o); });
  ClipProperties(r, "TUiPicClip", [](TComponent& c) -> TUiClip& { return dynamic_cast<TUiPicClip&>(c).Clip; });

  r.RegisterClass("TUiImage", "TUiGraphicControl", [](TComponent* o) { return new TUiImage(o); });
  using I = TUiImage;
  r.Property<I>("TUiImage", "Cell", [](I& c, const TPropValue& v) { c.SetCell(uint16_t(v.AsInt())); });
  r.Property<I>("TUiImage", "Style", [](I& c, const TPropValue& v) {
    c.SetStyle(Enum<TUiBitmapStyle>(v, {"sbNone", "sbAutosize", "sbCenter", "sbStretch", "sbTile"}));
  });
  r.Property<I>("TUiImage", "ClipControl", [](I& c, const TPropValue& v) {
    auto* clip = dynamic_cast<TUiPicClip*>(v.component);
    // A missing reference and one to another kind of component both end up null and stop the load,
    // unlike ActiveControl, which lets them pass.
    if (clip == nullptr) throw EFormLoadError(v.text + " is not a strip component");
    c.SetClipControl(clip);
  });
  // On an image Transparent is an object with a mode and a colour, so it takes two dotted names;
  // on labels and panels the same word is a single yes or no.
  r.Property<I>("TUiImage", "Transparent.Mode", [](I& c, const TPropValue& v) {
    c.Transparent.SetMode(
        Enum<TUiTransparentMode>(v, {"tpNone", "tpRestoreBack", "tpTransparentColor", "tpRBTranspColor"}));
  });
  r.Property<I>("TUiImage", "Transparent.Color",
                [](I& c, const TPropValue& v) { c.Transparent.SetColor(TColor(v.AsInt())); });
  // An image also has a strip of its own, with the same property names as TUiPicClip, besides the
  // one it can borrow through ClipControl.
  ClipProperties(r, "TUiImage", [](TComponent& c) -> TUiClip& { return dynamic_cast<TUiImage&>(c).Clip; });

  r.RegisterClass("TUiBaseLabel", "TUiGraphicControl", nullptr);
  using L = TUiBaseLabel;
  r.Property<L>("TUiBaseLabel", "Caption", [](L& c, const TPropValue& v) { c.SetCaption(v.AsText()); });
  r.Property<L>("TUiBaseLabel", "Alignment",
                [](L& c, const TPropValue& v) { c.SetAlignment(Enum<TUiAlignment>(v, kAlignments)); });
  r.Property<L>("TUiBaseLabel", "AutoSize", [](L& c, const TPropValue& v) { c.SetAutoSize(v.AsBool()); });
  r.Property<L>("TUiBaseLabel", "ShowAccelChar", [](L& c, const TPropValue& v) { c.SetShowAccelChar(v.AsBool()); });
  r.Property<L>("TUiBaseLabel", "MultiLine", [](L& c, const TPropValue& v) { c.SetMultiLine(v.AsBool()); });
  r.Property<L>("TUiBaseLabel", "Transparent", [](L& c, const TPropValue& v) { c.SetTransparent(v.AsBool()); });
  r.Property<L>("TUiBaseLabel", "FocusControl", [](L& c, const TPropValue& v) {
    auto* control = dynamic_cast<TWinControl*>(v.component);
    // Raised for light controls too, since just a TWinControl can hold the keyboard focus.
    if (control == nullptr) throw EFormLoadError(v.text + " cannot take the focus");
    c.SetFocusControl(control);
  });
  r.RegisterClass("TUiSimpleLabel", "TUiBaseLabel", [](TComponent* o) { return new TUiSimpleLabel(o); });
  using S = TUiCustomSimpleLabel;
  // Registered for TUiSimpleLabel, though the setters take TUiCustomSimpleLabel, so the type
  // argument and the class name differ on purpose of the call: one is for C++, the other for
  // descriptions.
  r.Property<S>("TUiSimpleLabel", "Jump", [](S& c, const TPropValue& v) { c.Jump = v.AsText(); });
  r.Property<S>("TUiSimpleLabel", "UseAsJump", [](S& c, const TPropValue& v) { c.SetUseAsJump(v.AsBool()); });
  r.Property<S>("TUiSimpleLabel", "JumpUnderline", [](S& c, const TPropValue& v) { c.SetJumpUnderline(v.AsBool()); });
  r.Property<S>("TUiSimpleLabel", "ActiveColor", [](S& c, const TPropValue& v) { c.ActiveColor = TColor(v.AsInt()); });
  r.Property<S>("TUiSimpleLabel", "InActiveColor",
                [](S& c, const TPropValue& v) { c.SetInActiveColor(TColor(v.AsInt())); });
  r.RegisterClass("TUiLabel", "TUiBaseLabel", [](TComponent* o) { return new TUiLabel(o); });
  r.Property<TUiCustomLabel>("TUiLabel", "FontFx.Angle",
                             [](TUiCustomLabel& c, const TPropValue& v) { c.FontFx.SetAngle(uint16_t(v.AsInt())); });

  // Names TUiLabel as its parent, not TUiBaseLabel, which places it below the class that registers
  // FontFx.Angle.
  r.RegisterClass("TUiLabelFill", "TUiLabel", [](TComponent* o) { return new TUiLabelFill(o); });
  r.Property<TUiCustomLabelFill>("TUiLabelFill", "BrushBackColor", [](TUiCustomLabelFill& c, const TPropValue& v) {
    c.SetBrushBackColor(TColor(v.AsInt()));
  });

  r.RegisterClass("TUiCustomPanel", "TWinControl", nullptr);
  using P = TUiCustomPanel;
  // Locked and Transparent are plain fields, so setting them does not repaint the panel; Alignment
  // and Background of TUiPanel go through setters.
  r.Property<P>("TUiCustomPanel", "Locked", [](P& c, const TPropValue& v) { c.Locked = v.AsBool(); });
  r.Property<P>("TUiCustomPanel", "Transparent", [](P& c, const TPropValue& v) { c.Transparent = v.AsBool(); });
  r.Property<P>("TUiCustomPanel", "OnResize",
                [](P& c, const TPropValue& v) { c.OnResize = HandlerOf<TNotifyEvent>(v); });
  r.RegisterClass("TUiPanel", "TUiCustomPanel", [](TComponent* o) { return new TUiPanel(o); });
  using U = TUiPanel;
  r.Property<U>("TUiPanel", "Alignment",
                [](U& c, const TPropValue& v) { c.SetAlignment(Enum<TUiAlignment>(v, kAlignments)); });
  r.Property<U>("TUiPanel", "Background", [](U& c, const TPropValue& v) {
    c.SetBackground(Enum<TUiBackmode>(v, {"tmNone", "tmCenter", "tmGradient", "tmTile", "tmStretch"}));
  });
  // Needed a second time, because panels descend from TWinControl and so lie outside the
  // TUiGraphicControl branch that has the bevel properties.
  BevelProperties(r, "TUiPanel", [](TComponent& c) -> TUiBevel& { return dynamic_cast<TUiPanel&>(c).Bevel; });

  // The timer and the player add no properties here; descriptions reach them through those of
  // their parents, Tag for the timer and the TControl set for the player.
  r.RegisterClass("TUiHiTimer", "TComponent", [](TComponent* o) { return new TUiHiTimer(o); });
  r.RegisterClass("TMediaPlayer", "TControl", [](TComponent* o) { return new TMediaPlayer(o); });
}

}  // namespace

void RegisterLibraryClasses(TClassRegistry& registry) {
  // Goes first, because the library's classes name TComponent, TControl and TWinControl as
  // parents. Within both functions, too, a parent is registered before its descendants.
  ControlProperties(registry);
  LibraryProperties(registry);
}
