#include "shell/OptionsPage.h"

void ShowGameSpeedBar() {}
void ShowScrollSpeedBar() {}
void ShowMusicVolumeBar() {}
void ShowSoundVolumeBar() {}
void ShowDetailBar() {}
