#pragma once
// The side panel's navigation: the five tabs of the bottom bar, the options tabs,
// leaving the game, and the status-line texts the tabs show under the mouse.
#include <cstdint>
#include <string_view>

class TMainForm;
class TUiImage;

// The bottom bar's tabs.
void ClickOptionsTab(TMainForm& form);
// The side panel turned to `page`: the tab that opens it lit, the others dark
// (all dark for a page no tab opens), without a sound.
void LightTabOfSidePage(TMainForm& form, int32_t page);
void ClickInfoTab();
void ClickStatisticsTab();
void ClickBuildTab();
// The trade tab with a mouse button (MouseLeft: the buy page, MouseRight: the
// sell page); without a market only the refusal.
void ClickTradeTab(TMainForm& form, int32_t button);
// The options page's tabs: 0 speed, 1 volume, 2 detail, 3 load and save.
void ClickOptionsPageTab(TMainForm& form, int32_t tab);
// The leave-game button, its confirmation and its refusal.
void ClickLeaveGame(TMainForm& form);
void ClickLeaveGameNo(TMainForm& form);
void ClickLeaveGameOk(TMainForm& form);
// A push button pressed: its click sound and its pressed cell (1) until released.
void PressPushButton(TUiImage& button);

// The status text a control shows under the mouse ("" for none of these).
std::string_view HoverText(std::string_view control);
// Whether `text` is one a control shows while hovered (its name or its bar's value).
bool IsHoverText(std::string_view text);
// A panel control hovered at window point (x, y): its text, and the point for
// edge scrolling. A control without a text of its own takes away the text another
// control's hover left; messages of the game's work stay.
void HoverPanelControl(std::string_view control, int32_t formX, int32_t formY);
