#pragma once
// The options page's bars: game and scroll speed (five cells each), music and
// sound volume (five cells of three states), detail (three cells). A press on a
// bar cell changes its setting, shows it and keeps it in QEN.INI; hovering a bar
// names the setting's present value on the status line.
#include <cstdint>
#include <string>
#include <string_view>

// Redraw one bar from its setting; without the window nothing is drawn.
void ShowGameSpeedBar();
void ShowScrollSpeedBar();
void ShowMusicVolumeBar();
void ShowSoundVolumeBar();
void ShowDetailBar();

// Cell of bar image i for a value.
int32_t SpeedBarCell(int32_t image, int32_t speed);    // images 0..4, speed 0..5
int32_t VolumeBarCell(int32_t image, int32_t volume);  // images 0..4, volume 0..10
int32_t DetailBarCell(int32_t image, int32_t level);   // images 0..2, level 0..2

// The volume after a press on the bar image whose Tag is `tag` (2, 4, .. 10): a
// left press moves one step toward the image, a right press on the first image
// lowers by one step; anything else leaves it.
int32_t VolumeStep(bool rightButton, int32_t volume, int32_t tag);

// The player's choice of game speed: kept as this player's own setting, and asked of
// the game, whose machines all change speed at the same step (the host decides).
void ChooseGameSpeed(int32_t speed);

// The bar presses, with the pressed image's Tag.
void ClickGameSpeed(int32_t tag);
void ClickScrollSpeed(int32_t tag);
void ClickMusicVolume(bool rightButton, int32_t tag);
void ClickSoundVolume(bool rightButton, int32_t tag);
void ClickDetail(int32_t tag);

// The status text of a bar image ("" for a control that is none); it tells the
// present value, not the one under the mouse.
std::string OptionsBarHoverText(std::string_view control);
// Whether `text` is what one of the bars names on the status line now.
bool IsOptionsBarHoverText(std::string_view text);
