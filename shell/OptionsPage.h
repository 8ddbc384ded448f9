#pragma once
// The options page's displays of the settings. Drawing them comes with the page;
// the settings call these whenever a value changes.
void ShowGameSpeedBar();
void ShowScrollSpeedBar();
void ShowMusicVolumeBar();
void ShowSoundVolumeBar();
void ShowDetailBar();
