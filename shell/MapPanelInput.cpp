#include "shell/MapPanelInput.h"

#include "graphics/Drawing.h"
#include "graphics/MiniMapPicture.h"
#include "graphics/Overview.h"
#include "platform/Messages.h"
#include "shell/MainForm.h"
#include "world/MapHelpers.h"
#include "world/PanelLinks.h"
#include "world/WorldTypes.h"

int32_t OverviewFrameX = 0;
int32_t OverviewFrameY = 0;
uint8_t MapOverlayFlag = 0;

namespace {

constexpr int32_t OverviewPanelTop = 58;
constexpr int32_t OverviewPanelSize = 223;
constexpr int32_t FullScreenOverviewLeft = 210;
constexpr int32_t WindowedOverviewLeft = 440;  // the map picture lies at 430 plus its border
constexpr int32_t PreviewColumns = 26, PreviewRows = 36;

enum class TTarget : uint8_t { None, MapPanel, BigMapImage, SEKImage, GeoImage, BigMapPanel };

TTarget Captured = TTarget::None;
int32_t CapturedButton = -1;

TControl* ControlOf(TTarget t) {
  if (MainForm == nullptr) return nullptr;
  switch (t) {
    case TTarget::MapPanel:
      return MainForm->MapPanel;
    case TTarget::BigMapImage:
      return MainForm->BigMapImage;
    case TTarget::SEKImage:
      return MainForm->SEKImage;
    case TTarget::GeoImage:
      return MainForm->GeoImage;
    case TTarget::BigMapPanel:
      return MainForm->BigMapPanel;
    case TTarget::None:
      break;
  }
  return nullptr;
}

// The control's top-left in the window, or nothing when it or a parent is hidden.
bool Placed(const TControl* c, int32_t& left, int32_t& top) {
  left = top = 0;
  for (const TControl* p = c; p != nullptr && p != MainForm; p = p->Parent()) {
    if (!p->Visible()) return false;
    left += p->Left(), top += p->Top();
  }
  return c != nullptr;
}

bool Inside(TTarget t, int32_t x, int32_t y, int32_t& rx, int32_t& ry) {
  const TControl* c = ControlOf(t);
  int32_t left = 0, top = 0;
  if (!Placed(c, left, top)) return false;
  rx = x - left, ry = y - top;
  return rx >= 0 && ry >= 0 && rx < c->Width() && ry < c->Height();
}

// The control under the point; the overview lies over everything, the buttons over the mini map.
TTarget HitTest(int32_t x, int32_t y) {
  int32_t rx = 0, ry = 0;
  for (TTarget t :
       {TTarget::BigMapPanel, TTarget::BigMapImage, TTarget::SEKImage, TTarget::GeoImage, TTarget::MapPanel})
    if (Inside(t, x, y, rx, ry)) return t;
  return TTarget::None;
}

void MouseDown(TTarget t, int32_t button, int32_t x, int32_t y) {
  if (t == TTarget::MapPanel) StartMiniMapScroll(button, x, y);
  if (t == TTarget::BigMapPanel) PickOverviewMapCell(button, x, y);
}

void MouseMove(TTarget t, int32_t x, int32_t y) {
  switch (t) {
    case TTarget::MapPanel:
      SetStatusText("Übersichtskarte");
      DragMiniMapScroll(x, y);
      SetCursorXY(x, y);
      break;
    case TTarget::SEKImage:
      SetStatusText("Anzeige der Sektoren");
      break;
    case TTarget::GeoImage:
      SetStatusText("Geographische Anzeige");
      break;
    case TTarget::BigMapImage:
      SetStatusText("Große Übersichtskarte");
      break;
    case TTarget::BigMapPanel:
      TrackOverviewFrame(x, y);
      break;
    case TTarget::None:
      break;
  }
}

void MouseUp(TTarget t, int32_t button) {
  if (t == TTarget::MapPanel) EndMiniMapScroll(button);
}

void Click(TTarget t) {
  switch (t) {
    case TTarget::BigMapImage:
      ToggleOverviewMap();
      UpdateMapOverlayFlag();
      break;
    case TTarget::SEKImage:
      ShowSectorMap();
      UpdateMapOverlayFlag();
      break;
    case TTarget::GeoImage:
      ShowGeoMap();
      UpdateMapOverlayFlag();
      break;
    case TTarget::BigMapPanel:
      JumpToOverviewMapCell();
      break;
    case TTarget::MapPanel:
    case TTarget::None:
      break;
  }
}

int32_t ButtonOf(uint32_t message) {
  using namespace platform;
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) return MouseLeft;
  if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) return MouseRight;
  return -1;
}

// The point relative to the control, whether inside it or not (a held mouse).
void Relative(TTarget t, int32_t x, int32_t y, int32_t& rx, int32_t& ry) {
  int32_t left = 0, top = 0;
  Placed(ControlOf(t), left, top);
  rx = x - left, ry = y - top;
}

}  // namespace

bool RouteMapPanelMouse(uint32_t message, int32_t x, int32_t y) {
  using namespace platform;
  const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
  const bool up = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
  if (!down && !up && message != WM_MOUSEMOVE) return false;
  const TTarget t = Captured != TTarget::None ? Captured : HitTest(x, y);
  if (t == TTarget::None) return false;
  int32_t rx = 0, ry = 0;
  Relative(t, x, y, rx, ry);
  if (down) {
    if (Captured == TTarget::None) Captured = t, CapturedButton = ButtonOf(message);
    MouseDown(t, ButtonOf(message), rx, ry);
  } else if (up) {
    MouseUp(t, ButtonOf(message));
    if (ButtonOf(message) != CapturedButton) return true;
    Captured = TTarget::None, CapturedButton = -1;
    // A click is a left release over the control that took the press.
    if (ButtonOf(message) == MouseLeft && HitTest(x, y) == t) Click(t);
  } else {
    MouseMove(t, rx, ry);
  }
  return true;
}

void TrackOverviewFrame(int32_t x, int32_t y) {
  OverviewFrameX = x - PreviewColumns / 2;
  OverviewFrameY = y - PreviewRows / 2;
  if (OverviewFrameX < 0)
    OverviewFrameX = 0;
  else if (OverviewFrameX + PreviewColumns > MapSize - 1)
    OverviewFrameX = MapSize - 1 - PreviewColumns;
  if (OverviewFrameY < 0)
    OverviewFrameY = 0;
  else if (OverviewFrameY + PreviewRows > MapSize - 1)
    OverviewFrameY = MapSize - 1 - PreviewRows;
}

void UpdateMapOverlayFlag() {
  MapOverlayFlag = (MiniMap.SectorMapMode || MiniMap.TerrainMapMode) ? 1 : 0;
  if (MapOverlayFlag) UpdateMiniMapArea(0, 0, MapSize - 1, MapSize - 1);
}

void PlaceOverviewPanel() {
  const int32_t left = WindowedMode ? WindowedOverviewLeft : FullScreenOverviewLeft;
  if (MainForm != nullptr && MainForm->BigMapPanel != nullptr)
    MainForm->BigMapPanel->SetBounds(left, OverviewPanelTop, OverviewPanelSize, OverviewPanelSize);
}

void ResetMapPanelInput() {
  Captured = TTarget::None;
  CapturedButton = -1;
  OverviewFrameX = OverviewFrameY = 0;
}
