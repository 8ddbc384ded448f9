/*
 * Builds the starter's window and keeps it in step with the rules held elsewhere. The constructor
 * creates the controls of all pages once; pages_ lists which belong to each page, and ShowPage
 * switches pages by visibility alone. A click calls a rule function that changes shared state such
 * as Choice, StartAllowed or the start and quit flags, and Refresh then copies that state into
 * cells, texts and visibility. Pictures come later through LoadPagePictures, so the controls must
 * work without them. The credits roll runs on top of the start page and is driven by
 * AdvanceCredits.
 */
#include "starter/StarterForm.h"

#include <algorithm>

#include "platform/Text1252.h"
#include "shell/Settings.h"
#include "shell/StripPictures.h"
#include "starter/LoadGamePage.h"
#include "starter/NetworkPages.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterPictures.h"
#include "starter/StarterSettings.h"
#include "starter/StarterState.h"
#include "world/GameFlags.h"

namespace starter {

namespace {

// TColor holds blue, green, red from the high byte down: Gold 0x005ABEE6 is red 230, green 190,
// blue 90.
constexpr TColor Yellow = 0x0000FFFF, Silver = 0x00C0C0C0, Black = 0x00000000, Gold = 0x005ABEE6;
constexpr uint16_t VK_ESCAPE = 27;
constexpr int32_t LabelMargin = 6;  // between a row's edge and its text
// The player slots' hints, alike on the single-player and the network pages.
constexpr std::array<const char*, 4> SlotHints = {"Spieler 1 auswählen", "Spieler 2 auswählen", "Spieler 3 auswählen",
                                                  "Spieler 4 auswählen"};

TColor RowColour(TRowColour c) {
  switch (c) {
    case TRowColour::Yellow:
      return Yellow;
    case TRowColour::Black:
      return Black;
    case TRowColour::Silver:
      break;
  }
  return Silver;
}

// Linear search by clip name. An unknown name throws, so a misspelt clip in a page builder stops
// the form's construction instead of giving a button without a size.
const TStarterPicture& PictureOf(const std::string& clip) {
  for (const TStarterPicture& p : StarterPictures)
    if (clip == p.Clip) return p;
  throw std::logic_error("no starter picture for " + clip);
}

// Turns edges into position and size: {20, 24, 780, 60} becomes left 20, top 24, width 760, height
// 36.
void Place(TControl* c, platform::RECT r) { c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// A control's hint is drawn as Windows-1252 like every text of the controls.
void GiveHint(TControl* c, const char* utf8) {
  c->Hint = platform::ToCp1252(utf8);
  c->ShowHint = true;
}

}  // namespace

TStarterLabel::TStarterLabel(TComponent* owner, TWinControl* parent, const std::string& name, platform::RECT bounds)
    : TControl(owner) {
  SetName(name);
  Place(this, bounds);
  SetParent(parent);
}

namespace {
// A label's text by its lines, in the code page the canvas draws.
std::vector<std::string> LabelLines(const std::string& text) {
  // The result has at least one line: empty text gives one empty line, and "a\n" gives "a" and an
  // empty one. Paint and the fitting multiply by this count.
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(platform::ToCp1252(text.substr(from, end - from)));
  lines.push_back(platform::ToCp1252(text.substr(from)));
  return lines;
}
}  // namespace

// Steps the height down one at a time from FontHeight until the text fits or SmallestFont is
// reached, and leaves the canvas font at the result, which Paint then draws with. At the smallest
// size the text may still not fit. In a row 36 high, three lines starting at 18 need 54, so the
// height falls to 12 at most.
int32_t TStarterLabel::FittedFontHeight(TCanvas& canvas) const {
  // A line longer than the row (a user's own scenario text file, say) is set smaller
  // until it fits, rather than cut off at the row's end; so are lines that together
  // stand higher than the row.
  constexpr int32_t SmallestFont = 10;
  const std::vector<std::string> lines = LabelLines(Text);
  // The margin is taken off on both sides although the text is drawn from the left one only.
  const int32_t room = Width() - 2 * LabelMargin;
  // TextWidth measures with the canvas font as it is set now, so the font must already have the
  // height that is passed in. The loop below sets it before each further test.
  const auto fits = [&](int32_t height) {
    if (height * static_cast<int32_t>(lines.size()) > Height()) return false;
    for (const std::string& line : lines)
      if (canvas.TextWidth(line) > room) return false;
    return true;
  };
  canvas.Font.Name = "Times New Roman";
  int32_t height = FontHeight;
  // A negative height asks for the character height itself, without the font's internal leading.
  canvas.Font.Height = -height;
  while (height > SmallestFont && !fits(height)) canvas.Font.Height = -(--height);
  return height;
}

void TStarterLabel::Paint() {
  TCanvas* canvas = Canvas();
  const platform::RECT r = ClientRect();
  if (Highlight) {
    canvas->Brush.Color = Gold;
    canvas->FrameRect(r);
  }
  canvas->Font.Color = TextColor;
  const int32_t height = FittedFontHeight(*canvas);
  // A clear brush lets the page picture show behind the letters; with a solid one TextOut would
  // fill a box behind each line. The solid style is put back at the end for whoever draws next.
  canvas->Brush.Style = TBrushStyle::bsClear;
  const std::vector<std::string> lines = LabelLines(Text);
  // Centres the block of lines: one line of 18 in a row 36 high starts 9 below the top. A block
  // taller than the row gives a negative offset and spills over both edges alike.
  int32_t y = r.top + (r.bottom - r.top - height * static_cast<int32_t>(lines.size())) / 2;
  for (const std::string& line : lines) {
    canvas->TextOut(r.left + LabelMargin, y, line);
    y += height;
  }
  canvas->Brush.Style = TBrushStyle::bsSolid;
}

// Opens no page of this form. The choice leaves only through the globals set here.
void NetworkMenuClick() {
  // The game's network dialog takes every other choice.
  PlayStarterClick(0);
  NetworkGame = 1;
  LoadGamePos = -1;
  NetworkChoice = 1;
  StartFlag = 1;
}

// Once QuitFlag is set, the start page's single-player and saved-game entries ignore clicks, and
// moving the mouse over the menu no longer changes the lit image.
void ExitMenuClick() {
  PlayStarterClick(1);
  QuitFlag = 1;
}

TStarterForm::TStarterForm() {
  SetName("MainForm");
  Color = clBlack;
  // The form sees keys before the focused control does, so Esc also works while the name field has
  // the focus.
  KeyPreview = true;
  SetBounds(0, 0, 800, 600);
  // The order matters: Image hands each control its strip, so the strips come first, and the
  // network pages borrow controls that BuildSinglePage must already have made.
  BuildStrips();
  BuildStartPage();
  BuildSinglePage();
  BuildLoadPage();
  BuildNetworkPages();
  page_ = TStarterPage::Start;
  for (size_t p = 1; p < pages_.size(); ++p)
    for (TControl* c : pages_[p]) c->SetVisible(false);
  LightMenuImage(-1);
}

TStarterForm::~TStarterForm() = default;

// Gives null for an unknown name. LoadPagePictures dereferences the result, which holds because
// BuildStrips enters each table row that has a clip name.
TUiPicClip* TStarterForm::Strip(const std::string& name) const {
  const auto it = strips_.find(name);
  return it == strips_.end() ? nullptr : it->second;
}

void TStarterForm::BuildStrips() {
  // Each strip knows its grid before its picture is read, so that the cells of the
  // buttons hold in a window without pictures.
  for (const TStarterPicture& p : StarterPictures) {
    // Rows without a clip name are whole pictures such as backgrounds; they have no cells and get
    // no strip.
    if (p.Clip[0] == 0) continue;
    auto* clip = new TUiPicClip(this);
    clip->SetName(p.Clip);
    // The strip's size follows from its cells: say 3 columns and 2 rows of 40 by 20 make a picture
    // of 120 by 40.
    clip->Clip.SetStrip(p.CellWidth * p.Columns, p.CellHeight * p.Rows, uint16_t(p.Rows), uint16_t(p.Columns));
    strips_[p.Clip] = clip;
  }
}

// Size comes from the picture table, not from the loaded bitmap. A given click is wrapped so that
// Refresh follows it, since the rule functions change state but touch no control. With an empty
// click no handler is set here, and the caller adds its own mouse handlers.
TUiImage* TStarterForm::Image(TStarterPage page, const std::string& name, const std::string& clip, int32_t x, int32_t y,
                              std::function<void()> click) {
  const TStarterPicture& p = PictureOf(clip);
  TUiImage* image = NewStripImage(this, this, name, Strip(clip), x, y, p.CellWidth, p.CellHeight);
  if (click)
    image->OnClick = [this, click](TObject*) {
      click();
      Refresh();
    };
  pages_[size_t(page)].push_back(image);
  return image;
}

TStarterLabel* TStarterForm::Label(TStarterPage page, const std::string& name, platform::RECT r) {
  auto* label = new TStarterLabel(this, this, name, r);
  pages_[size_t(page)].push_back(label);
  return label;
}

// Only records the press in pressed_; the page's refresh turns that into cell 1 or 0. It sets the
// image's mouse-down and mouse-up handlers, so a button that needs others must not use it.
void TStarterForm::PressCells(TUiImage* image, std::function<bool()> enabled) {
  image->OnMouseDown = [this, image, enabled](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    // An empty function means the button can be pressed at any time. The test runs at the press,
    // so it sees the state of that moment.
    if (enabled && !enabled()) return;
    pressed_[image] = true;
    Refresh();
  };
  image->OnMouseUp = [this, image](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    // Released without asking enabled, so a button that became disabled while held does not stay
    // down.
    pressed_[image] = false;
    Refresh();
  };
}

// ---- The start page -----------------------------------------------------------------

void TStarterForm::BuildStartPage() {
  constexpr auto P = TStarterPage::Start;
  // Names, clips and clicks are matched by index, and that index is also the one in MenuImages and
  // litMenu_; rowOf alone decides the place on screen.
  const char* names[4] = {"NetWorkGameImage", "StartGameImage", "LoadGameImage", "ExitGameImage"};
  const char* clips[4] = {"NetWorkGameClip", "StartGameClip", "LoadGameClip", "ExitGameClip"};
  const std::function<void()> clicks[4] = {[] { NetworkMenuClick(); },
                                           [this] {
                                             if (QuitFlag) return;
                                             // The setup comes before ShowPage, which fills the
                                             // name field from the local slot and the player
                                             // table.
                                             StartSinglePlayerSetup();
                                             ShowPage(TStarterPage::SinglePlayer);
                                           },
                                           [this] {
                                             if (QuitFlag) return;
                                             StartLoadGameSetup();
                                             ShowPage(TStarterPage::LoadGame);
                                           },
                                           [this] {
                                             ExitMenuClick();
                                             // Keeps Exit, index 3, lit after the click.
                                             LightMenuImage(3);
                                           }};
  // Top to bottom: single player, saved game, network game, exit.
  const int32_t rowOf[4] = {2, 0, 1, 3};
  for (int32_t i = 0; i < 4; ++i) {
    // Index 0, the network game, has row 2 and stands at y 206 + 2 * 76 = 358; index 1 stands at
    // the top, at 206.
    TUiImage* image = Image(P, names[i], clips[i], 280, 206 + rowOf[i] * 76, clicks[i]);
    image->OnMouseMove = [this, i](TObject*, TShiftState, int32_t, int32_t) {
      // Mouse moves arrive in streams; leaving early when the image is already lit spares a
      // refresh for each.
      if (QuitFlag || MenuImages[size_t(i)]->Cell() == MenuLit) return;
      LightMenuImage(i);
    };
    MenuImages[size_t(i)] = image;
  }
  CreditsImage = Image(P, "CreditsImage", "CreditsClip", 620, 552, [this] { StartCredits(); });
  StartNotice = Label(P, "StartNotice", {20, 24, 780, 60});  // above the title, clear of it
  StartNotice->TextColor = Gold;
  StartNotice->FontHeight = 18;
}

// Index -1 matches no image and so darkens all four.
void TStarterForm::LightMenuImage(int32_t index) {
  litMenu_ = index;
  RefreshStart();
}

void TStarterForm::RefreshStart() {
  for (size_t i = 0; i < MenuImages.size(); ++i) MenuImages[i]->SetCell(int32_t(i) == litMenu_ ? MenuLit : MenuDark);
}

void TStarterForm::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  TForm::MouseMove(shift, x, y);
  // Over the menu picture itself every menu image goes dark; off the list no row is marked.
  if (page_ == TStarterPage::Start && litMenu_ >= 0 && !credits_.Running) LightMenuImage(-1);
  FrameScenario(0);
}

// Remembers the scenario's number and its list, not the row, so the frame follows the scenario
// when the list scrolls. 0 stands for no frame. Only rows whose state changes are repainted.
void TStarterForm::FrameScenario(int32_t number) {
  framedList_ = Choice.ShowFinished;
  framed_ = number;
  const auto rows = ScenarioListRows();
  for (size_t r = 0; r < ScenarioRows.size(); ++r) {
    // The test for a number above 0 keeps rows that carry number 0 from being framed when nothing
    // is.
    const bool lit = framed_ > 0 && rows[r].Number == framed_;
    if (ScenarioRows[r]->Highlight != lit) {
      ScenarioRows[r]->Highlight = lit;
      ScenarioRows[r]->Invalidate();
    }
  }
}

void TStarterForm::Click() {
  TForm::Click();
  if (SkipEnabled) Timer1Tag = SkipTag;
  if (page_ != TStarterPage::Start || loading_) return;
  // EndCredits leaves CreditsImage hidden. The next click on the form therefore takes the second
  // branch and starts the roll again, while a click with the image still showing does nothing
  // here.
  if (credits_.Running) {
    EndCredits();
  } else if (!CreditsImage->Visible()) {
    // StartCredits hides the image again when it starts; if it refuses, the image stays visible.
    CreditsImage->SetVisible(true);
    StartCredits();
  }
}

void TStarterForm::KeyDown(uint16_t& key, TShiftState shift) {
  TForm::KeyDown(key, shift);
  if (key != VK_ESCAPE) return;
  if (SkipEnabled) Timer1Tag = SkipTag;
  // The credits run only on the start page, so an Esc that ends them does not also act as a back
  // button below.
  if (credits_.Running) EndCredits();
  // Esc is the page's back button.
  if (page_ == TStarterPage::SinglePlayer) {
    BackSingleClick();
    ShowPage(TStarterPage::Start);
  } else if (page_ == TStarterPage::LoadGame) {
    BackLoadClick();
    ShowPage(TStarterPage::Start);
  }
}

// ---- The credits roll ---------------------------------------------------------------

void TStarterForm::StartCredits() {
  if (credits_.Running || page_ != TStarterPage::Start || Tag == 255) return;
  credits_.Start();
  for (TUiImage* image : MenuImages) image->SetVisible(false);
  CreditsImage->SetVisible(false);
  Invalidate();
}

void TStarterForm::AdvanceCredits(int32_t elapsedMs) {
  if (!credits_.Running) return;
  // Without a loaded strip the roll is advanced with a size of 0 by 0.
  const int32_t w = creditsStrip_ ? creditsStrip_->Width() : 0, h = creditsStrip_ ? creditsStrip_->Height() : 0;
  // A false result means the roll is over, and the menu comes back.
  if (!credits_.Advance(elapsedMs, Width(), Height(), w, h)) {
    EndCredits();
    return;
  }
  Invalidate();
}

void TStarterForm::EndCredits() {
  if (!credits_.Running) return;
  credits_.Running = false;
  // ShowPage calls this before it changes page_, so the images come back here first and are then
  // hidden with the rest of the start page.
  for (TUiImage* image : MenuImages) image->SetVisible(page_ == TStarterPage::Start);
  CreditsImage->SetVisible(false);
  LightMenuImage(-1);
  Invalidate();
}

// ---- The single-player page ---------------------------------------------------------

void TStarterForm::BuildSinglePage() {
  constexpr auto P = TStarterPage::SinglePlayer;
  FinishedButton = Image(P, "SzeGeschBtn", "SzClipGeFr", 40, 40, [] { CampaignListClick(); });
  FreeButton = Image(P, "SzeFreiBtn", "SzClipGeFr", 226, 40, [] { FreeListClick(); });
  // The scroll buttons move on the press and repeat while held (the wait loop's timer).
  const auto scroll = [this](const std::string& name, const std::string& clip, int32_t x, int32_t y,
                             TScrollButton which) {
    // No click handler: the press itself scrolls, and a click handler would act a second time on
    // release. The two mouse handlers must therefore call Refresh themselves.
    TUiImage* b = Image(TStarterPage::SinglePlayer, name, clip, x, y, nullptr);
    // The enum value is the index here and in Choice.ScrollCell, so both must keep the order
    // ListUp, ListDown, TextUp, TextDown.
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
  scroll("SzUpBtn", "SzClipUpDo", 404, 80, ListUp);
  scroll("SzDownBtn", "SzClipUpDo", 404, 332, ListDown);
  scroll("TxUpBtn", "TxClipUpDo", 752, 80, TextUp);
  scroll("TxDownBtn", "TxClipUpDo", 752, 158, TextDown);
  for (int32_t i = 0; i < 10; ++i) {
    TStarterLabel* row = Label(P, "Szenario" + std::to_string(i + 1), {40, 80 + i * 28, 400, 106 + i * 28});
    row->Tag = i;
    row->OnClick = [this, i](TObject*) {
      ScenarioRowClick(i);
      Refresh();
    };
    row->OnMouseMove = [this, i](TObject*, TShiftState, int32_t, int32_t) {
      // The number is asked for at each move, because scrolling puts another scenario into the
      // same row.
      FrameScenario(ScenarioListRows()[size_t(i)].Number);
    };
    ScenarioRows[size_t(i)] = row;
  }
  GoalButton = Image(P, "ZielBtn", "SzClipBeZi", 450, 40, [] { GoalButtonClick(); });
  DescriptionButton = Image(P, "BeschBtn", "SzClipBeZi", 620, 40, [] { DescriptionButtonClick(); });
  for (int32_t i = 0; i < 4; ++i)
    TextRows[size_t(i)] = Label(P, "TextLabel" + std::to_string(i + 1), {450, 80 + i * 26, 748, 104 + i * 26});
  for (int32_t i = 0; i < 4; ++i) {
    // Flag, slot and name of one player share this y: 210, 250, 290 and 330.
    const int32_t y = 210 + i * 40;
    PlayerFlags[size_t(i)] = Image(P, "PlayerFlag" + std::to_string(i + 1), "SzClipFlags", 450, y, nullptr);
    TUiImage* slot = Image(P, "PlayerSingle" + std::to_string(i + 1), "PlayersClip" + std::to_string(i + 1), 484, y,
                           [i] { PlayerSlotClick(i); });
    slot->Tag = i;
    GiveHint(slot, SlotHints[size_t(i)]);
    PlayerSlots[size_t(i)] = slot;
    PlayerLabels[size_t(i)] = Label(P, "PlayerLabel" + std::to_string(i + 1), {600, y, 790, y + 34});
  }
  for (int32_t i = 0; i < 3; ++i)
    Levels[size_t(i)] = Image(P, "Level" + std::to_string(i + 1), "LevelClip" + std::to_string(i + 1), 450 + i * 112,
                              390, [i] { LevelClick(i + 1); });
  TStarterLabel* nameLabel = Label(P, "PlayernameLabel", {450, 440, 530, 468});
  nameLabel->Text = "Name:";
  NameEdit = new TEdit(this);
  NameEdit->SetName("PlayernameSingle");
  NameEdit->SetBounds(530, 440, 250, 28);
  NameEdit->SetParent(this);
  NameEdit->MaxLength = StarterNameLength;
  GiveHint(NameEdit, "Spielernamen eingeben");
  NameEdit->OnChange = [this](TObject*) {
    // The field holds Windows-1252 while the rules keep UTF-8 names; ShowPage converts the other
    // way when it fills the field.
    PlayerNameEntered(platform::FromCp1252(NameEdit->Text()));
    Refresh();
  };
  pages_[size_t(P)].push_back(NameEdit);
  for (int32_t i = 0; i < 2; ++i) {
    StartMissing[size_t(i)] = Label(P, "StartMissing" + std::to_string(i + 1), {40, 424 + i * 24, 430, 448 + i * 24});
    StartMissing[size_t(i)]->TextColor = Gold;
  }
  TStarterLabel* title = Label(P, "SingleTitle", {40, 380, 430, 420});
  title->Text = "Einzelspieler";
  title->FontHeight = 32;
  title->TextColor = Gold;
  StartSingle = Image(P, "StartSingle", "StartClip", 600, 520, [] { StartSingleClick(); });
  GiveHint(StartSingle, "Einzelspiel starten");
  // Has its own handlers instead of PressCells because the press also plays the sound. The start
  // itself waits for the click.
  StartSingle->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    PlayStarterClick(0);
    pressed_[StartSingle] = true;
    Refresh();
  };
  StartSingle->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    pressed_[StartSingle] = false;
    Refresh();
  };
  BackSingle = Image(P, "ZurueckSingle", "BackClip", 40, 520, [this] {
    BackSingleClick();
    ShowPage(TStarterPage::Start);
  });
  GiveHint(BackSingle, "Zurück");
  PressCells(BackSingle, nullptr);
}

// Copies the rules' state into the controls and works out StartAllowed anew. The host's network
// page uses it too, for the controls it shares.
void TStarterForm::RefreshSingle() {
  const auto rows = ScenarioListRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    TStarterLabel* row = ScenarioRows[i];
    row->Text = ListRowText(rows[i]);
    row->TextColor = RowColour(rows[i].Colour);
  }
  // A frame stays with its scenario, in its own list only.
  FrameScenario(framedList_ == Choice.ShowFinished ? framed_ : 0);
  const auto missing = StartMissingLines();
  for (size_t i = 0; i < missing.size(); ++i) StartMissing[i]->Text = missing[i];
  const auto lines = TextLines();
  for (size_t i = 0; i < lines.size(); ++i) TextRows[i]->Text = lines[i];
  FinishedButton->SetCell(uint16_t(Choice.FinishedCell));
  FreeButton->SetCell(uint16_t(Choice.FreeCell));
  GoalButton->SetCell(uint16_t(Choice.GoalCell));
  DescriptionButton->SetCell(uint16_t(Choice.DescriptionCell));
  for (size_t b = 0; b < ScrollButtons.size(); ++b) ScrollButtons[b]->SetCell(uint16_t(Choice.ScrollCell[b]));
  for (size_t i = 0; i < PlayerSlots.size(); ++i) {
    const int32_t cell = Choice.SlotCell[i];
    PlayerSlots[i]->SetCell(uint16_t(cell));
    // Each player has two neighbouring flag cells, the second for a slot taken locally or by the
    // computer: player index 2 shows cell 5 then, otherwise 4.
    PlayerFlags[i]->SetCell(uint16_t(i * 2 + (cell == SlotLocal || cell == SlotComputer ? 1 : 0)));
    // A name appears only in an open slot that is not empty, although the player table may still
    // hold one for the others.
    PlayerLabels[i]->Text = Choice.SlotOpen[i] && cell != SlotEmpty ? StarterPlayerTable[i].Name : "";
    PlayerLabels[i]->TextColor = cell == SlotLocal ? Yellow : Silver;
  }
  // Levels count from 1 and the images from 0, so level 2 lights index 1.
  for (size_t i = 0; i < Levels.size(); ++i) Levels[i]->SetCell(Choice.Level == int32_t(i) + 1 ? 1 : 0);
  StartAllowed = SingleStartAllowed() ? 1 : 0;
  StartSingle->SetVisible(StartAllowed != 0);
  // Looking up a missing key adds it as false, so after ShowPage has cleared pressed_ the buttons
  // read as released.
  StartSingle->SetCell(pressed_[StartSingle] ? 1 : 0);
  BackSingle->SetCell(pressed_[BackSingle] ? 1 : 0);
}

// ---- The saved-game page ------------------------------------------------------------

void TStarterForm::BuildLoadPage() {
  constexpr auto P = TStarterPage::LoadGame;
  for (int32_t i = 0; i < LoadSlots; ++i) {
    // Fills the left column first, eight slots to a column: slot 10 is column 1, row 2, at x 412
    // and y 168.
    const int32_t col = i / 8, row = i % 8, x = 48 + col * 364, y = 64 + row * 52;
    LoadSlotImages[size_t(i)] = Image(P, "LoadImage" + std::to_string(i + 1), i < 8 ? "LoadSelBtn0" : "LoadSelBtn1", x,
                                      y, [i] { LoadSlotClick(i); });
    LoadSlotImages[size_t(i)]->Tag = i;
    TStarterLabel* label = Label(P, "LoadLabel" + std::to_string(i + 1), {x + 50, y, x + 350, y + 40});
    // The text lies beside the image as a control of its own, so it needs the same click to select
    // the slot.
    label->OnClick = [this, i](TObject*) {
      LoadSlotClick(i);
      Refresh();
    };
    LoadSlotLabels[size_t(i)] = label;
  }
  StartLoad = Image(P, "StartLoad", "OkClip", 600, 520, [] { StartLoadClick(); });
  // StartAllowed is read at the press, not when the page is built.
  PressCells(StartLoad, [] { return StartAllowed != 0; });
  BackLoad = Image(P, "ZurueckLoad", "BackClip2", 40, 520, [this] {
    BackLoadClick();
    ShowPage(TStarterPage::Start);
  });
  PressCells(BackLoad, nullptr);
}

void TStarterForm::RefreshLoad() {
  for (size_t i = 0; i < LoadSlotImages.size(); ++i) {
    LoadSlotImages[i]->SetCell(uint16_t(LoadSlotCell(int32_t(i))));
    LoadSlotLabels[i]->Text = SavedGameLabels[i];
    LoadSlotLabels[i]->TextColor = int32_t(i) == LitLoadSlot ? Yellow : Silver;
  }
  // Unlike the single-player page, this one only reads StartAllowed; the load rules have to set it
  // before the refresh.
  StartLoad->SetVisible(StartAllowed != 0);
  StartLoad->SetCell(pressed_[StartLoad] ? 1 : 0);
  BackLoad->SetCell(pressed_[BackLoad] ? 1 : 0);
}

// ---- The network pages --------------------------------------------------------------

void TStarterForm::BuildNetworkPages() {
  constexpr auto M = TStarterPage::MultiPlayer, C = TStarterPage::MultiPlayerClient;
  // The host's page shares the single-player page's list, texts, levels and name:
  // the same rules act on the free scenarios.
  auto& host = pages_[size_t(M)];
  // The same control objects are entered in a second page list; nothing is copied, so a text or
  // handler set on one page holds on both.
  for (TControl* c : ScenarioRows) host.push_back(c);
  for (TControl* c : TextRows) host.push_back(c);
  for (TControl* c : ScrollButtons) host.push_back(c);
  for (TControl* c : Levels) host.push_back(c);
  for (TControl* c : {static_cast<TControl*>(GoalButton), static_cast<TControl*>(DescriptionButton),
                      static_cast<TControl*>(NameEdit)})
    host.push_back(c);
  // The "Name:" label is kept in no member, so it is found by its control name; renaming it in
  // BuildSinglePage would drop it from the host's page.
  for (TControl* c : pages_[size_t(TStarterPage::SinglePlayer)])
    if (c->Name() == "PlayernameLabel") host.push_back(c);
  for (int32_t i = 0; i < 4; ++i) {
    NetPlayerSlots[size_t(i)] =
        Image(M, "NetPlayer" + std::to_string(i + 1), "NumPlayersClip", 484, 210 + i * 40, nullptr);
    GiveHint(NetPlayerSlots[size_t(i)], SlotHints[size_t(i)]);
    NetPlayerLabels[size_t(i)] =
        Label(M, "NetPlayerLabel" + std::to_string(i + 1), {600, 210 + i * 40, 790, 244 + i * 40});
    // Image and Label entered these under the host's page; this adds them to the client's page as
    // well.
    pages_[size_t(C)].push_back(NetPlayerSlots[size_t(i)]);
    pages_[size_t(C)].push_back(NetPlayerLabels[size_t(i)]);
  }
  NetStatus = Label(M, "NetStatus", {40, 430, 430, 460});
  NetClientStatus = Label(C, "NetClientStatus", {450, 372, 790, 400});
  TStarterLabel* hostTitle = Label(M, "NetTitle", {40, 380, 430, 420});
  hostTitle->Text = "Netzwerkspiel";
  TStarterLabel* clientTitle = Label(C, "NetClientTitle", {40, 140, 430, 180});
  clientTitle->Text = "Netzwerkspiel";
  for (TStarterLabel* title : {hostTitle, clientTitle}) {
    title->FontHeight = 32;
    title->TextColor = Gold;
  }
  MultiZurueckImage = Image(M, "MultiZurueckImage", "BackClip", 40, 520, [this] {
    MultiZurueckImageClick();
    ShowPage(TStarterPage::Start);
  });
  ZurueckImageClient = Image(C, "ZurueckImageClient", "BackClip", 40, 520, [this] {
    ZurueckImageClientClick();
    ShowPage(TStarterPage::Start);
  });
  // NetOk5 belongs to both pages.
  NetOk5 = Image(M, "NetOk5", "StartClip", 600, 520, [] { NetOk5Click(); });
  pages_[size_t(C)].push_back(NetOk5);
}

void TStarterForm::RefreshNetwork() {
  // The shared list, texts, levels and scroll buttons get their content there. The client's page
  // has none of them.
  if (page_ == TStarterPage::MultiPlayer) RefreshSingle();
  // Both status labels get the text, whichever page shows, so no page test is needed.
  NetStatus->Text = NetClientStatus->Text = NetworkSessionText();
  for (size_t i = 0; i < NetPlayerSlots.size(); ++i) {
    const TNetSlot slot = NetworkSlot(int32_t(i));
    NetPlayerSlots[i]->SetCell(uint16_t(slot.State));
    NetPlayerLabels[i]->Text = slot.Name;
  }
  // The argument tells whether this is the host's page, since one button serves both.
  NetOk5->SetVisible(NetStartVisible(page_ == TStarterPage::MultiPlayer));
}

// ---- Pictures and pages -------------------------------------------------------------

void TStarterForm::LoadPagePictures() {
  for (const TStarterPicture& p : StarterPictures) {
    const std::string file = p.File;
    if (file == "LOAD600.bmp") continue;  // only while coming up
    // Tested by file name before the clip test, so this picture becomes a bitmap that Paint can
    // copy parts from.
    if (file == "MENU600S.bmp") {
      creditsStrip_ = LoadGraphicsBitmap(file);
    } else if (p.Clip[0] != 0) {
      LoadStripPicture(*Strip(p.Clip), file, p.Columns, p.Rows);
    } else if (file == "MENU600.BMP") {
      backgrounds_[size_t(TStarterPage::Start)] = LoadGraphicsPicture(file);
    } else if (file == "MENU600b.BMP") {
      // Serves twice: behind the credits roll and as the joined player's page.
      creditsBackground_ = LoadGraphicsPicture(file);
    } else if (file == "SZENARIO\\Back9.bmp") {
      backgrounds_[size_t(TStarterPage::SinglePlayer)] = LoadGraphicsPicture(file);
    } else if (file == "SZENARIO\\Back8.bmp") {
      backgrounds_[size_t(TStarterPage::LoadGame)] = LoadGraphicsPicture(file);
    }
  }
  Refresh();
}

// Hides the controls of all pages so that only the picture shows. The state lasts until ShowPage
// drops the picture; meanwhile Paint draws nothing else and a click on the form opens no credits.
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
  if (page_ == TStarterPage::Start && credits_.Running) {
    if (creditsBackground_)
      Canvas()->Draw(0, 0, creditsBackground_.get());
    else
      TForm::Paint();
    TCreditsStep s;
    // The strip is copied only when it is loaded and CreditsStepAt reports something to draw for
    // this step. Source and target rectangles have the same width and height, so the roll is not
    // scaled.
    if (creditsStrip_ &&
        CreditsStepAt(credits_.Step, Width(), Height(), creditsStrip_->Width(), creditsStrip_->Height(), s))
      Canvas()->CopyRect({s.DestX, s.DestY, s.DestX + s.Width, s.DestY + s.Height}, creditsStrip_->Canvas(),
                         {0, s.SourceTop, s.Width, s.SourceTop + s.Height});
    return;
  }
  // The host's page stands on the single-player page's picture, a joined player's
  // on the darkened one behind the credits.
  TGraphic* picture = backgrounds_[size_t(page_)].get();
  // No background is loaded under the two network pages' own entries, so they borrow one here.
  if (page_ == TStarterPage::MultiPlayer) picture = backgrounds_[size_t(TStarterPage::SinglePlayer)].get();
  if (page_ == TStarterPage::MultiPlayerClient) picture = creditsBackground_.get();
  // Null until LoadPagePictures has run; the form's plain painting then fills the window.
  if (picture) {
    Canvas()->Draw(0, 0, picture);
    return;
  }
  TForm::Paint();
}

// The one way to change pages. It ends the credits, drops the loading picture and held buttons,
// fills the name field and switches the visible controls, in that order.
void TStarterForm::ShowPage(TStarterPage page) {
  if (credits_.Running) EndCredits();
  page_ = page;
  loading_.reset();
  pressed_.clear();
  if (page == TStarterPage::SinglePlayer) {
    // Slots count from 1: LocalSlot 3 gives index 2, and a value of 0 is raised to 1 and gives
    // index 0.
    const int32_t local = std::clamp(Choice.LocalSlot, 1, StarterPlayers) - 1;
    NameEdit->SetText(platform::ToCp1252(StarterPlayerTable[size_t(local)].Name));
  } else if (page == TStarterPage::MultiPlayer) {
    NameEdit->SetText(platform::ToCp1252(NetWorkPlayername));
  }
  // Comes before the refresh below, which reads the session text and the network slots.
  if (page == TStarterPage::MultiPlayer || page == TStarterPage::MultiPlayerClient)
    OpenNetworkPage(page == TStarterPage::MultiPlayer);
  // A control of two pages shows with either.
  for (auto& controls : pages_)
    for (TControl* c : controls) c->SetVisible(false);
  // Showing must follow a full pass of hiding: in a single pass a shared control could be hidden
  // again by the other page's list.
  for (TControl* c : pages_[size_t(page)]) c->SetVisible(true);
  if (page == TStarterPage::Start) LightMenuImage(-1);
  // Must come last, because the loop above shows all controls of the page and the refresh hides
  // those that may not show, such as a start button that is not allowed.
  Refresh();
}

void TStarterForm::Refresh() {
  switch (page_) {
    case TStarterPage::Start:
      RefreshStart();
      break;
    case TStarterPage::SinglePlayer:
      RefreshSingle();
      break;
    case TStarterPage::LoadGame:
      RefreshLoad();
      break;
    case TStarterPage::MultiPlayer:
    case TStarterPage::MultiPlayerClient:
      RefreshNetwork();
      break;
  }
  // Repaints the form and the controls of all pages, hidden ones included, so callers need not
  // know what a click has changed.
  Invalidate();
  for (auto& page : pages_)
    for (TControl* c : page) c->Invalidate();
}

}  // namespace starter
