#include "starter/StarterForm.h"

#include <algorithm>

#include "graphics/dx/DIB.h"
#include "platform/Paths.h"
#include "platform/Text1252.h"
#include "shell/Settings.h"
#include "starter/LoadGamePage.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterSettings.h"
#include "starter/StarterState.h"
#include "world/DataPaths.h"
#include "world/GameFlags.h"

namespace starter {
namespace {

constexpr TColor Yellow = 0x0000FFFF, Silver = 0x00C0C0C0, Grey = 0x00606060;

TColor RowColour(TRowColour c) {
  switch (c) {
    case TRowColour::Yellow:
      return Yellow;
    case TRowColour::Black:
      return Grey;  // a locked scenario: dark on the dark face
    case TRowColour::Silver:
      break;
  }
  return Silver;
}

void PaintCaption(TCanvas* canvas, const platform::RECT& r, const std::string& utf8, TColor colour) {
  canvas->Font.Name = "Times New Roman";
  canvas->Font.Height = -16;
  canvas->Font.Color = colour;
  canvas->Brush.Style = TBrushStyle::bsClear;
  canvas->TextOut(r.left + 8, r.top + (r.bottom - r.top - 16) / 2, platform::ToCp1252(utf8));
  canvas->Brush.Style = TBrushStyle::bsSolid;
}

const char* SlotCaption(int32_t cell) {
  switch (cell) {
    case SlotLocal:
      return "Mensch";
    case SlotComputer:
      return "Computer";
    default:
      return "offen";
  }
}

}  // namespace

TStarterButton::TStarterButton(TComponent* owner, TWinControl* parent, const std::string& name,
                               const std::string& caption, platform::RECT bounds)
    : TControl(owner), Caption(caption) {
  SetName(name);
  SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  SetParent(parent);
}

void TStarterButton::Paint() {
  const bool lit = Lit || hover_;
  Canvas()->Brush.Color = lit ? LitColor : DarkColor;
  Canvas()->FillRect(ClientRect());
  Canvas()->Brush.Color = lit ? Yellow : Grey;
  const platform::RECT r = ClientRect();
  Canvas()->FillRect({r.left, r.bottom - 2, r.right, r.bottom});
  PaintCaption(Canvas(), r, Caption, Enabled() ? (lit ? Yellow : Color) : Grey);
}

void TStarterButton::MouseEnter() {
  hover_ = true;
  Invalidate();
}

void TStarterButton::MouseLeave() {
  hover_ = false;
  Invalidate();
}

TStarterText::TStarterText(TComponent* owner, TWinControl* parent, const std::string& name, platform::RECT bounds)
    : TControl(owner) {
  SetName(name);
  SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  SetParent(parent);
}

void TStarterText::Paint() { PaintCaption(Canvas(), ClientRect(), Text, TextColor); }

void NetworkMenuClick() {
  // The game's network dialog takes every other choice.
  PlayStarterClick(0);
  NetworkGame = 1;
  LoadGamePos = -1;
  NetworkChoice = 1;
  StartFlag = 1;
}

void ExitMenuClick() {
  PlayStarterClick(1);
  QuitFlag = 1;
}

TStarterForm::TStarterForm() {
  SetName("MainForm");
  Color = clBlack;
  KeyPreview = true;
  SetBounds(0, 0, 800, 600);
  BuildStartPage();
  BuildSinglePage();
  BuildLoadPage();
  page_ = TStarterPage::Start;
  for (size_t p = 1; p < pages_.size(); ++p)
    for (TControl* c : pages_[p]) c->SetVisible(false);
}

TStarterButton* TStarterForm::Button(TStarterPage page, const std::string& name, const std::string& caption,
                                     platform::RECT r, std::function<void()> click) {
  auto* b = new TStarterButton(this, this, name, caption, r);
  b->Color = Silver;
  b->OnClick = [this, click](TObject*) {
    click();
    Refresh();
  };
  pages_[size_t(page)].push_back(b);
  return b;
}

void TStarterForm::BuildStartPage() {
  const char* captions[4] = {"Einzelspieler", "Gespeichertes Spiel", "Netzwerkspiel", "Exit Game"};
  const std::function<void()> clicks[4] = {[this] {
                                             PlayStarterClick(0);
                                             StartSinglePlayerSetup();
                                             ShowPage(TStarterPage::SinglePlayer);
                                           },
                                           [this] {
                                             PlayStarterClick(0);
                                             StartLoadGameSetup();
                                             ShowPage(TStarterPage::LoadGame);
                                           },
                                           [] { NetworkMenuClick(); }, [] { ExitMenuClick(); }};
  for (int32_t i = 0; i < 4; ++i)
    MenuImages[size_t(i)] = Button(TStarterPage::Start, "MenuImage" + std::to_string(i + 1), captions[i],
                                   {280, 200 + i * 80, 520, 256 + i * 80}, clicks[i]);
}

void TStarterForm::BuildSinglePage() {
  constexpr auto P = TStarterPage::SinglePlayer;
  FinishedButton = Button(P, "SzFinished", "Kampagne", {40, 40, 210, 68}, [] { CampaignListClick(); });
  FreeButton = Button(P, "SzFree", "Freie Szenarien", {220, 40, 400, 68}, [] { FreeListClick(); });
  // The scroll buttons move on the press and repeat while held (the wait loop's timer).
  const auto scroll = [this](const std::string& name, const std::string& caption, platform::RECT r,
                             TScrollButton which) {
    TStarterButton* b = Button(TStarterPage::SinglePlayer, name, caption, r, [] {});
    ScrollButtons[size_t(which)] = b;
    b->OnMouseDown = [this, which](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
      PressScrollButton(which);
      Refresh();
    };
    b->OnMouseUp = [this, which](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
      ReleaseScrollButton(which);
      Refresh();
    };
  };
  scroll("SzListUp", "^", {404, 80, 432, 108}, ListUp);
  scroll("SzListDown", "v", {404, 332, 432, 360}, ListDown);
  scroll("TxUp", "^", {752, 80, 780, 104}, TextUp);
  scroll("TxDown", "v", {752, 158, 780, 182}, TextDown);
  for (int32_t i = 0; i < 10; ++i)
    ScenarioRows[size_t(i)] = Button(P, "SzRow" + std::to_string(i + 1), "", {40, 80 + i * 28, 400, 106 + i * 28},
                                     [i] { ScenarioRowClick(i); });
  GoalButton = Button(P, "SzGoal", "Ziel", {450, 40, 610, 68}, [] { GoalButtonClick(); });
  DescriptionButton = Button(P, "SzDescription", "Beschreibung", {620, 40, 780, 68}, [] { DescriptionButtonClick(); });
  for (int32_t i = 0; i < 4; ++i) {
    TextRows[size_t(i)] =
        new TStarterText(this, this, "TextRow" + std::to_string(i + 1), {450, 80 + i * 26, 748, 104 + i * 26});
    pages_[size_t(P)].push_back(TextRows[size_t(i)]);
  }
  for (int32_t i = 0; i < 4; ++i)
    PlayerSlots[size_t(i)] = Button(P, "PlayerSlot" + std::to_string(i + 1), "", {450, 210 + i * 40, 780, 244 + i * 40},
                                    [i] { PlayerSlotClick(i); });
  const char* levels[3] = {"Leicht", "Mittel", "Schwer"};
  for (int32_t i = 0; i < 3; ++i)
    Levels[size_t(i)] = Button(P, "PlayLev" + std::to_string(i + 1), levels[i],
                               {450 + i * 112, 390, 556 + i * 112, 420}, [i] { LevelClick(i + 1); });
  auto* nameLabel = new TStarterText(this, this, "NameLabel", {450, 440, 520, 468});
  nameLabel->Text = "Name:";
  pages_[size_t(P)].push_back(nameLabel);
  NameEdit = new TEdit(this);
  NameEdit->SetName("NameEdit");
  NameEdit->SetBounds(530, 440, 250, 28);
  NameEdit->SetParent(this);
  NameEdit->MaxLength = StarterNameLength;
  NameEdit->OnChange = [this](TObject*) {
    PlayerNameEntered(platform::FromCp1252(NameEdit->Text()));
    Refresh();
  };
  pages_[size_t(P)].push_back(NameEdit);
  StartSingle = Button(P, "PlayStart", "Starten", {600, 520, 780, 560}, [] { StartSingleClick(); });
  BackSingle = Button(P, "PlayBack", "Zurück", {40, 520, 220, 560}, [this] {
    BackSingleClick();
    ShowPage(TStarterPage::Start);
  });
}

void TStarterForm::BuildLoadPage() {
  constexpr auto P = TStarterPage::LoadGame;
  for (int32_t i = 0; i < starter::LoadSlots; ++i) {
    const int32_t col = i / 8, row = i % 8;
    LoadSlotButtons[size_t(i)] =
        Button(P, "LoadSlot" + std::to_string(i + 1), "",
               {40 + col * 370, 60 + row * 52, 390 + col * 370, 104 + row * 52}, [i] { LoadSlotClick(i); });
  }
  StartLoad = Button(P, "LoadOk", "Laden", {600, 520, 780, 560}, [] { StartLoadClick(); });
  BackLoad = Button(P, "LoadBack", "Zurück", {40, 520, 220, 560}, [this] {
    BackLoadClick();
    ShowPage(TStarterPage::Start);
  });
}

namespace {

std::unique_ptr<TGraphic> LoadGraphicsPicture(const std::string& name) {
  const std::string path = GetGraphicsPath(name);
  auto picture = std::make_unique<TDIB>();
  try {
    picture->LoadFromFile(platform::ResolvePath(path));
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  return picture;
}

}  // namespace

void TStarterForm::LoadPagePictures() {
  const char* files[3] = {"MENU600.BMP", "SZENARIO\\Back9.bmp", "SZENARIO\\Back8.bmp"};
  for (size_t i = 0; i < backgrounds_.size(); ++i) backgrounds_[i] = LoadGraphicsPicture(files[i]);
  Invalidate();
}

void TStarterForm::ShowLoadingPicture() {
  loading_ = LoadGraphicsPicture("LOAD600.bmp");
  for (auto& page : pages_)
    for (TControl* c : page) c->SetVisible(false);
  Invalidate();
}

void TStarterForm::Paint() {
  if (loading_) {
    Canvas()->Draw(0, 0, loading_.get());
    return;
  }
  if (TGraphic* background = backgrounds_[size_t(page_)].get()) {
    Canvas()->Draw(0, 0, background);
    return;
  }
  TForm::Paint();
}

void TStarterForm::ShowPage(TStarterPage page) {
  page_ = page;
  loading_.reset();
  if (page == TStarterPage::SinglePlayer) {
    const int32_t local = std::clamp(Choice.LocalSlot, 1, StarterPlayers) - 1;
    NameEdit->SetText(platform::ToCp1252(StarterPlayerTable[size_t(local)].Name));
  }
  for (size_t p = 0; p < pages_.size(); ++p)
    for (TControl* c : pages_[p]) c->SetVisible(p == size_t(page));
  Refresh();
}

void TStarterForm::Refresh() {
  if (page_ == TStarterPage::SinglePlayer) {
    const auto rows = ScenarioListRows();
    for (size_t i = 0; i < rows.size(); ++i) {
      TStarterButton* b = ScenarioRows[i];
      b->Caption = rows[i].Number > 0 ? std::to_string(rows[i].Number) + "  " + rows[i].Name : "";
      b->Color = RowColour(rows[i].Colour);
      b->Lit = rows[i].Number > 0 &&
               rows[i].Number == (Choice.ShowFinished ? Choice.SelectedSingle : Choice.SelectedNetwork);
    }
    const auto lines = TextLines();
    for (size_t i = 0; i < lines.size(); ++i) TextRows[i]->Text = lines[i];
    FinishedButton->Lit = Choice.ShowFinished != 0;
    FreeButton->Lit = Choice.ShowFinished == 0;
    GoalButton->Lit = Choice.ShowDescription == 0;
    DescriptionButton->Lit = Choice.ShowDescription != 0;
    for (size_t i = 0; i < PlayerSlots.size(); ++i) {
      const int32_t cell = Choice.SlotCell[i];
      const std::string name = cell == SlotEmpty ? "" : "  " + StarterPlayerTable[i].Name;
      PlayerSlots[i]->Caption = std::string("Spieler ") + std::to_string(i + 1) + ": " + SlotCaption(cell) + name;
      PlayerSlots[i]->Lit = cell == SlotLocal;
      PlayerSlots[i]->SetEnabled(Choice.SlotOpen[i]);
    }
    for (size_t i = 0; i < Levels.size(); ++i) Levels[i]->Lit = Choice.Level == int32_t(i) + 1;
    StartAllowed = SingleStartAllowed() ? 1 : 0;
    StartSingle->SetVisible(StartAllowed != 0);
  } else if (page_ == TStarterPage::LoadGame) {
    for (size_t i = 0; i < LoadSlotButtons.size(); ++i) {
      LoadSlotButtons[i]->Caption = std::to_string(i + 1) + ". " + SavedGameLabels[i];
      LoadSlotButtons[i]->Lit = int32_t(i) == LitLoadSlot;
    }
    StartLoad->SetVisible(StartAllowed != 0);
  }
  Invalidate();
  for (auto& page : pages_)
    for (TControl* c : page) c->Invalidate();
}

}  // namespace starter
