/*
 * Builds the controls of all set-up pages once and afterwards only shows, hides and relabels them.
 * A click or Enter runs through Act, which calls the dialog or changes the form's own view state
 * and then Refresh. Refresh reads the page from the dialog and the rest from the dialog and the
 * shared multiplayer variables, so the controls are never the source of truth except for text
 * being typed. Controls are found again by name, which ties the names given in the Build methods
 * to the strings used in Refresh.
 */
#include "shell/NetworkForm.h"

#include <algorithm>

#include "multiplayer/NetStartup.h"
#include "multiplayer/NetState.h"
#include "platform/Keyboard.h"
#include "platform/Paths.h"
#include "platform/Text1252.h"
#include "shell/NetworkFormPictures.h"
#include "shell/StripPictures.h"
#include "world/DataPaths.h"
#include "world/ScenarioMap.h"
#include "world/ScenarioTexts.h"
#include "world/SoundOutcalls.h"

namespace {

constexpr TColor Yellow = 0x0000FFFF, Silver = 0x00C0C0C0, Grey = 0x00606060, Face = 0x00402818, Lit = 0x00804830;
constexpr int32_t ListRows = 10;
constexpr int32_t PressSound = 75, ScenarioSound = 76;
constexpr int32_t TextRows = 4;
// The highest first line at which all four rows still fall inside the description, so textTop_ + 3
// is then its last line.
constexpr int32_t MaxTextTop = sztext::DescriptionLines - TextRows;
constexpr const char* LevelCaptions[3] = {"Leicht", "Mittel", "Schwer"};

// Serves as index into pages_ and backgrounds_, so the enumerators must run from 0 to 5 without
// gaps.
size_t PageIndex(TSetupPage page) { return static_cast<size_t>(page); }

// The name must match the table's spelling exactly, upper and lower case included. An unknown name
// throws, which shows a typing slip as soon as the form is built.
const TNetFormPicture& PictureOf(const std::string& file) {
  for (const TNetFormPicture& p : NetworkFormPictures)
    if (file == p.File) return p;
  throw std::logic_error("no network form picture " + file);
}

// The strips of the picture buttons.
constexpr const char *Back = "SZENARIO\\BackBt2.BMP", *Ok = "SZENARIO\\OkBtn.BMP",
                     *ListScroll = "SZENARIO\\szupdobt.bmp", *TextScroll = "SZENARIO\\Txupdobt.bmp",
                     *GoalDescription = "SZENARIO\\SzBeZibt.bmp", *PlayerCount = "SZENARIO\\NetPlayer.bmp";
// Cells come in pairs, the second being the lit or pressed one: the up arrow uses 0 and 1, the
// down arrow 2 and 3. One strip thus serves two buttons.
constexpr uint16_t UpCell = 0, DownCell = 2, DescriptionCell = 0, GoalCell = 2;

// A face of clNone means a see-through label that leaves the background picture visible. Automatic
// sizing goes off so that the label keeps the bounds its caller gives it.
void Look(TUiCustomLabel* l, TColor face, TColor text, int32_t height) {
  l->SetAutoSize(false);
  l->SetTransparent(face == clNone);
  if (face != clNone) l->Color = face;
  l->Font.Name = "Times New Roman";
  l->Font.Height = height;
  l->Font.Color = text;
  l->SetAlignment(agCenterLeft);
}

}  // namespace

// The strips must exist before the pages are built, because Picture looks them up by file name.
// Refresh comes last, since it uses controls of both Build methods and the message labels without
// checking that some of them exist.
TNetworkForm::TNetworkForm(TNetSetupDialog& dialog) : dialog_(dialog) {
  SetName("aNetworkForm");
  Color = clBlack;
  KeyPreview = true;
  SetBounds(0, 0, 800, 600);
  for (const TNetFormPicture& p : NetworkFormPictures) {
    // A grid of one cell marks a background; LoadPictures uses the same test, and the two must
    // agree or a strip would be missing from the map.
    if (p.Columns * p.Rows == 1) continue;  // a background
    auto* clip = new TUiPicClip(this);
    // The grid is set from the table before any bitmap is loaded, so the form can work without its
    // pictures.
    clip->Clip.SetStrip(p.CellWidth * p.Columns, p.CellHeight * p.Rows, uint16_t(p.Rows), uint16_t(p.Columns));
    strips_[p.File] = clip;
  }
  BuildProviderPages();
  BuildGamePages();
  // Every page gets its own message label at the same place, since a control belongs to a single
  // page here.
  for (size_t p = 0; p < pages_.size(); ++p) {
    TUiLabel* message = Text(static_cast<TSetupPage>(p), "NetMessage" + std::to_string(p), {40, 540, 760, 570});
    message->Font.Color = Yellow;
    messages_.push_back(message);
  }
  Refresh();
}

TNetworkForm::~TNetworkForm() = default;

// The n-th single-cell picture in the table becomes the background of page n, so the table must
// list the backgrounds in page order. A seventh one would make at() throw. If a picture fails to
// load, the exception leaves the earlier ones in place and skips the final Refresh.
void TNetworkForm::LoadPictures() {
  size_t background = 0;
  for (const TNetFormPicture& p : NetworkFormPictures) {
    if (p.Columns * p.Rows == 1)
      backgrounds_.at(background++) = LoadGraphicsPicture(p.File);
    else
      LoadStripPicture(*strips_.at(p.File), p.File, p.Columns, p.Rows);
  }
  Refresh();
}

// A page whose background is not loaded falls back to the form's own painting.
void TNetworkForm::Paint() {
  if (TGraphic* picture = backgrounds_[PageIndex(shown_)].get())
    Canvas()->Draw(0, 0, picture);
  else
    TForm::Paint();
}

// Names must be unique across all pages: a second control with the same name would take over the
// lookup entry, while both stayed in their page lists.
void TNetworkForm::Add(TSetupPage page, TControl* c) {
  pages_[PageIndex(page)].push_back(c);
  byName_[c->Name()] = c;
}

// The rectangle holds edges, not sizes: {40, 120, 200, 150} gives a label 160 wide and 30 high.
// Captions are converted to code page 1252 on the way into the control.
TUiLabel* TNetworkForm::Text(TSetupPage page, const std::string& name, platform::RECT r, const std::string& caption) {
  auto* l = new TUiLabel(this);
  l->SetName(name);
  Look(l, clNone, Silver, -18);
  l->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  l->SetCaption(platform::ToCp1252(caption));
  l->SetParent(this);
  Add(page, l);
  return l;
}

// Starts as a plain text label and calls Look a second time to give it a solid face. The two
// leading spaces keep the caption off the left edge, and Refresh repeats them whenever it rewrites
// such a caption.
TUiLabel* TNetworkForm::Button(TSetupPage page, const std::string& name, platform::RECT r, const std::string& caption,
                               std::function<void()> click) {
  TUiLabel* b = Text(page, name, r, "  " + caption);
  Look(b, Face, Silver, -18);
  b->OnClick = [this, click](TObject*) { Act(click); };
  b->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    SoundOutcalls.PlaySoundEffect(PressSound);
  };
  return b;
}

// The provider flag only selects the gradient's colours and palette use; sound and click work as
// for Button.
TUiLabelFill* TNetworkForm::Filled(TSetupPage page, const std::string& name, platform::RECT r, bool provider,
                                   std::function<void()> click) {
  auto* l = new TUiLabelFill(this);
  l->SetName(name);
  // The fill's gradient is set, its style left without a fill: the text paints plainly.
  TUiGradient& gradient = l->FillObject.Gradient();
  gradient.SetColor(provider ? clActiveCaption : clWindowFrame);
  gradient.SetEndColor(provider ? clGray : clWhite);
  if (provider) gradient.SetPaletteRealize(true);
  Look(l, Face, Silver, -18);
  l->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  l->SetParent(this);
  l->OnClick = [this, click](TObject*) { Act(click); };
  l->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    SoundOutcalls.PlaySoundEffect(PressSound);
  };
  Add(page, l);
  return l;
}

// With a null click the picture is a mere display without handlers. Otherwise pressing stores its
// name in pressed_ and refreshes, so that ButtonCell picks the pressed cell, and releasing clears
// the name again. One string is enough because the mouse holds one button at a time.
TUiImage* TNetworkForm::Picture(TSetupPage page, const std::string& name, const std::string& file, int32_t x, int32_t y,
                                std::function<void()> click) {
  const TNetFormPicture& p = PictureOf(file);
  TUiImage* image = NewStripImage(this, this, name, strips_.at(file), x, y, p.CellWidth, p.CellHeight);
  if (click) {
    image->OnClick = [this, click](TObject*) { Act(click); };
    image->OnMouseDown = [this, name](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
      SoundOutcalls.PlaySoundEffect(PressSound);
      pressed_ = name;
      Refresh();
    };
    image->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
      pressed_.clear();
      Refresh();
    };
  }
  Add(page, image);
  return image;
}

TEdit* TNetworkForm::Edit(TSetupPage page, const std::string& name, platform::RECT r,
                          std::function<void(const std::string&)> enter) {
  auto* e = new TEdit(this);
  e->SetName(name);
  e->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  e->SetParent(this);
  e->MaxLength = 16;
  e->OnKeyDown = [this, e, enter](TObject*, uint16_t& key, TShiftState) {
    // Only Enter hands the text over; other keys go on to the edit unchanged.
    if (key != platform::VK_RETURN) return;
    // A zeroed key counts as handled and is not processed further by the control.
    key = 0;
    Act([e, enter] { enter(platform::FromCp1252(e->Text())); });
  };
  Add(page, e);
  return e;
}

// The common path for clicks and Enter. The refresh follows the action so that it shows the new
// state; an action that throws leaves the form as it was drawn.
void TNetworkForm::Act(const std::function<void()>& action) {
  action();
  Refresh();
}

// The pressed cell must directly follow the resting one in the strip: a down arrow resting at 2
// shows 3 while held.
uint16_t TNetworkForm::ButtonCell(const std::string& name, uint16_t rest) const {
  return pressed_ == name ? uint16_t(rest + 1) : rest;
}

// Each page stands on its background, which carries its title.
void TNetworkForm::BuildProviderPages() {
  using enum TSetupPage;
  Text(Provider, "PlayerNameLabel0", {40, 120, 200, 150}, "Ihr Name:");
  // The field opens with the keys: what the player types next is the name.
  Filled(Provider, "PlayerNameLabel1", {210, 120, 500, 150}, true, [this] {
    // The edit starts from the current name. It has to be visible before it can take the focus,
    // and nameEditOpen_ has to be set because the Refresh after this click would otherwise hide
    // the edit again.
    PlayerNameEdit->SetText(platform::ToCp1252(PlayerName));
    nameEditOpen_ = true;
    PlayerNameEdit->SetVisible(true);
    SetActiveControl(PlayerNameEdit);
  });
  PlayerNameEdit = Edit(Provider, "PlayerName", {210, 160, 500, 188}, [this](const std::string& name) {
    dialog_.ConfirmPlayerName(name);
    // Clearing the flag makes the following Refresh hide the edit, so the focus is taken away from
    // it first.
    nameEditOpen_ = false;
    SetActiveControl(nullptr);
  });
  Picture(Provider, "ProviderImage0", "SZENARIO\\NetProv0.bmp", 40, 240, [this] { dialog_.ChooseProvider(); });
  Filled(Provider, "Provider0", {90, 240, 500, 276}, true, [this] { dialog_.ChooseProvider(); });
  Picture(Provider, "NetBack1", Back, 40, 480, [this] { dialog_.Back(); });

  Picture(HostClient, "HostImageBtn", "SZENARIO\\NetHost.bmp", 40, 140, [this] { dialog_.ChooseHost(); });
  Picture(HostClient, "JoinImageBtn", "SZENARIO\\NetJoin.bmp", 40, 200, [this] { dialog_.ChooseJoin(); });
  Picture(HostClient, "NetBack2", Back, 40, 480, [this] { dialog_.Back(); });

  Text(Sessions, "SessionStatus", {40, 90, 760, 120});
  // Four rows, 50 apart from 140 to 290. Icon and label of a row pass the same index into
  // SessionList.
  for (size_t i = 0; i < 4; ++i) {
    const int32_t y = 140 + int32_t(i) * 50;
    const std::string n = std::to_string(i);
    Picture(Sessions, "SessionImage" + n, "SZENARIO\\NetSess" + n + ".bmp", 40, y,
            [this, i] { dialog_.ChooseSession(i); });
    Filled(Sessions, "Session" + n, {90, y, 500, y + 40}, false, [this, i] { dialog_.ChooseSession(i); });
  }
  Picture(Sessions, "NetBack3", Back, 40, 480, [this] { dialog_.Back(); });

  Text(Host, "HostSessionNameLabel", {40, 120, 240, 150}, "Name des Spiels:");
  SessionNameEdit = Edit(Host, "HostSessionName", {250, 120, 500, 148},
                         [this](const std::string& name) { dialog_.SetSessionName(name); });
  // The name is read from the edit once more, so one typed without pressing Enter still counts
  // before the session is created.
  Picture(Host, "NetOk4", Ok, 600, 480, [this] {
    dialog_.SetSessionName(platform::FromCp1252(SessionNameEdit->Text()));
    dialog_.CreateHostedSession();
  });
  Picture(Host, "NetBack4", Back, 40, 480, [this] { dialog_.Back(); });
}

void TNetworkForm::BuildGamePages() {
  using enum TSetupPage;
  // Rows are 28 apart and 26 high, the first from 66 to 92 and the last from 318 to 344. A row
  // stands for a position, not for a fixed scenario: the click adds the current listTop_, so with
  // listTop_ at 5 the third row selects scenario 7.
  for (int32_t i = 0; i < ListRows; ++i) {
    // A row sounds only when it chooses another scenario.
    TUiLabel* row =
        Button(MultiPlayer, "MSzenario" + std::to_string(i + 1), {40, 66 + i * 28, 400, 92 + i * 28}, "", [this, i] {
          // The number is compared before and after because the dialog decides whether the
          // selection changes. If it did not, the reading position in the text stays too.
          const int32_t before = SelectedScenario;
          dialog_.SelectScenario(listTop_ + i);
          if (SelectedScenario == before) return;
          SoundOutcalls.PlaySoundEffect(ScenarioSound);
          textTop_ = 0;
        });
    // Removes the press sound that Button installed, leaving just the scenario sound above.
    row->OnMouseDown = nullptr;
  }
  Picture(MultiPlayer, "MSzenarioScrollButtonUp", ListScroll, 410, 66,
          [this] { listTop_ = std::max(listTop_ - 1, 1); });
  // The last possible top row keeps the list full: with 20 scenarios and 10 rows it is 11, showing
  // 11 to 20.
  Picture(MultiPlayer, "MSzenarioScrollButtonDown", ListScroll, 410, 318,
          [this] { listTop_ = std::min(listTop_ + 1, NetworkScenarios - ListRows + 1); });
  // The chosen scenario's goal or description, four lines of it.
  Picture(MultiPlayer, "MZielBtn", GoalDescription, 40, 354, [this] { showDescription_ = false; });
  Picture(MultiPlayer, "MBeschBtn", GoalDescription, 210, 354, [this] { showDescription_ = true; });
  for (int32_t i = 0; i < TextRows; ++i) {
    TUiLabel* row = Text(MultiPlayer, "MText" + std::to_string(i + 1), {40, 388 + i * 22, 720, 410 + i * 22});
    row->Font.Height = -15;
  }
  Picture(MultiPlayer, "MTextScrollButtonUp", TextScroll, 730, 388, [this] { textTop_ = std::max(textTop_ - 1, 0); });
  Picture(MultiPlayer, "MTextScrollButtonDown", TextScroll, 730, 452,
          [this] { textTop_ = std::min(textTop_ + 1, MaxTextTop); });
  // Control names and files count from 1, the level itself from 0, so MLevel1 sets level 0.
  for (int32_t i = 0; i < 3; ++i)
    Picture(MultiPlayer, "MLevel" + std::to_string(i + 1), "SZENARIO\\PlayLev" + std::to_string(i + 1) + ".BMP",
            440 + i * 116, 70, [this, i] { dialog_.SetLevel(i); });
  for (int32_t n = 2; n <= 4; ++n)
    Picture(MultiPlayer, "Players" + std::to_string(n), PlayerCount, 440 + (n - 2) * 116, 120,
            [this, n] { dialog_.SetPlayerCount(n); });
  // The seat pictures take no clicks. Host and client page each have their own controls but share
  // the strip of the seat.
  for (int32_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string strip = "SZENARIO\\Players" + n + ".bmp";
    Picture(MultiPlayer, "MPlayerImage" + n, strip, 440, 176 + i * 40, nullptr);
    Text(MultiPlayer, "MLabelPlayer" + n, {556, 176 + i * 40, 790, 210 + i * 40});
    Picture(MultiPlayerClient, "MPlayerImageClient" + n, strip, 40, 160 + i * 40, nullptr);
    Text(MultiPlayerClient, "MLabelPlayerClient" + n, {156, 160 + i * 40, 500, 194 + i * 40});
  }
  // What the page waits for; below the seats, clear of the scenario's text.
  Text(MultiPlayer, "MWaitText", {440, 340, 790, 370})->Font.Color = Yellow;
  Picture(MultiPlayer, "StartMulti", Ok, 600, 480, [this] { dialog_.StartGame(); });
  Picture(MultiPlayer, "MultiZurueckImage", Back, 40, 480, [this] { dialog_.Back(); });

  Text(MultiPlayerClient, "MPClientSzenario", {40, 70, 760, 100});
  Text(MultiPlayerClient, "ClientLevel", {40, 110, 760, 140});
  Text(MultiPlayerClient, "MWaitTextClient", {40, 340, 760, 370})->Font.Color = Yellow;
  Picture(MultiPlayerClient, "NetOk5", Ok, 600, 480, [this] { dialog_.ClientStart(); });
  Picture(MultiPlayerClient, "ZurueckImageClient", Back, 40, 480, [this] { dialog_.Back(); });
}

// Returns null for an unknown name. Label and Image build on this and also give null when the
// control is of another kind, as a dynamic_cast of null is null again.
TControl* TNetworkForm::Control(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

TUiBaseLabel* TNetworkForm::Label(const std::string& name) const {
  return dynamic_cast<TUiBaseLabel*>(Control(name));
}

TUiImage* TNetworkForm::Image(const std::string& name) const { return dynamic_cast<TUiImage*>(Control(name)); }

// Searches the shown page alone, so a control of another page counts as not shown even if its name
// exists.
bool TNetworkForm::Shows(const std::string& name) const {
  for (const TControl* c : pages_[PageIndex(shown_)])
    if (c->Name() == name) return c->Visible();
  return false;
}

// Visibility is decided in two steps: everything on the current page is switched on, then the
// exceptions are switched off further down. The later steps therefore only ever hide, since
// showing a control there could bring it up on the wrong page.
void TNetworkForm::Refresh() {
  const TSetupPage page = dialog_.Page();
  // Only a change of page closes the name edit and refills the session name. Doing this on every
  // call would overwrite what the player is typing, because timer ticks refresh too.
  if (page != shown_) {
    nameEditOpen_ = false;
    pressed_.clear();
    if (SessionNameEdit) SessionNameEdit->SetText(platform::ToCp1252(dialog_.SessionName()));
  }
  shown_ = page;
  for (size_t p = 0; p < pages_.size(); ++p)
    for (TControl* c : pages_[p]) c->SetVisible(p == PageIndex(page));
  // Corrects the loop above, which has just shown the edit along with the rest of the provider
  // page.
  PlayerNameEdit->SetVisible(page == TSetupPage::Provider && nameEditOpen_);
  auto caption = [this](const std::string& name, const std::string& text) {
    if (TUiBaseLabel* l = Label(name)) l->SetCaption(platform::ToCp1252(text));
  };
  // The colours are plain fields here, so the label is told to repaint itself.
  auto colour = [this](const std::string& name, TColor face, TColor text) {
    if (TUiBaseLabel* l = Label(name)) {
      l->Color = face;
      l->Font.Color = text;
      l->Invalidate();
    }
  };
  auto cell = [this](const std::string& name, uint16_t value) {
    if (TUiImage* image = Image(name)) image->SetCell(value);
  };
  caption("PlayerNameLabel1", "  " + PlayerName);
  caption("Provider0", std::string("  ") + dialog_.Provider());
  // The provider waits for a name of the player's own.
  colour("Provider0", Face, PlayerName != UnnamedPlayer && dialog_.NetworkReady() ? Silver : Grey);
  // The picture swaps its whole strip with the state of the network, while the pressed cell is
  // still chosen from pressed_ just below.
  Image("ProviderImage0")
      ->SetClipControl(strips_.at(dialog_.NetworkReady() ? "SZENARIO\\NetProv0.bmp" : "SZENARIO\\Netprov1.bmp"));
  // The picture buttons that rest on cell 0. A new one has to be added here, or it will not show
  // its pressed cell.
  for (const char* button : {"ProviderImage0", "NetBack1", "HostImageBtn", "JoinImageBtn", "NetBack2", "NetBack3",
                             "NetOk4", "NetBack4", "StartMulti", "MultiZurueckImage", "NetOk5", "ZurueckImageClient"})
    cell(button, ButtonCell(button, 0));
  // The search goes on while the list shows: it says so only while nothing is found.
  caption("SessionStatus", dialog_.Searching() && SessionList.empty() ? SearchingText : "");
  // Rows past the end of the list are hidden; sessions beyond the fourth have no row. A listed one
  // reads like "Name (1/4)", players present and seats in all.
  for (size_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    const bool listed = i < SessionList.size();
    if (!listed) Label("Session" + n)->SetVisible(false), Image("SessionImage" + n)->SetVisible(false);
    if (listed)
      caption("Session" + n, "  " + SessionList[i].Name + " (" + std::to_string(SessionList[i].Players) + "/" +
                                 std::to_string(SessionList[i].MaxPlayers) + ")");
    cell("SessionImage" + n, ButtonCell("SessionImage" + n, 0));
  }
  for (int32_t i = 0; i < ListRows; ++i) {
    const int32_t scenario = listTop_ + i;
    // Scenarios count from 1, the array from 0. The limits on listTop_ keep the index valid: at 11
    // the last row is scenario 20 and reads entry 19.
    const std::string& title = titles_[static_cast<size_t>(scenario - 1)];
    const std::string name = "MSzenario" + std::to_string(i + 1);
    caption(name, "  " + std::to_string(scenario) + ". " + title);
    colour(name, scenario == SelectedScenario ? Lit : Face, scenario == SelectedScenario ? Yellow : Silver);
  }
  cell("MSzenarioScrollButtonUp", ButtonCell("MSzenarioScrollButtonUp", UpCell));
  cell("MSzenarioScrollButtonDown", ButtonCell("MSzenarioScrollButtonDown", DownCell));
  cell("MTextScrollButtonUp", ButtonCell("MTextScrollButtonUp", UpCell));
  cell("MTextScrollButtonDown", ButtonCell("MTextScrollButtonDown", DownCell));
  // Here the second cell of a pair means chosen, not pressed. With the description shown the goal
  // button gets 2 and the description button 1; with the goal shown they get 3 and 0.
  cell("MZielBtn", GoalCell + (showDescription_ ? 0 : 1));
  cell("MBeschBtn", DescriptionCell + (showDescription_ ? 1 : 0));
  for (int32_t i = 0; i < 3; ++i) cell("MLevel" + std::to_string(i + 1), i == GameLevel ? 1 : 0);
  // The strip has the three counts unmarked in cells 0 to 2 and marked in 3 to 5. For three
  // players, n = 3 gives 4, while n = 2 gives 0 and n = 4 gives 2.
  for (int32_t n = 2; n <= 4; ++n) cell("Players" + std::to_string(n), uint16_t(n - 2 + (n == NumPlayers ? 3 : 0)));
  // Both pages are filled from the same seats, whichever is shown, so turning to the other page
  // needs no separate update.
  for (size_t i = 0; i < 4; ++i) {
    const bool taken = NetPlayers[i].SlotState == NetSlotTaken;
    const std::string n = std::to_string(i + 1), line = taken ? NetPlayers[i].Name : "(frei)";
    caption("MLabelPlayer" + n, line);
    caption("MLabelPlayerClient" + n, line);
    cell("MPlayerImage" + n, taken ? 1 : 0);
    cell("MPlayerImageClient" + n, taken ? 1 : 0);
  }
  // Guards the array accesses below: a selection outside the range leaves the scenario line and
  // the text rows empty.
  const bool chosen = SelectedScenario >= 1 && SelectedScenario <= NetworkScenarios;
  caption("MPClientSzenario",
          chosen ? "Szenario " + std::to_string(SelectedScenario) + ": " + titles_[size_t(SelectedScenario - 1)] : "");
  for (int32_t i = 0; i < TextRows; ++i) {
    std::string line;
    if (chosen) {
      const TScenarioText& text = texts_[size_t(SelectedScenario - 1)];
      // The description scrolls with textTop_. The goal has just two lines, always in the first
      // two rows, and the others are blanked so that no old description stays behind.
      if (showDescription_)
        line = text.Description[size_t(textTop_ + i)];
      else
        line = i == 0 ? text.GoalLine1 : i == 1 ? text.GoalLine2 : "";
    }
    caption("MText" + std::to_string(i + 1), line);
  }
  // The level is clamped because it indexes the three captions.
  caption("ClientLevel", std::string("Schwierigkeit: ") + LevelCaptions[std::clamp(GameLevel, 0, 2)]);
  // Only the seats of the game chosen: with two players, seats 3 and 4 are no seats at all.
  for (int32_t i = std::clamp(NumPlayers, 1, 4); i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    for (const std::string& seat : {"MLabelPlayer" + n, "MLabelPlayerClient" + n, "MPlayerImage" + n,
                                    "MPlayerImageClient" + n})
      if (TControl* c = Control(seat)) c->SetVisible(false);
  }
  // Hidden when the dialog does not offer them; otherwise the page's own visibility, set above,
  // stands.
  if (!dialog_.StartButtonShown()) Control("StartMulti")->SetVisible(false);
  if (!dialog_.ClientStartShown()) Control("NetOk5")->SetVisible(false);
  caption("MWaitText", dialog_.WaitingText());
  caption("MWaitTextClient", dialog_.WaitingText());
  for (TUiLabel* m : messages_) m->SetCaption(platform::ToCp1252(dialog_.Notice()));
  Invalidate();
}

// Stores copies and does not redraw, so the new titles appear with the next Refresh.
void TNetworkForm::SetScenarioTexts(const std::array<TScenarioText, NetworkScenarios>& texts) {
  texts_ = texts;
  for (size_t i = 0; i < texts.size(); ++i) titles_[i] = texts[i].Title;
}

std::array<TScenarioText, NetworkScenarios> NetworkScenarioTexts() {
  std::array<TScenarioText, NetworkScenarios> texts;
  std::string error;
  const std::vector<uint8_t> file = ReadScenarioTextFile(platform::ResolvePath(GetMapPath("SZtext.dat")), &error);
  // The block of the map the scenario is played on, as the starter shows the map's
  // block (block b for World b); a map past the file's blocks shows the block of the
  // goal it gives the first seat, which the game's goal page shows too.
  for (int32_t s = 1; s <= NetworkScenarios; ++s) {
    // Scenario 1 asks for block 22 and scenario 20 for block 41. Whether that block exists depends
    // on the count of the file's blocks, and if not, the map's goal number serves as the block
    // instead.
    const int32_t ownBlock = s + 20 + 1;
    const int32_t block =
        ownBlock <= sztext::ScenarioCount ? ownBlock : ScenarioMapGoal(NetworkScenarioMap(s), 0);
    // The result is indexed from 0, the order in which SetScenarioTexts and the list expect it.
    texts[static_cast<size_t>(s - 1)] = DecodeScenarioText(file, block, 0);
  }
  return texts;
}
