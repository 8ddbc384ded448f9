#pragma once
// The starter's window: the start menu, the single-player page and the saved-game
// page as controls on one form. The controls paint what the page rules leave in
// the starter state and forward their clicks to those rules; the screen composes
// them over the display and routes the mouse to them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "components/Controls.h"
#include "components/StdControls.h"

namespace starter {

enum class TStarterPage : uint8_t { Start, SinglePlayer, LoadGame };

// A flat button of a page: a dark and a lit face (lit while the pointer rests on
// it, or while `Lit` is set), a caption, and a click.
class TStarterButton : public TControl {
 public:
  TStarterButton(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
                 platform::RECT bounds);
  std::string Caption;
  bool Lit = false;
  bool Hovered() const { return hover_; }
  TColor DarkColor = 0x00303030, LitColor = 0x00206090;

 protected:
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  bool hover_ = false;
};

// A read-only line of text on a page.
class TStarterText : public TControl {
 public:
  TStarterText(TComponent* owner, TWinControl* parent, const std::string& name, platform::RECT bounds);
  std::string Text;
  TColor TextColor = 0x00C0C0C0;

 protected:
  void Paint() override;
};

class TStarterForm : public TForm {
 public:
  TStarterForm();

  TStarterPage Page() const { return page_; }
  void ShowPage(TStarterPage page);
  // The pages' backgrounds from the graphics folder; throws for a picture that
  // cannot be read. Without them the pages show on black.
  void LoadPagePictures();
  // The loading picture over the whole form, no page (until ShowPage); throws for a
  // picture that cannot be read.
  void ShowLoadingPicture();
  bool LoadingShown() const { return loading_ != nullptr; }
  // Brings every control in line with the starter state (after each click and tick).
  void Refresh();

  // The four menu images of the start page: single player, saved game, network, exit.
  std::array<TStarterButton*, 4> MenuImages{};
  // The single-player page.
  std::array<TStarterButton*, 10> ScenarioRows{};
  std::array<TStarterText*, 4> TextRows{};
  std::array<TStarterButton*, 4> ScrollButtons{};  // by TScrollButton
  std::array<TStarterButton*, 4> PlayerSlots{};
  std::array<TStarterButton*, 3> Levels{};
  TStarterButton* FinishedButton = nullptr;
  TStarterButton* FreeButton = nullptr;
  TStarterButton* GoalButton = nullptr;
  TStarterButton* DescriptionButton = nullptr;
  TEdit* NameEdit = nullptr;  // the local player's name, Windows-1252 as typed
  TStarterButton* StartSingle = nullptr;
  TStarterButton* BackSingle = nullptr;
  // The saved-game page.
  std::array<TStarterButton*, 16> LoadSlotButtons{};
  TStarterButton* StartLoad = nullptr;
  TStarterButton* BackLoad = nullptr;

 protected:
  void Paint() override;

 private:
  void BuildStartPage();
  void BuildSinglePage();
  void BuildLoadPage();
  TStarterButton* Button(TStarterPage page, const std::string& name, const std::string& caption, platform::RECT r,
                         std::function<void()> click);
  std::array<std::vector<TControl*>, 3> pages_;
  std::array<std::unique_ptr<TGraphic>, 3> backgrounds_;
  std::unique_ptr<TGraphic> loading_;
  TStarterPage page_ = TStarterPage::Start;
};

// The network choice: the game's own dialog takes the player choices.
void NetworkMenuClick();
// "Exit Game": the starter ends without starting anything.
void ExitMenuClick();

}  // namespace starter
