#pragma once
// The network set-up dialog as a form: one group of controls per page of the
// dialog (Provider, HostClient, Sessions, Host, MultiPlayer, MultiPlayerClient),
// each page on its background picture, its buttons cells of picture strips, the
// provider's and the sessions' names filled-text labels. The controls show what
// the dialog's logic holds and hand their clicks and the edits' Enter key to it;
// Refresh brings the form in line after each of them and after every timer tick
// or message of the session.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/Controls.h"
#include "components/StdControls.h"
#include "components/uiextcS.h"
#include "components/uiobj.h"
#include "components/uistdcS.h"
#include "multiplayer/NetSetupDialog.h"
#include "world/ScenarioTexts.h"

class TNetworkForm : public TForm {
 public:
  explicit TNetworkForm(TNetSetupDialog& dialog);
  ~TNetworkForm() override;

  // The backgrounds and strips from the graphics folder; throws std::runtime_error
  // naming a picture that cannot be read or does not divide into its grid. Without
  // them the pages show on black.
  void LoadPictures();
  // Shows the dialog's page and its current texts, buttons and marks.
  void Refresh();
  // The texts of network scenarios 1..20 (SZtext.dat): the list shows their titles,
  // the text rows the chosen one's goal or description.
  void SetScenarioTexts(const std::array<TScenarioText, NetworkScenarios>& texts);

  TSetupPage ShownPage() const { return shown_; }
  TControl* Control(const std::string& name) const;
  TUiBaseLabel* Label(const std::string& name) const;
  TUiImage* Image(const std::string& name) const;
  // Whether the shown page shows the control of that name.
  bool Shows(const std::string& name) const;
  TEdit* PlayerNameEdit = nullptr;
  TEdit* SessionNameEdit = nullptr;

 protected:
  void Paint() override;

 private:
  TUiLabel* Text(TSetupPage page, const std::string& name, platform::RECT r, const std::string& caption = "");
  TUiLabel* Button(TSetupPage page, const std::string& name, platform::RECT r, const std::string& caption,
                   std::function<void()> click);
  TUiLabelFill* Filled(TSetupPage page, const std::string& name, platform::RECT r, bool provider,
                       std::function<void()> click);
  TUiImage* Picture(TSetupPage page, const std::string& name, const std::string& file, int32_t x, int32_t y,
                    std::function<void()> click);
  TEdit* Edit(TSetupPage page, const std::string& name, platform::RECT r,
              std::function<void(const std::string&)> enter);
  void Add(TSetupPage page, TControl* c);
  void BuildProviderPages();
  void BuildGamePages();
  void Act(const std::function<void()>& action);
  // A picture button's cell: `rest`, or the one after it while the mouse holds it.
  uint16_t ButtonCell(const std::string& name, uint16_t rest) const;

  TNetSetupDialog& dialog_;
  std::array<std::vector<TControl*>, 6> pages_;
  std::array<std::unique_ptr<TGraphic>, 6> backgrounds_;
  std::map<std::string, TUiPicClip*> strips_;  // by file
  std::map<std::string, TControl*> byName_;
  std::string pressed_;                // the picture button the mouse holds
  std::vector<TUiLabel*> messages_;  // the dialog's last failure, on every page
  std::array<std::string, NetworkScenarios> titles_;
  std::array<TScenarioText, NetworkScenarios> texts_;
  bool nameEditOpen_ = false;
  int32_t listTop_ = 1;          // the scenario shown in the list's first row, 1..11
  bool showDescription_ = true;  // else the goal
  int32_t textTop_ = 0;          // the first description line shown, 0..4
  TSetupPage shown_ = TSetupPage::Provider;
};

// The texts of the network scenarios from the scenario text file, as the host's
// seat reads them (empty when it cannot be read): network scenario s is played on
// the map of scenario s + 20, and shows that map's block.
std::array<TScenarioText, NetworkScenarios> NetworkScenarioTexts();
