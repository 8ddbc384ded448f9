// The write count that lets the presentation pass over a picture nobody changed:
// every way of writing pixels moves it, reading them does not, and a surface open
// to writes counts as changing.
#include <functional>

#include "DDrawFixture.h"

namespace platform_test {
namespace {

TEST_F(DDrawTest, EveryWriteMovesTheWriteCountAndNothingElseDoes) {
  IDirectDrawSurface* s = Make(4, 4);
  IDirectDrawSurface* source = Make(4, 4);
  IDirectDrawSurface* other = Make(4, 4);
  DDBLTFX fill{};
  fill.dwFillColor = 7;
  const struct {
    const char* Name;
    std::function<void()> Do;
    bool Writes;
  } cases[] = {
      {"a read", [&] { (void)Read(s); }, false},
      {"a description", [&] { DDSURFACEDESC d; s->GetSurfaceDesc(&d); }, false},
      {"a copy from it", [&] { other->BltFast(0, 0, s, nullptr, 0); }, false},
      {"a lock and unlock", [&] { Write(s, std::vector<uint16_t>(16, 3)); }, true},
      {"a fast copy", [&] { s->BltFast(0, 0, source, nullptr, 0); }, true},
      {"a copy", [&] { s->Blt(nullptr, source, nullptr, 0, nullptr); }, true},
      {"a fill", [&] { s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fill); }, true},
      {"a device context given back",
       [&] {
         HDC dc = nullptr;
         ASSERT_EQ(s->GetDC(&dc), DD_OK);
         s->ReleaseDC(dc);
       },
       true},
  };
  for (const auto& c : cases) {
    const uint64_t before = s->Writes();
    c.Do();
    EXPECT_EQ(s->Writes() != before, c.Writes) << c.Name;
  }
  // Locked, anything may change at any moment.
  DDSURFACEDESC d;
  ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_NE(s->Writes(), s->Writes());
  s->Unlock(d.lpSurface);
  // Surfaces made one after another never share a count.
  EXPECT_NE(Make(4, 4)->Writes(), Make(4, 4)->Writes());
}

}  // namespace
}  // namespace platform_test
