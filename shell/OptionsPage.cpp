/*
 * Turns presses on the options bars into setting values and draws each bar by choosing a picture
 * cell for every image in it. A TBar row ties an image name prefix to a cell function and the
 * address of its setting, so drawing and hover texts work from the same row. A press plays the bar
 * sound, clamps the new value, then has Changed redraw the bar, name the value and save. Game
 * speed alone is not written here but asked for through NetSetGameSpeed.
 */
#include "shell/OptionsPage.h"

#include <algorithm>
#include <string>

#include "multiplayer/GameMessages.h"
#include "shell/MainForm.h"
#include "shell/Settings.h"
#include "world/PanelLinks.h"
#include "world/SoundOutcalls.h"
#include "world/TextTables.h"

namespace {

constexpr int32_t SoundBar = 32;

struct TBar {
  const char* Prefix;  // images Prefix0..Prefix(count - 1)
  int32_t Count;
  int32_t (*Cell)(int32_t image, int32_t value);
  // Points at the live setting, read at each drawing, so a bar holds no copy that could fall
  // behind.
  const int32_t* Value;
};

void Show(const TBar& bar) {
  if (MainForm == nullptr) return;
  // An image the window lacks is skipped; the others are still drawn.
  for (int32_t i = 0; i < bar.Count; ++i)
    if (TUiImage* image = MainForm->FindImage(bar.Prefix + std::to_string(i)))
      image->SetCell(static_cast<uint16_t>(bar.Cell(i, *bar.Value)));
}

const TBar GameSpeedBar{"GameSpeedImage", 5, SpeedBarCell, &GameSpeed};
const TBar ScrollSpeedBar{"ScrollSpeedImage", 5, SpeedBarCell, &ScrollSpeed};
const TBar MusicVolumeBar{"MusicVolumeImage", 5, VolumeBarCell, &MusicVolume};
const TBar SoundVolumeBar{"SoundVolumeImage", 5, VolumeBarCell, &SoundVolume};
const TBar DetailBar{"GfxDetailImage", 3, DetailBarCell, &DetailLevel};

// Every press on a bar: its click, the new value shown and kept. The pointer is
// still on the bar, so the status line names the new value at once.
void Changed(const TBar& bar) {
  Show(bar);
  SetHoverText(OptionsBarHoverText(bar.Prefix));
  SaveSettings();
}

// A table's entry for a value kept in its range (a hand-edited QEN.INI can hold any).
template <size_t N>
std::string Named(const std::array<std::string_view, N>& names, int32_t value) {
  // Clamped while still signed: a negative value cast to size_t first would become a huge index.
  // With three names, 7 reads entry 2 and -1 reads entry 0.
  return std::string(names[static_cast<size_t>(std::clamp<int32_t>(value, 0, int32_t(N) - 1))]);
}

}  // namespace

// Speed 3 gives the five images cells 5, 6, 7, 3, 4.
int32_t SpeedBarCell(int32_t image, int32_t speed) { return speed > image ? image + 5 : image; }

int32_t VolumeBarCell(int32_t image, int32_t volume) {
  // Each image covers two volume steps and half is the first of them. Volume 5 gives cells 10, 11,
  // 7, 3, 4: the third image, with half = 5, is just half reached.
  const int32_t half = 2 * image + 1;
  return image + (volume >= half ? 5 : 0) + (volume > half ? 5 : 0);
}

int32_t DetailBarCell(int32_t image, int32_t level) { return level == image ? image + 3 : image; }

int32_t VolumeStep(bool rightButton, int32_t volume, int32_t tag) {
  // From volume 5, tag 8 gives 6 and tag 4 gives 4; min stops the step at the tag, so pressing the
  // image already reached changes nothing.
  if (!rightButton) return tag >= volume ? std::min(volume + 1, tag) : volume - 1;
  // Left presses come to rest on even tags, 2 at the lowest, so 1 and 0 are reached from there by
  // right presses.
  if (tag == 2 && volume >= 1) return std::max(volume - 1, 0);
  return volume;
}

void ShowGameSpeedBar() { Show(GameSpeedBar); }
void ShowScrollSpeedBar() { Show(ScrollSpeedBar); }
void ShowMusicVolumeBar() { Show(MusicVolumeBar); }
void ShowSoundVolumeBar() { Show(SoundVolumeBar); }
void ShowDetailBar() { Show(DetailBar); }

void ChooseGameSpeed(int32_t speed) {
  ChosenGameSpeed = speed;
  NetSetGameSpeed(speed);
}

void ClickGameSpeed(int32_t tag) {
  SoundOutcalls.PlaySoundEffect(SoundBar);
  // A client's bar shows the new speed when the host's answer comes.
  ChooseGameSpeed(std::clamp(tag, 1, 5));
  Changed(GameSpeedBar);
}

void ClickScrollSpeed(int32_t tag) {
  SoundOutcalls.PlaySoundEffect(SoundBar);
  ScrollSpeed = std::clamp(tag, 1, 5);
  Changed(ScrollSpeedBar);
}

void ClickMusicVolume(bool rightButton, int32_t tag) {
  SoundOutcalls.PlaySoundEffect(SoundBar);
  // The outer clamp also catches a setting that was out of range before: 15 steps to 14 and ends
  // at 10.
  MusicVolume = std::clamp(VolumeStep(rightButton, MusicVolume, tag), 0, 10);
  Changed(MusicVolumeBar);
}

void ClickSoundVolume(bool rightButton, int32_t tag) {
  SoundOutcalls.PlaySoundEffect(SoundBar);
  SoundVolume = std::clamp(VolumeStep(rightButton, SoundVolume, tag), 0, 10);
  Changed(SoundVolumeBar);
}

void ClickDetail(int32_t tag) {
  SoundOutcalls.PlaySoundEffect(SoundBar);
  DetailLevel = std::clamp(tag, 0, 2);
  Changed(DetailBar);
}

// Matches by prefix, so a bar's bare prefix, as Changed passes it, and a full image name such as
// GameSpeedImage3 give the same text.
std::string OptionsBarHoverText(std::string_view control) {
  if (control.starts_with("GameSpeedImage")) return Named(GameSpeedNames, GameSpeed);
  if (control.starts_with("ScrollSpeedImage")) return Named(ScrollSpeedNames, ScrollSpeed);
  if (control.starts_with("MusicVolumeImage")) return Named(SpeechVolumeNames, MusicVolume);
  if (control.starts_with("SoundVolumeImage")) return Named(EffectVolumeNames, SoundVolume);
  if (control.starts_with("GfxDetailImage")) return Named(DetailLevelNames, DetailLevel);
  return {};
}

bool IsOptionsBarHoverText(std::string_view text) {
  for (const TBar* bar : {&GameSpeedBar, &ScrollSpeedBar, &MusicVolumeBar, &SoundVolumeBar, &DetailBar})
    if (text == OptionsBarHoverText(bar->Prefix)) return true;
  return false;
}
