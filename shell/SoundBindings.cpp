/*
 * Hands the sound layer callbacks that read shell state when they are called, not when they are
 * bound, and publishes one shared sound component and the form's media player through globals; the
 * end of a track only raises a flag.
 */
#include "shell/SoundBindings.h"

#include "graphics/DSSTREAM.h"
#include "graphics/dx/DXSoundComponent.h"
#include "shell/MainForm.h"
#include "shell/MainLoop.h"
#include "shell/Settings.h"
#include "shell/Support.h"
#include "shell/WindowEvents.h"
#include "world/DataPaths.h"

TDXSound& MainDXSound() {
  // Created on the first call and kept until the program ends, so the pointer stored in
  // SoundComponent stays valid.
  static TDXSound sound;
  return sound;
}

void MPNotify() { TrackEnded = true; }

void AttachSoundDevices(TMainForm& form, platform::WndProcHost* window) {
  TDXSound& sound = MainDXSound();
  sound.AutoInitialize = false;
  sound.SetOptions({soGlobalFocus, soExclusive});
  sound.SetOwnerForm(window);
  sound.OnFinalize = [](TCustomDXSound*) { DXSoundFinalize(); };
  SoundComponent = &sound;
  MusicPlayer = form.MP;
  form.MP->OnNotify = [](TObject*) { MPNotify(); };
}

void BindSoundServices() {
  SoundShellOutcalls.ProgramFolder = [] {
    std::string folder = GetSoundPath("");
    return folder.substr(0, folder.size() - 6);  // without "SOUND\"
  };
  SoundShellOutcalls.SourceDrive = [] { return SourceDrive; };
  SoundShellOutcalls.SpeechOn = [] { return SpeechOn; };
  SoundShellOutcalls.PumpMessages = PumpMessages;
  SoundShellOutcalls.IdleWait = [] { MainLoopIdle(); };
}
