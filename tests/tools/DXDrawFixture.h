#pragma once
// A display component initialised headless in a window at 800 x 600.
#include <gtest/gtest.h>

#include "graphics/dx/DXDrawsComponent.h"
#include "platform/DDraw.h"

class TPlainForm : public platform::WndProcHost {
 protected:
  void WndProc(platform::TMessage&) override {}
};

class DXDrawFixture : public ::testing::Test {
 protected:
  DXDrawFixture() {
    platform::SetVideoMemoryBudget(64u << 20);
    Draw.SetParent(&form_);
    Draw.SetBounds(0, 0, 800, 600);
    Draw.Display().SetWidth(800);
    Draw.Display().SetHeight(600);
    Draw.Display().SetBitCount(16);
  }
  TPlainForm form_;  // made before and freed after the component hooked into it
  TDXDraw Draw;
};
