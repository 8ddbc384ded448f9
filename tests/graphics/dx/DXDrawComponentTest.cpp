/*
 * Runs a drawing component and its display object against the platform layer and checks what an
 * owner can observe: the order of callbacks, the colours on the screen and the video memory in
 * use. The fixture puts the component on a form, offers a short list of display modes and logs
 * each callback name, so a test picks options, calls Initialize, draws into the back surface,
 * calls Flip and compares the log or the screen. Finalize ends the cycle and has to give the video
 * memory back. A few tests replace a logging callback to act from inside the component's own
 * sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/dx/DXDrawsComponent.h"
#include "platform/Messages.h"
#include "platform/Present.h"
#include "platform/Window.h"

using namespace platform;

namespace {

// A form that records the messages it handles itself.
class TestForm : public WndProcHost {
 public:
  std::vector<uint32_t> Handled;
  std::function<void()> OnClose;

 protected:
  // The message is recorded before OnClose runs, and nothing is handed on to the base class, so
  // Handled shows just what the component let through to the form.
  void WndProc(TMessage& m) override {
    Handled.push_back(m.Msg);
    if (m.Msg == WM_CLOSE && OnClose) OnClose();
  }
};

// Answers the question whether the form is active from a plain flag, so a test can switch activity
// between two flips without a real window.
class InactiveSite : public TDXDrawSite {
 public:
  bool Active = true;
  bool FormActive() override { return Active; }
};

// Holds neither doFullScreen nor doFlip; FullScreen(true) adds both to a copy.
const TDXDrawOptions GameOptions{doAllowReboot, doAllowPalette256, doCenter, doHardware, doRGB, doMono, doDither};

class DXDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVideoMemoryBudget(64u << 20);
    SetOfferedDisplayModes({{640, 480, 16}, {800, 600, 16}, {1024, 768, 16}});
    draw.SetParent(&form);
    // The height differs from the display's 600 on purpose: a back surface 606 high was sized from
    // the bounds, one 600 high from the display mode.
    draw.SetBounds(0, 0, 800, 606);
    draw.Display().SetWidth(800);
    draw.Display().SetHeight(600);
    draw.Display().SetBitCount(16);
    // With all three fixed, a mode has to match exactly; the failure test relies on this to get an
    // error instead of a substitute mode.
    draw.Display().FixedBitCount = draw.Display().FixedRatio = draw.Display().FixedSize = true;
    // Builds one handler per callback. Only the pointer to the name is captured, which is enough
    // because the names are string literals.
    auto log = [this](const char* name) { return [this, name](TCustomDXDraw*) { events.push_back(name); }; };
    draw.OnInitializing = log("Initializing");
    draw.OnInitialize = log("Initialize");
    draw.OnInitializeSurface = log("InitializeSurface");
    draw.OnRestoreSurface = log("RestoreSurface");
    draw.OnFinalizeSurface = log("FinalizeSurface");
    draw.OnFinalize = log("Finalize");
  }

  // SetOptions receives a complete set, so FullScreen(false) also removes whatever an earlier call
  // added.
  void FullScreen(bool on) {
    TDXDrawOptions o = GameOptions;
    if (on) o.Include(doFullScreen).Include(doFlip);
    draw.SetOptions(o);
  }

  // Video memory still taken by surfaces (none once everything is freed).
  static uint32_t VideoMemoryInUse() {
    // A separate DirectDraw object reads the totals, so the figure can still be taken after the
    // component has freed its own.
    TDirectDraw probe(nullptr);
    return probe.DriverCaps.dwVidMemTotal - probe.DriverCaps.dwVidMemFree;
  }

  std::vector<std::string> events;  // outlives the component, whose end still reports
  // Members are destroyed in reverse order, so the form, which is the component's parent, outlives
  // the component.
  TestForm form;
  TDXDraw draw;
};

// The active set is worked out from the requested one without any Initialize, while Options()
// keeps returning the request unchanged.
TEST(DXDrawOptions, ActiveOptionsFollowTheRules) {
  struct Case {
    const char* Name;
    TDXDrawOptions Options;
    TDXDrawOptions Active;
  };
  // Some options count only together with others. In the windowed case doAllowReboot and
  // doAllowPalette256 drop out for lack of doFullScreen, and doRGB drops out for lack of do3D,
  // which leaves doCenter alone. In the system memory case doFlip goes although doFullScreen is
  // there.
  const Case cases[] = {
      {"full screen", GameOptions | TDXDrawOptions{doFullScreen, doFlip},
       TDXDrawOptions{doFullScreen, doAllowReboot, doAllowPalette256, doCenter, doFlip}},
      {"windowed", GameOptions, TDXDrawOptions{doCenter}},
      {"system memory drops flipping", TDXDrawOptions{doFullScreen, doFlip, doSystemMemory},
       TDXDrawOptions{doFullScreen, doSystemMemory}},
      {"3D keeps its options but hardware", TDXDrawOptions{do3D, doHardware, doZBuffer, doRGB},
       TDXDrawOptions{do3D, doZBuffer, doRGB}},
      {"defaults",
       TDXDrawOptions{doAllowReboot, doWaitVBlank, doCenter, doHardware, doRetainedMode, doSelectDriver, doRGB, doMono,
                      doDither},
       TDXDrawOptions{doWaitVBlank, doCenter}},
  };
  for (const Case& c : cases) {
    TDXDraw d;
    d.SetOptions(c.Options);
    EXPECT_EQ(d.ActiveOptions(), c.Active) << c.Name;
    EXPECT_EQ(d.Options(), c.Options) << c.Name;
  }
}

TEST_F(DXDrawTest, WindowedLifeCycle) {
  FullScreen(false);
  draw.Initialize();
  EXPECT_EQ(events, (std::vector<std::string>{"Initializing", "Initialize", "InitializeSurface", "RestoreSurface"}));
  ASSERT_TRUE(draw.Initialized());
  EXPECT_NE(dynamic_cast<TDXDrawDriverBlt*>(draw.Driver()), nullptr);
  EXPECT_EQ(draw.ActiveOptions(), TDXDrawOptions{doCenter});
  EXPECT_EQ(draw.Surface()->Width(), 800);
  EXPECT_EQ(draw.Surface()->Height(), 606);
  EXPECT_TRUE(draw.Primary()->HasClipper());

  // The surface is 606 rows high and the screen 600, so the whole screen is covered and both
  // corner probes must show the fill.
  draw.Surface()->Fill(0x1234);
  draw.Flip();
  std::vector<uint16_t> screen = ReadScreen();
  ASSERT_EQ(screen.size(), 800u * 600u);
  EXPECT_EQ(screen[0], 0x1234);
  // The screen is read row by row, one value per pixel: 599 * 800 + 799 = 479999 is the last of
  // 480000.
  EXPECT_EQ(screen[599 * 800 + 799], 0x1234);

  events.clear();
  draw.Finalize();
  // A second call must do nothing: the log below holds each closing callback once.
  draw.Finalize();
  EXPECT_EQ(events, (std::vector<std::string>{"FinalizeSurface", "Finalize"}));
  EXPECT_FALSE(draw.Initialized());
  EXPECT_EQ(draw.DDraw(), nullptr);
  EXPECT_EQ(VideoMemoryInUse(), 0u);
  EXPECT_EQ(draw.SurfaceWidth(), 800);  // kept for the next initialisation
}

TEST_F(DXDrawTest, WindowedBackSurfaceIsCentred) {
  FullScreen(false);
  // Otherwise the back surface would follow the component's bounds and the 400 x 300 set below
  // would not last.
  draw.SetAutoSize(false);
  draw.SetBounds(0, 0, 800, 600);
  draw.SetSurfaceWidth(400);
  draw.SetSurfaceHeight(300);
  draw.Initialize();
  ASSERT_EQ(draw.Surface()->Width(), 400);
  // Gives the border a known colour, since the flip is expected to leave the area around the
  // picture alone.
  draw.Primary()->Fill(0);
  draw.Surface()->Fill(0x0F0F);
  draw.Flip();
  std::vector<uint16_t> screen = ReadScreen();
  // The margins are (800 - 400) / 2 = 200 and (600 - 300) / 2 = 150, so the picture covers columns
  // 200 to 599 and rows 150 to 449. The first two probes are its opposite corners; the other two
  // lie one pixel above it and one pixel to its right.
  EXPECT_EQ(screen[150 * 800 + 200], 0x0F0F);
  EXPECT_EQ(screen[449 * 800 + 599], 0x0F0F);
  EXPECT_EQ(screen[149 * 800 + 200], 0);
  EXPECT_EQ(screen[150 * 800 + 600], 0);
}

TEST_F(DXDrawTest, FullScreenFlipsOnlyWhileTheFormIsActive) {
  FullScreen(true);
  InactiveSite site;
  draw.SetSite(&site);
  draw.Initialize();
  EXPECT_NE(dynamic_cast<TDXDrawDriverFlip*>(draw.Driver()), nullptr);
  EXPECT_EQ(draw.Surface()->Width(), 800);
  EXPECT_EQ(draw.Surface()->Height(), 600);
  EXPECT_EQ(draw.Display().Width(), 800);
  draw.Surface()->Fill(0x7777);
  // The refused flip must not lose the drawing: the same back surface, not filled again, appears
  // with the first flip after the form is active.
  site.Active = false;
  draw.Flip();
  EXPECT_EQ(ReadScreen()[0], 0);
  site.Active = true;
  draw.Flip();
  EXPECT_EQ(ReadScreen()[0], 0x7777);
  draw.Finalize();
  EXPECT_EQ(VideoMemoryInUse(), 0u);
}

TEST_F(DXDrawTest, FailuresLeaveTheComponentFinalised) {
  // Has no parent, so there is no form to find and Initialize must throw.
  TDXDraw orphan;
  try {
    orphan.Initialize();
    FAIL();
  } catch (const EDXDrawError& e) {
    EXPECT_STREQ(e.what(), "Form not found");
  }
  EXPECT_FALSE(orphan.Initialized());

  FullScreen(true);
  // This mode is not among those offered in SetUp, and the fixed flags rule out a substitute.
  draw.Display().SetWidth(1280);
  draw.Display().SetHeight(1024);
  draw.Display().SetBitCount(32);
  try {
    draw.Initialize();
    FAIL();
  } catch (const EDXDrawError& e) {
    EXPECT_STREQ(e.what(), "Display mode cannot be changed (1280x1024 32bit)");
  }
  EXPECT_FALSE(draw.Initialized());
  EXPECT_EQ(draw.DDraw(), nullptr);
  EXPECT_EQ(VideoMemoryInUse(), 0u);
  // The attempt ends before Initialize is reported, so no closing callback follows either.
  EXPECT_EQ(events, (std::vector<std::string>{"Initializing"}));

  // The 3D option: there is no 3D device.
  events.clear();
  // Back to an offered mode, so that do3D is the only thing left to fail.
  draw.Display().SetWidth(800);
  draw.Display().SetHeight(600);
  draw.Display().SetBitCount(16);
  draw.SetOptions(GameOptions | TDXDrawOptions{doFullScreen, doFlip, do3D});
  try {
    draw.Initialize();
    FAIL();
  } catch (const EDXDrawError& e) {
    EXPECT_STREQ(e.what(), "3D device not found");
  }
  EXPECT_FALSE(draw.Initialized());
  EXPECT_EQ(VideoMemoryInUse(), 0u);
}

TEST_F(DXDrawTest, LostSurfacesAreRestoredBeforeTheNextFlip) {
  FullScreen(true);
  draw.Initialize();
  events.clear();
  LoseAllSurfaces();
  EXPECT_EQ(draw.Primary()->SurfaceInterface()->IsLost(), DDERR_SURFACELOST);
  // Replaces the logging handler, so it has to add its own entry to the log.
  draw.OnRestoreSurface = [this](TCustomDXDraw* d) {
    events.push_back("RestoreSurface");
    d->Surface()->Fill(0x3333);  // the owner redraws
  };
  // One call does both jobs: it restores the surfaces, lets the owner redraw, and then shows the
  // new picture rather than an empty one.
  draw.Flip();
  EXPECT_EQ(events, (std::vector<std::string>{"RestoreSurface"}));
  EXPECT_EQ(draw.Primary()->SurfaceInterface()->IsLost(), DD_OK);
  EXPECT_EQ(ReadScreen()[0], 0x3333);
  // Nothing is lost any more, so the log must not grow.
  draw.Flip();
  EXPECT_EQ(events.size(), 1u);
}

// Proc is static because the component takes a plain function and a data pointer; the pointer
// leads back to the object that collects the kinds.
struct Received {
  std::vector<int> Kinds;
  static void Proc(void* data, TCustomDXDraw*, TDXDrawNotifyType kind) {
    static_cast<Received*>(data)->Kinds.push_back(static_cast<int>(kind));
  }
};

// Compares the numeric values of TDXDrawNotifyType, so reordering that enumeration breaks these
// lists. A receiver that registers late is brought up to date at once: on an initialised component
// it gets 7, 2, 6, whereas one registered beforehand gets only 7.
TEST_F(DXDrawTest, NotificationReceivers) {
  Received early, late, during;
  draw.RegisterNotifyEvent(Received::Proc, &early);
  EXPECT_EQ(early.Kinds, (std::vector<int>{7}));
  draw.OnInitialize = [&](TCustomDXDraw* d) { d->RegisterNotifyEvent(Received::Proc, &during); };
  FullScreen(false);
  draw.Initialize();
  EXPECT_EQ(early.Kinds, (std::vector<int>{7, 1, 7, 2, 3, 6}));
  EXPECT_EQ(during.Kinds, (std::vector<int>{7, 2, 3, 6}));  // no 6 while held, then the real ones
  draw.RegisterNotifyEvent(Received::Proc, &late);
  EXPECT_EQ(late.Kinds, (std::vector<int>{7, 2, 6}));
  draw.UnRegisterNotifyEvent(Received::Proc, &late);
  EXPECT_EQ(late.Kinds, (std::vector<int>{7, 2, 6, 4}));
  early.Kinds.clear();
  draw.Finalize();
  EXPECT_EQ(early.Kinds, (std::vector<int>{5, 4}));
  // The receivers are locals and the component belongs to the fixture, so they must be
  // unregistered before they go out of scope.
  draw.UnRegisterNotifyEvent(Received::Proc, &early);
  draw.UnRegisterNotifyEvent(Received::Proc, &during);
}

// Once Initialize has returned, neither request shows: the fill has not reached the screen and the
// surface keeps the width 800 taken from the bounds, not 10.
TEST_F(DXDrawTest, RequestsFromInsideInitialiseWait) {
  FullScreen(false);
  draw.OnInitialize = [this](TCustomDXDraw* d) {
    d->Surface()->Fill(0x5555);
    d->Flip();  // busy: ignored
    d->SetSize(10, 10);
    events.push_back("Initialize");
  };
  draw.Initialize();
  EXPECT_EQ(ReadScreen()[0], 0);
  EXPECT_EQ(draw.SurfaceWidth(), 800);
}

TEST_F(DXDrawTest, LiveOptionsAndResizing) {
  FullScreen(false);
  draw.Initialize();
  // On an initialised component only part of the request takes effect: doStretch and doWaitVBlank
  // join at once, while doSystemMemory and doFullScreen stay out until Finalize.
  draw.SetOptions(GameOptions | TDXDrawOptions{doStretch, doWaitVBlank, doSystemMemory, doFullScreen});
  EXPECT_EQ(draw.ActiveOptions(), (TDXDrawOptions{doCenter, doStretch, doWaitVBlank}));

  events.clear();
  draw.SetBounds(0, 0, 640, 480);  // AutoSize: a new back surface
  EXPECT_EQ(draw.Surface()->Width(), 640);
  EXPECT_EQ(draw.SurfaceHeight(), 480);
  // Only the surface is replaced, so Initialize and Finalize are not reported.
  EXPECT_EQ(events, (std::vector<std::string>{"FinalizeSurface", "InitializeSurface"}));
  draw.Finalize();
  // With the component finalised the full request counts, and doFullScreen brings doAllowReboot
  // and doAllowPalette256 back with it.
  EXPECT_EQ(draw.ActiveOptions(), (TDXDrawOptions{doCenter, doStretch, doWaitVBlank, doSystemMemory, doFullScreen,
                                                  doAllowReboot, doAllowPalette256}));
}

TEST_F(DXDrawTest, FormMessagesDriveTheComponent) {
  FullScreen(false);
  form.OnClose = [this] {
    EXPECT_FALSE(draw.Initialized());  // finalised before the form's own handling
    events.push_back("form close");
  };
  WINDOWPOS pos;
  pos.flags = SWP_SHOWWINDOW;
  form.Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
  EXPECT_TRUE(draw.Initialized());
  // The component reacts to the message but does not swallow it.
  EXPECT_EQ(form.Handled, (std::vector<uint32_t>{WM_WINDOWPOSCHANGED}));
  events.clear();
  form.Perform(WM_CLOSE, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"FinalizeSurface", "Finalize", "form close"}));
  // Shown again: AutoInitialize only once.
  form.Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
  EXPECT_FALSE(draw.Initialized());
}

TEST_F(DXDrawTest, DisplayModeSearch) {
  TDirectDrawDisplay& d = draw.Display();
  try {
    d.SetBitCount(15);
    FAIL();
  } catch (const EDirectDrawError& e) {
    EXPECT_STREQ(e.what(), "It should be either of 8 or 16 or 24 or 32");
  }
  EXPECT_EQ(d.BitCount(), 16);
  // An impossible depth is refused with false here, whereas SetBitCount throws.
  EXPECT_FALSE(d.DynSetSize(800, 600, 12));  // no DirectDraw object needed to refuse

  FullScreen(false);
  draw.Initialize();
  struct Case {
    const char* Name;
    std::vector<DisplayMode> Offered;  // 800 x 600 x 16 is always added last when missing
    bool FixedSize, FixedBitCount, FixedRatio;
    int32_t W, H, B;
    bool Result;
    int32_t ResultW, ResultH, ResultB;
  };
  // A substitute must be at least as large as the request, and the smallest one wins whatever its
  // place in the list: 1000 x 750 takes 1280 x 960, not 1600 x 1200. With FixedRatio, 900 x 675 is
  // 4:3 and so takes 1024 x 768 over 1280 x 720. When the depth is free, 24 bits may serve a
  // request for 32, but 8 bits may not serve one for 16.
  const Case cases[] = {
      {"exact", {{640, 480, 16}}, true, true, true, 640, 480, 16, true, 640, 480, 16},
      {"fixed: no substitute", {{640, 480, 16}}, true, true, true, 1024, 768, 16, false, 0, 0, 0},
      {"larger mode, any depth",
       {{1024, 768, 32}, {640, 480, 8}},
       false,
       false,
       false,
       900,
       650,
       16,
       true,
       1024,
       768,
       32},
      {"the requested depth where the mode has it",
       {{1024, 768, 16}, {1024, 768, 32}},
       false,
       false,
       false,
       900,
       650,
       16,
       true,
       1024,
       768,
       16},
      {"ratio first", {{1280, 720, 16}, {1024, 768, 16}}, false, true, true, 900, 675, 16, true, 1024, 768, 16},
      {"not larger than the kept one",
       {{1600, 1200, 16}, {1280, 960, 16}, {1400, 1050, 16}},
       false,
       true,
       true,
       1000,
       750,
       16,
       true,
       1280,
       960,
       16},
      {"fixed depth refuses others", {{1024, 768, 32}}, false, true, false, 900, 650, 16, false, 0, 0, 0},
      {"deep modes serve deep requests", {{1024, 768, 24}}, false, false, false, 900, 650, 32, true, 1024, 768, 24},
      {"shallow modes do not", {{1024, 768, 8}}, false, false, false, 900, 650, 16, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetOfferedDisplayModes(c.Offered);
    // Drops the mode list already held, so the search works on the modes just offered.
    d.ClearModes();
    d.FixedSize = c.FixedSize;
    d.FixedBitCount = c.FixedBitCount;
    d.FixedRatio = c.FixedRatio;
    // Start values that match no case: a successful search has to change width and height, and a
    // failed one has to leave the width at 1.
    d.SetWidth(1);
    d.SetHeight(1);
    d.SetBitCount(8);
    EXPECT_EQ(d.DynSetSize(c.W, c.H, c.B), c.Result) << c.Name;
    if (c.Result) {
      EXPECT_EQ(d.Width(), c.ResultW) << c.Name;
      EXPECT_EQ(d.Height(), c.ResultH) << c.Name;
      EXPECT_EQ(d.BitCount(), c.ResultB) << c.Name;
    } else {
      EXPECT_EQ(d.Width(), 1) << c.Name;
    }
  }
  SetOfferedDisplayModes({{640, 480, 16}, {800, 600, 16}});
  d.ClearModes();
  // 800 x 600 x 16 is in the offer this time, so nothing is added and the count stays 2.
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(d.IndexOf(800, 600, 16), 1);
  EXPECT_EQ(d.IndexOf(800, 600, 32), -1);
  draw.Finalize();
}

}  // namespace
