#pragma once
// The starter's window: the start menu with its credits roll, the single-player
// page, the saved-game page and the two network pages, as picture buttons (cells
// of the strips in the graphics folder) and text labels on one form. The controls
// show what the page rules leave in the starter state and forward their clicks to
// those rules; the screen composes them over the display and routes the mouse.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/Controls.h"
#include "components/StdControls.h"
#include "components/uiobj.h"
#include "starter/CreditsRoll.h"

namespace starter {

enum class TStarterPage : uint8_t { Start, SinglePlayer, LoadGame, MultiPlayer, MultiPlayerClient };
inline constexpr size_t StarterPageCount = 5;

// A line of text on a page; clickable where the page says so.
class TStarterLabel : public TControl {
 public:
  TStarterLabel(TComponent* owner, TWinControl* parent, const std::string& name, platform::RECT bounds);
  std::string Text;  // UTF-8
  TColor TextColor = 0x00C0C0C0;
  int32_t FontHeight = 16;
  bool Highlight = false;  // a frame under the pointer's row
  bool ShowsNothing() const override { return Text.empty() && !Highlight; }
  // The font height the text is drawn at on this canvas: FontHeight where the line
  // fits the row between its margins, else smaller, down to a floor.
  int32_t FittedFontHeight(TCanvas& canvas) const;

 protected:
  void Paint() override;
};

class TStarterForm : public TForm {
 public:
  TStarterForm();
  ~TStarterForm() override;

  TStarterPage Page() const { return page_; }
  void ShowPage(TStarterPage page);
  // The backgrounds and every strip from the graphics folder; throws for a picture
  // that cannot be read or does not fit its grid. Without them the strips know
  // their grids only and the pages show on black.
  void LoadPagePictures();
  // The loading picture over the whole form, no page (until ShowPage); throws for a
  // picture that cannot be read.
  void ShowLoadingPicture();
  bool LoadingShown() const { return loading_ != nullptr; }
  // Brings every control in line with the starter state (after each click and tick).
  void Refresh();

  // The credits roll: started by the credits image (or the menu picture while that
  // image is hidden), moved on by the time passed, ended by Esc or a click.
  void StartCredits();
  void AdvanceCredits(int32_t elapsedMs);
  void EndCredits();
  const TCreditsRoll& Credits() const { return credits_; }

  TUiPicClip* Strip(const std::string& name) const;

  // The start page: network, single player, saved game, exit (menu600b1..4).
  std::array<TUiImage*, 4> MenuImages{};
  TUiImage* CreditsImage = nullptr;
  // Why the last game came back without starting (a network start that did not
  // come about); empty for none.
  TStarterLabel* StartNotice = nullptr;
  // The single-player page.
  std::array<TStarterLabel*, 10> ScenarioRows{};
  std::array<TStarterLabel*, 4> TextRows{};
  std::array<TUiImage*, 4> ScrollButtons{};  // by TScrollButton
  std::array<TUiImage*, 4> PlayerSlots{};
  std::array<TUiImage*, 4> PlayerFlags{};
  std::array<TStarterLabel*, 4> PlayerLabels{};
  std::array<TUiImage*, 3> Levels{};
  TUiImage* FinishedButton = nullptr;     // SzeGeschBtn
  TUiImage* FreeButton = nullptr;         // SzeFreiBtn
  TUiImage* GoalButton = nullptr;         // ZielBtn
  TUiImage* DescriptionButton = nullptr;  // BeschBtn
  TEdit* NameEdit = nullptr;              // the local player's name, Windows-1252 as typed
  TUiImage* StartSingle = nullptr;
  TUiImage* BackSingle = nullptr;
  std::array<TStarterLabel*, 2> StartMissing{};  // what the start button still waits for
  // The saved-game page.
  std::array<TUiImage*, 16> LoadSlotImages{};
  std::array<TStarterLabel*, 16> LoadSlotLabels{};
  TUiImage* StartLoad = nullptr;
  TUiImage* BackLoad = nullptr;
  // The network pages.
  std::array<TUiImage*, 4> NetPlayerSlots{};
  std::array<TStarterLabel*, 4> NetPlayerLabels{};
  TStarterLabel* NetStatus = nullptr;        // the host's page
  TStarterLabel* NetClientStatus = nullptr;  // a joined player's page
  TUiImage* NetOk5 = nullptr;
  TUiImage* MultiZurueckImage = nullptr;
  TUiImage* ZurueckImageClient = nullptr;

 protected:
  void Paint() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
  void Click() override;

 private:
  void BuildStrips();
  void BuildStartPage();
  void BuildSinglePage();
  void BuildLoadPage();
  void BuildNetworkPages();
  TUiImage* Image(TStarterPage page, const std::string& name, const std::string& clip, int32_t x, int32_t y,
                  std::function<void()> click);
  TStarterLabel* Label(TStarterPage page, const std::string& name, platform::RECT r);
  // A button that shows its pressed cell (rest + 1) while the mouse is down on it.
  void PressCells(TUiImage* image, std::function<bool()> enabled);
  void LightMenuImage(int32_t index);  // -1: all dark
  void RefreshStart();
  void RefreshSingle();
  void RefreshLoad();
  void RefreshNetwork();

  std::array<std::vector<TControl*>, StarterPageCount> pages_;
  std::map<std::string, TUiPicClip*> strips_;
  std::map<const TUiImage*, bool> pressed_;
  std::array<std::unique_ptr<TGraphic>, StarterPageCount> backgrounds_;
  std::unique_ptr<TGraphic> creditsBackground_;
  std::unique_ptr<TBitmap> creditsStrip_;
  std::unique_ptr<TGraphic> loading_;
  TStarterPage page_ = TStarterPage::Start;
  int32_t litMenu_ = -1;
  // The scenario framed under the pointer, by list and number, so that the frame
  // moves with its row when the list scrolls; 0 = none.
  uint8_t framedList_ = 0;
  int32_t framed_ = 0;
  void FrameScenario(int32_t number);
  TCreditsRoll credits_;
};

// The network choice: the game's own dialog takes the player choices.
void NetworkMenuClick();
// "Exit Game": the starter ends without starting anything.
void ExitMenuClick();

}  // namespace starter
