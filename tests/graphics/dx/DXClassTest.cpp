/*
 * Tests the helpers around DirectX: message texts, exception classes, result codes, library
 * loading, forms, window hooks and indexed collections. Much of the care goes to state that
 * outlives a single object, such as the library cache, the application window's style and the
 * chain of window procedures. Forms and hooks change that state when they are created and undo it
 * when they are destroyed, so the order of destruction is part of what the tests check.
 */
#include "graphics/dx/DXClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/dx/DXConsts.h"
#include "platform/Format.h"

using platform::Format;

namespace {

TEST(DXConsts, MessagesReadExactly) {
  struct Case {
    std::string got, want;
  };
  const std::vector<Case> cases = {
      {Format(MsgNotMade, "IDirectDrawSurface"), "IDirectDrawSurface not made"},
      {MsgStreamNotOpen, "Stream not opend"},
      {MsgWaveStreamNotSet, "WaveStream not set"},
      {Format(MsgCannotMake, NounPrimarySurface), "Primary Surface cannot be made"},
      {Format(MsgCannotMake, NounClipper), "Clipper cannot be made"},
      {Format(MsgCannotMake, NounSurface), "Surface cannot be made"},
      {Format(MsgCannotMake, NounSoundBuffer), "Sound Buffer cannot be made"},
      {Format(MsgCannotMake, NounPrimaryBuffer), "Primary Buffer cannot be made"},
      {Format(MsgCannotInitialize, NounDirectDraw), "DirectDraw cannot be initialized"},
      {Format(MsgCannotInitialize, NounDirect3DRetained), "Direct3D RetainedMode cannot be initialized"},
      {Format(MsgCannotInitialize, NounDirectSound), "DirectSound cannot be initialized"},
      {Format(MsgCannotLock, NounSoundBuffer), "Sound Buffer cannot be locked"},
      {Format(MsgNotLoaded, "DSound.dll"), "DSound.dll not loaded"},
      {MsgFormNotFound, "Form not found"},
      {MsgNeedsVersion6, "Necessary since DirectX 6"},
      {Msg3DDeviceNotFound, "3D device not found"},
      {Format(MsgDisplayModeNotChanged, 800, 600, 16), "Display mode cannot be changed (800x600 16bit)"},
      {MsgBadDIB, "DIB is invalid"},
      {Format(MsgBadBitCount, 7), "Bitcount in invalid (7)"},
      {MsgBadPixelFormat, "PixelFormat in invalid"},
      {MsgBadWave, "Wave is invalid"},
      {MsgBadDisplayBitCount, "It should be either of 8 or 16 or 24 or 32"},
      {MsgBadWaveFormat, "Format is invalid"},
      {MsgStreamAlreadyOpen, "Stream has already been opened"},
  };
  // The comparison is exact, odd spellings included, so changing a constant means changing this
  // table too.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(DXClass, ExceptionTreeCarriesTheMessage) {
  try {
    throw EDirectDrawSurfaceError(Format(MsgNotMade, "IDirectDrawSurface4"));
  } catch (const EDirectXError& e) {
    EXPECT_STREQ(e.what(), "IDirectDrawSurface4 not made");
  }
  // EXPECT_THROW accepts derived classes, so these two lines check ancestry, not the exact type.
  EXPECT_THROW(throw EDirectSoundBufferError("x"), EDirectSoundError);
  EXPECT_THROW(throw EWaveStreamError("x"), Exception);
}

// Counts the calls of Check, so a test can see when SetResultCode runs it.
struct Counting : TDirectX {
  int checks = 0;
  void Check() override { ++checks; }
};

TEST(DXClass, ResultCodeRunsCheckOnlyOnFailure) {
  Counting d;
  d.SetResultCode(0);
  EXPECT_EQ(d.checks, 0);
  // The top bit is set, so the code is negative as an int32_t, which marks a failure.
  d.SetResultCode(int32_t(0x887601C2u));
  EXPECT_EQ(d.checks, 1);
  EXPECT_EQ(uint32_t(d.ResultCode()), 0x887601C2u);
  d.SetResultCode(0);
  // A success after the failure doesn't run Check again.
  EXPECT_EQ(d.checks, 1);
}

TEST(DXClass, LibraryIsLoadedOnceWhateverItsCase) {
  // Another test in the same run may have loaded the library already, so the later check is
  // relative: 0 must become 1, and a higher count must not move.
  const int before = platform::LibraryLoadCount("ddraw.dll");
  EXPECT_NE(GetLibraryProc("DDraw.dll", "DirectDrawCreate"), nullptr);
  EXPECT_NE(GetLibraryProc("ddraw.DLL", "DirectDrawEnumerateA"), nullptr);
  EXPECT_EQ(platform::LibraryLoadCount("ddraw.dll"), before == 0 ? 1 : before);
  const auto names = LibraryCacheNames();
  // The cache keeps names in lower case, so both spellings above end in one entry.
  EXPECT_EQ(std::count(names.begin(), names.end(), "ddraw.dll"), 1);
}

TEST(DXClass, MissingLibraryOrEntryPointIsNotLoaded) {
  try {
    // The library itself is missing: the message repeats the caller's spelling, and no cache entry
    // is left behind.
    GetLibraryProc("D3DRM.dll", "Direct3DRMCreate");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "D3DRM.dll not loaded");
  }
  const auto names = LibraryCacheNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "d3drm.dll"), 0);
  try {
    // Here the library loads but lacks the entry point, so the message adds that name in
    // parentheses.
    GetLibraryProc("DDraw.dll", "DirectDrawCreateEx");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "DDraw.dll (DirectDrawCreateEx) not loaded");
  }
}

TEST(DXClass, MaxAndMin) {
  // The comparison has to be signed; as an unsigned number, -3 would be the larger one.
  EXPECT_EQ(Max(-3, 2), 2);
  EXPECT_EQ(Min(-3, 2), -3);
}

TEST(DXClass, FormsMakeTheApplicationWindowAToolWindowWhileAnyLives) {
  auto app = ApplicationWindow();
  // Holds only while no form from an earlier test is still alive.
  EXPECT_EQ(GetWindowLong(app, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0u);
  auto a = std::make_unique<TDXForm>();
  auto b = std::make_unique<TDXForm>();
  EXPECT_EQ(TDXForm::LiveDXFormCount(), 2);
  EXPECT_EQ(a->ExStyle() & WS_EX_APPWINDOW, WS_EX_APPWINDOW);
  // One form is left, so the style must stay; it goes with the last one.
  a.reset();
  EXPECT_EQ(GetWindowLong(app, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
  b.reset();
  EXPECT_EQ(GetWindowLong(app, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0u);
  EXPECT_EQ(TDXForm::LiveDXFormCount(), 0);
}

TEST(DXClass, MinimiseCommandMinimisesTheForm) {
  TDXForm form;
  int minimised = 0;
  form.OnMinimize = [&] { ++minimised; };
  // Sent first to show that another system command neither minimises the form nor calls
  // OnMinimize.
  form.Perform(platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
  EXPECT_EQ(form.WindowState, TWindowState::wsNormal);
  form.Perform(platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
  EXPECT_EQ(form.WindowState, TWindowState::wsMinimized);
  EXPECT_EQ(minimised, 1);
}

// Notes the messages that reach the window's own procedure. The log belongs to the test and must
// outlive the recorder.
struct Recorder : platform::WndProcHost {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void WndProc(platform::TMessage& m) override { log->push_back("form " + std::to_string(m.Msg)); }
};

TEST(DXClass, HooksStackAndComeOffInReverse) {
  std::vector<std::string> log;
  Recorder form(&log);
  // A hook receives the message together with the next procedure in the chain, and passes it on by
  // calling `next`.
  auto first = std::make_unique<TControlSubClass>(&form, [&](platform::TMessage& m, const platform::TWndMethod& next) {
    log.push_back("first");
    next(m);
  });
  auto second = std::make_unique<TControlSubClass>(&form, [&](platform::TMessage& m, const platform::TWndMethod& next) {
    next(m);  // after the others
    log.push_back("second");
  });
  form.Perform(16, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "form 16", "second"}));
  log.clear();
  // Destroying the object takes its hook out of the chain. The newest goes first, so the chain is
  // undone in reverse order.
  second.reset();
  form.Perform(16, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "form 16"}));
  log.clear();
  first.reset();
  form.Perform(16, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"form 16"}));
}

TEST(DXClass, AnAttachedFormSeesTheWindowsMessagesBeforeTheWindow) {
  std::vector<std::string> log;
  Recorder window(&log);
  {
    TDXForm form;
    form.AttachWindow(&window);
    // Declared after the form, so at the end of the block the hook is destroyed first and the form
    // after it.
    TControlSubClass hook(&form, [&](platform::TMessage& m, const platform::TWndMethod& next) {
      log.push_back("hook");
      next(m);
    });
    window.Perform(16, 0, 0);
    // The message went to the window, yet the form's hook saw it first. "form 16" is the window's
    // own entry, since Recorder uses that word for itself.
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "form 16"}));
  }
  log.clear();
  window.Perform(16, 0, 0);  // the form is gone: the window has its own procedure again
  EXPECT_EQ(log, (std::vector<std::string>{"form 16"}));
}

TEST(DXClass, HashItemsKeepTheirIndexes) {
  THashCollection c;
  auto* a = new THashCollectionItem(&c);
  auto* b = new THashCollectionItem(&c);
  auto* d = new THashCollectionItem(&c);
  auto* e = new THashCollectionItem(&c);
  a->SetName("a");
  EXPECT_EQ(a->GetDisplayName(), "a");
  // An item without a name shows its class name instead.
  EXPECT_EQ(b->GetDisplayName(), "TCollectionItem");
  EXPECT_EQ(e->Index(), 3);
  // Deleting an item takes it out of the collection, and the ones behind it move down by one.
  delete a;
  EXPECT_EQ(b->Index(), 0);
  EXPECT_EQ(d->Index(), 1);
  EXPECT_EQ(e->Index(), 2);
  // Moving the last item to the front shifts everything between.
  e->SetIndex(0);
  // The order was b, d, e and is now e, b, d.
  EXPECT_EQ(e->Index(), 0);
  EXPECT_EQ(b->Index(), 1);
  EXPECT_EQ(d->Index(), 2);
  for (int32_t i = 0; i < c.Count(); ++i) EXPECT_EQ(c.Items(i)->Index(), i);
  // `e` has no name yet, so it is the second Assign, after SetName, that brings "moved" to `d`.
  d->Assign(*e);
  e->SetName("moved");
  d->Assign(*e);
  EXPECT_EQ(d->Name(), "moved");
}

}  // namespace
