#include "shell/SavePage.h"

#include <cstdlib>
#include <ctime>

#include "components/StdControls.h"
#include "graphics/Drawing.h"
#include "platform/Keyboard.h"
#include "platform/Text1252.h"
#include "shell/MainForm.h"
#include "shell/SaveSlots.h"
#include "shell/Settings.h"
#include "shell/Support.h"
#include "world/PanelLinks.h"
#include "world/SoundOutcalls.h"

int32_t SaveSlot = -1;
std::string SaveName;
uint8_t NameEditActive = 0;
void (*SavedPageWait)(uint32_t ms) = [](uint32_t ms) { DelayMs(ms); };

namespace {

constexpr int32_t OptionsSaveGame = 4, OptionsSaved = 5;
constexpr int32_t ButtonNotReady = 0, ButtonReady = 1, ButtonPressed = 2;
constexpr int32_t SoundClick = 31;
constexpr int32_t NameLength = 16;
constexpr int32_t SavedPageMs = 1000;

bool Saving = false;  // the page waits inside a save: its buttons do nothing

TMainForm& Form() { return *MainForm; }

TEdit* NameField(const TMainForm& form) { return dynamic_cast<TEdit*>(form.FindControl("GameName")); }

// The field and the label hold the window's code page; SaveName is the program's
// text, which QEN.INI's writer converts once on its way into the file.
std::string FieldName(const TEdit& field) { return platform::FromCp1252(field.Text()); }
bool ShowingName = false;  // the page, not the player, writes the field
void ShowNameInField(TEdit& field, const std::string& name) {
  ShowingName = true;
  field.SetText(platform::ToCp1252(name));
  ShowingName = false;
}
void ShowNameInLabel(TMainForm& form, const std::string& name) {
  form.Label("GameNameLabel").SetCaption(platform::ToCp1252(name));
}

// The keys pressed while the name was typed must not act as game keys later.
void DiscardKeyStates() {
  for (int vk = 0; vk < 128; ++vk) platform::GetAsyncKeyState(vk);
}

void PlainSlotButtons(TMainForm& form) {
  for (int32_t k = 1; k <= SavedGameSlots; ++k)
    if (TUiImage* b = form.SaveBank(k)) b->SetCell(static_cast<uint16_t>(k - 1));
}

void LeaveNameField(TMainForm& form) {
  NameEditActive = 0;
  if (TEdit* field = NameField(form); field != nullptr && field->Focused()) form.SetActiveControl(nullptr);
}

// The field takes the keyboard as soon as it shows: a name is typed without a
// click into it first, and no letter of it acts as a game key meanwhile.
void GiveNameFieldTheKeys(TMainForm& form, TEdit& field) {
  DiscardKeyStates();
  if (form.SetActiveControl(&field)) NameEditActive = 1;
}

void SetSaveButton(TMainForm& form, int32_t cell) { form.Image("SaveOkBtn").SetCell(static_cast<uint16_t>(cell)); }

}  // namespace

void OpenSavePage(TMainForm& form) {
  SaveSlot = -1;
  PlainSlotButtons(form);
  SetSaveButton(form, ButtonNotReady);
  LeaveNameField(form);
  if (TEdit* field = NameField(form)) field->SetVisible(false);
  if (form.Label("GameNameLabel").Caption().empty()) form.Label("GameNameLabel").SetCaption("- frei -");
  if (NetworkGame == 1) SetStatusText(NetworkSaveRefused);
}

void ChooseSaveSlotButton(TMainForm& form, int32_t slot) {
  if (NetworkGame == 1) SetStatusText(NetworkSaveRefused);
  if (NetworkGame == 1 || Saving || slot < 1 || slot > SavedGameSlots) return;
  PlainSlotButtons(form);
  form.SaveBank(slot)->SetCell(static_cast<uint16_t>(slot + SavedGameSlots - 1));
  SaveSlot = slot;
  SaveName = ChooseSaveSlot(slot);
  ShowNameInLabel(form, SaveName);
  if (TEdit* field = NameField(form)) {
    field->MaxLength = NameLength;
    // An unnamed slot's field opens empty: typing would otherwise go behind its dashes.
    ShowNameInField(*field, UnnamedSlot(SaveName) ? "" : SaveName);
    field->SetVisible(true);
    GiveNameFieldTheKeys(form, *field);
  }
  SetSaveButton(form, ButtonReady);
}

bool SaveChosenSlot(TMainForm& form) {
  if (NetworkGame == 1 || Saving || SaveSlot < 1 || SaveSlot > SavedGameSlots) return false;
  Saving = true;
  LeaveNameField(form);
  if (TEdit* field = NameField(form)) field->SetVisible(false);
  form.AAOptionsNotebook->SetPageIndex(OptionsSaved);
  PresentMapView();
  // The file is written before any message is pumped: no click can come between.
  const std::time_t now = std::time(nullptr);
  SaveName = SavedSlotName(SaveName, now);
  std::string error;
  const TSlotSave result = SaveGameToSlot(SaveSlot, SaveName, &error, now);
  // A slot whose image is the new game is done with, even when not all of the save
  // followed: the player is told, and a new try asks for the slot again.
  const bool saved = result != TSlotSave::NotSaved;
  // The reason says what was saved and what not, once: it stands as it is.
  if (result == TSlotSave::Incomplete) SetStatusText(error);
  // The save button keeps the cell it shows: it asks for a new slot by doing
  // nothing until one is chosen.
  if (saved) {
    ShowNameInLabel(form, SaveName);
    SavedPageWait(SavedPageMs);
    SaveSlot = -1;
    PlainSlotButtons(form);
  } else {
    // The slot stays chosen with its name, for another try.
    SetStatusText(error);
    if (TEdit* field = NameField(form)) {
      ShowNameInField(*field, SaveName);
      field->SetVisible(true);
    }
  }
  DiscardKeyStates();
  form.AAOptionsNotebook->SetPageIndex(OptionsSaveGame);
  if (TEdit* field = NameField(form); !saved && field != nullptr) GiveNameFieldTheKeys(form, *field);
  Saving = false;
  return saved;
}

void CommitGameName(TMainForm& form) {
  if (TEdit* field = NameField(form)) SaveName = FieldName(*field);
  ShowNameInLabel(form, SaveName);
  DiscardKeyStates();
  SaveChosenSlot(form);
}

bool NameEditHasKeyboard() {
  if (!NameEditActive) return false;
  TEdit* field = MainForm != nullptr ? NameField(*MainForm) : nullptr;
  if (field != nullptr && field->Showing() && field->Focused()) return true;
  if (MainForm != nullptr) LeaveNameField(*MainForm);
  NameEditActive = 0;
  return false;
}

void AddSavePage(THandlerTable& t) {
  t["SaveBankClick"] = TNotifyEvent([](TObject* sender) {
    if (auto* c = dynamic_cast<TComponent*>(sender)) {
      const std::string& name = c->Name();
      if (name.rfind("SaveBank", 0) == 0) ChooseSaveSlotButton(Form(), std::atoi(name.c_str() + 8));
    }
  });
  t["GameNameClick"] = TNotifyEvent([](TObject*) {
    if (NetworkGame == 1) return;
    DiscardKeyStates();
    NameEditActive = 1;
  });
  t["GameNameChange"] = TNotifyEvent([](TObject* sender) {
    auto* field = dynamic_cast<TEdit*>(sender);
    if (field == nullptr) return;
    SaveName = FieldName(*field);
    // The field takes no more letters: say so rather than swallow them without a word.
    if (!ShowingName && static_cast<int32_t>(field->Text().size()) >= NameLength)
      SetStatusText("Der Name ist voll: höchstens " + std::to_string(NameLength) + " Zeichen");
  });
  t["GameNameKeyPress"] = TKeyPressEvent([](TObject*, char& key) {
    NameEditActive = 1;
    if (key != '\r') return;
    key = 0;
    CommitGameName(Form());
  });
  // Enter comes as a key without a character.
  t["GameNameKeyDown"] = TKeyEvent([](TObject*, uint16_t& key, TShiftState) {
    NameEditActive = 1;
    if (key != platform::VK_RETURN) return;
    key = 0;
    CommitGameName(Form());
  });
  t["GameNameExit"] = TNotifyEvent([](TObject*) { NameEditActive = 0; });
  t["GameNameMouseMove"] = TMouseMoveEvent([](TObject* sender, TShiftState, int32_t, int32_t) {
    if (auto* c = dynamic_cast<TControl*>(sender)) c->Hint = "Spielnamen eingeben!";
  });
  t["SaveOkBtnMouseMove"] = TMouseMoveEvent([](TObject* sender, TShiftState, int32_t, int32_t) {
    if (auto* c = dynamic_cast<TControl*>(sender)) c->Hint = "Speichern...";
  });
  t["SaveOkBtnMouseDown"] = TMouseEvent([](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    if (Saving || SaveSlot == -1 || Form().Image("SaveOkBtn").Cell() != ButtonReady) return;
    SoundOutcalls.PlaySoundEffect(SoundClick);
    SetSaveButton(Form(), ButtonPressed);
  });
  t["SaveOkBtnMouseUp"] = TMouseEvent([](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    if (!Saving) SetSaveButton(Form(), ButtonReady);
  });
  t["SaveOkBtnClick"] = TNotifyEvent([](TObject*) { SaveChosenSlot(Form()); });
}
