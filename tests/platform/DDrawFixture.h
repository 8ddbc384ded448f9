/*
 * Gives each test a new DirectDraw object and keeps every surface that Make creates in a list.
 * TearDown releases those surfaces before the object that made them. Tests add surfaces they
 * obtain in other ways to the same list, one entry per reference they hold.
 */
#pragma once
// A DirectDraw object with helpers to make small surfaces and read their pixels.
#include <gtest/gtest.h>

#include <vector>

#include "platform/DDraw.h"

namespace platform_test {

using namespace platform;

class DDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The budget is not part of the object, so a test that shrinks it would otherwise starve the
    // next one.
    SetVideoMemoryBudget(64u << 20);
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK);
  }
  void TearDown() override {
    for (auto* s : made_) s->Release();
    dd_->Release();
  }

  IDirectDrawSurface* Make(uint32_t w, uint32_t h, uint32_t caps = DDSCAPS_OFFSCREENPLAIN) {
    DDSURFACEDESC d;
    d.dwSize = 108;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.ddsCaps.dwCaps = caps;
    d.dwWidth = w;
    d.dwHeight = h;
    IDirectDrawSurface* s = nullptr;
    EXPECT_EQ(dd_->CreateSurface(&d, &s, nullptr), DD_OK);
    if (s) made_.push_back(s);
    return s;
  }

  // Reads without a lock and takes rows as packed, width times height pixels in one run.
  static std::vector<uint16_t> Read(IDirectDrawSurface* s) {
    return std::vector<uint16_t>(s->Pixels(), s->Pixels() + s->Width() * s->Height());
  }

  // Writes the values row by row through a lock.
  static void Write(IDirectDrawSurface* s, const std::vector<uint16_t>& values) {
    DDSURFACEDESC d;
    ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    auto* p = static_cast<uint16_t*>(d.lpSurface);
    for (uint32_t y = 0; y < s->Height(); ++y)
      for (uint32_t x = 0; x < s->Width(); ++x) p[y * uint32_t(d.lPitch) / 2 + x] = values[y * s->Width() + x];
    ASSERT_EQ(s->Unlock(d.lpSurface), DD_OK);
  }

  IDirectDraw* dd_ = nullptr;
  std::vector<IDirectDrawSurface*> made_;
};

}  // namespace platform_test
