#pragma once
// The main window shown on the screen over a test world, its input fed as SDL
// events through the platform's window.
#include <gtest/gtest.h>

#include <optional>

#include "components/ScreenFixture.h"
#include "fixtures/WorldFixture.h"
#include "shell/BuildMenu.h"
#include "shell/MainForm.h"
#include "shell/MapPanelInput.h"
#include "shell/MapSurfaceInput.h"
#include "shell/PanelBindings.h"
#include "shell/ShellState.h"
#include "world/PanelLinks.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetWorld();
    BindPanelLinks();
    CreateMainForm();
    Screen().ShowForm(MainForm);
    input_.emplace();
    StartingUp = 0;
    GameState.PlacementType = NoOwner;  // nothing chosen for placement
    ViewState.OriginX = ViewState.OriginY = ViewState.FineX = ViewState.FineY = 0;
    ResetMapPanelInput();
    ResetSurfaceInput();
    ResetBuildMenu();
  }
  void TearDown() override {
    input_.reset();
    Screen().HideForm(MainForm);
    FreeMainForm();
    PanelLinks = UnboundPanelLinks();
    ResetMapPanelInput();
    ResetSurfaceInput();
  }
  TWindowInput& Input() { return *input_; }
  // The control a mouse message at (x, y) reaches now: the one holding the mouse,
  // else the one under the point.
  static TControl* Reaches(int32_t x, int32_t y) {
    return Screen().Capture() != nullptr ? Screen().Capture() : Screen().ControlAt(platform::POINT{x, y});
  }
  void Press(int32_t x, int32_t y, bool right = false) {
    Input().Button(x, y, true, 1, right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
  }
  void Release(int32_t x, int32_t y, bool right = false) {
    Input().Button(x, y, false, 1, right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
  }
  void Click(int32_t x, int32_t y, bool right = false) {
    Input().Move(x, y);
    Press(x, y, right);
    Release(x, y, right);
  }

 private:
  std::optional<TWindowInput> input_;
};
