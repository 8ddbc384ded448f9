/*
 * Keeps the handles of two cursor files in one static table and enters them in the screen's list
 * by name. Registration fills the table and release empties it. The functions that switch cursors
 * skip a main form or map surface that is null.
 */
#include "shell/GameCursors.h"

#include <cstdio>
#include <string>

#include "components/Forms.h"
#include "platform/CursorFile.h"
#include "platform/Paths.h"
#include "shell/MainForm.h"

namespace {

struct TGameCursor {
  const char* Name;
  platform::HCURSOR Handle;
};
TGameCursor GameCursors[] = {{"Normal", nullptr}, {"Angriff", nullptr}};

}  // namespace

void RegisterProgramCursors() {
  for (TGameCursor& c : GameCursors) {
    // A set handle means loaded, so a repeated call tries only cursors that failed or were
    // released.
    if (c.Handle != nullptr) continue;
    std::string error;
    c.Handle = platform::LoadCursorFromFile(platform::ProgramFolder() + "/CURSOR/" + c.Name + ".cur", &error);
    // Without its picture the game stays playable with the arrow.
    if (c.Handle == nullptr) std::fprintf(stderr, "Zavrana: Mauszeiger \"%s\": %s\n", c.Name, error.c_str());
    Screen().SetNamedCursor(c.Name, c.Handle);
  }
}

void LoadGameCursors() {
  RegisterProgramCursors();
  if (MainForm != nullptr && MainForm->DXDraw != nullptr) MainForm->DXDraw->Cursor = crNormal;
  Screen().RefreshCursor();
}

void SetGameCursor(TCursor cursor) {
  if (MainForm == nullptr) return;
  MainForm->Cursor = cursor;
  if (MainForm->DXDraw != nullptr) MainForm->DXDraw->Cursor = cursor;
  Screen().RefreshCursor();
}

void HideMapCursor() {
  if (MainForm == nullptr || MainForm->DXDraw == nullptr) return;
  // The form keeps its own cursor; only the map surface changes.
  MainForm->DXDraw->Cursor = crNone;
  Screen().RefreshCursor();
}

void ReleaseProgramCursors() {
  for (TGameCursor& c : GameCursors) {
    if (c.Handle == nullptr) continue;
    // The list drops the handle before it is destroyed.
    Screen().SetNamedCursor(c.Name, nullptr);
    platform::DestroyCursor(c.Handle);
    // Null lets a later registration load the file again.
    c.Handle = nullptr;
  }
}
