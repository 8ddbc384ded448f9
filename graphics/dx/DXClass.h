#pragma once
// The lowest layer of the DirectX component library: the base of every wrapper with
// its result code, the library's exception tree, loading system libraries by name,
// the form class of the game's windows, the stackable window-procedure hook, and a
// collection of named items that know their position.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Collection.h"
#include "platform/Exceptions.h"
#include "platform/Libraries.h"
#include "platform/WndProc.h"

// ---- Exceptions -----------------------------------------------------------------------
class EDirectXError : public Exception {
  using Exception::Exception;
};
class EDirectDrawError : public EDirectXError {
  using EDirectXError::EDirectXError;
};
class EDirectDrawPaletteError : public EDirectDrawError {
  using EDirectDrawError::EDirectDrawError;
};
class EDirectDrawClipperError : public EDirectDrawError {
  using EDirectDrawError::EDirectDrawError;
};
class EDirectDrawSurfaceError : public EDirectDrawError {
  using EDirectDrawError::EDirectDrawError;
};
class EDirectSoundError : public EDirectXError {
  using EDirectXError::EDirectXError;
};
class EDirectSoundBufferError : public EDirectSoundError {
  using EDirectSoundError::EDirectSoundError;
};
class EWaveStreamError : public Exception {
  using Exception::Exception;
};
class EAudioStreamError : public Exception {
  using Exception::Exception;
};
class EDXSoundError : public Exception {
  using Exception::Exception;
};

// ---- Helpers --------------------------------------------------------------------------
inline int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

// The entry point `procName` of the library `libraryName`, loaded once and kept until
// the program ends. Raises Exception "%s not loaded" when either is missing.
platform::FARPROC GetLibraryProc(const std::string& libraryName, const std::string& procName);
// The libraries loaded so far, as lower-case names in load order.
std::vector<std::string> LibraryCacheNames();

// ---- TDirectX -------------------------------------------------------------------------
class TDirectX {
 public:
  virtual ~TDirectX() = default;
  int32_t ResultCode() const { return resultCode_; }
  // Stores the result of a DirectX call; a failure (not 0) runs Check.
  void SetResultCode(int32_t value);
  virtual void Check() {}

 private:
  int32_t resultCode_ = 0;
};

// ---- TDXForm --------------------------------------------------------------------------
inline constexpr int32_t GWL_EXSTYLE = -20;
inline constexpr uint32_t WS_EX_TOOLWINDOW = 0x80, WS_EX_APPWINDOW = 0x40000;

struct TCreateParams {
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
};

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// The extended style of the hidden application window and of form windows.
uint32_t GetWindowLong(const platform::WndProcHost* window, int32_t index);
uint32_t SetWindowLong(platform::WndProcHost* window, int32_t index, uint32_t value);
// The program's hidden application window (the one the task bar would show).
platform::WndProcHost* ApplicationWindow();

// The form class of the game's windows: while any exists, the application window is
// a tool window and the forms stand in the task bar themselves.
class TDXForm : public platform::WndProcHost {
 public:
  TDXForm();
  ~TDXForm() override;

  static int32_t LiveDXFormCount();
  virtual void CreateParams(TCreateParams& params);
  // The style the form's window is made with (CreateParams applied).
  uint32_t ExStyle() const { return exStyle_; }
  TWindowState WindowState = TWindowState::wsNormal;
  // Called after a minimise command was handled.
  std::function<void()> OnMinimize;

  // Makes the form the program window's message handler: the window's messages run
  // through the form's hook chain, and what the form does not take itself goes on
  // to the window's own handling. Detach (or destruction) gives the window back.
  void AttachWindow(platform::WndProcHost* window);
  void DetachWindow();

 protected:
  void WndProc(platform::TMessage& m) override;
  // Handling of messages the form does not take itself: the window's, when attached.
  virtual void DefaultHandler(platform::TMessage& m);

 private:
  platform::WndProcHost* window_ = nullptr;
  platform::TWndMethod windowProc_;
  friend uint32_t GetWindowLong(const platform::WndProcHost*, int32_t);
  friend uint32_t SetWindowLong(platform::WndProcHost*, int32_t, uint32_t);
  uint32_t exStyle_ = 0;
};

// ---- TControlSubClass -----------------------------------------------------------------
// A hook on a control's window procedure. The hook gets every message and the saved
// procedure, and decides whether and when that runs. Hooks on one control must be
// destroyed in reverse order of creation.
class TControlSubClass {
 public:
  using THookProc = std::function<void(platform::TMessage& message, const platform::TWndMethod& defaultProc)>;
  TControlSubClass(platform::WndProcHost* control, THookProc hook);
  ~TControlSubClass();
  TControlSubClass(const TControlSubClass&) = delete;
  TControlSubClass& operator=(const TControlSubClass&) = delete;
  platform::WndProcHost* Control() const { return control_; }

 private:
  platform::WndProcHost* control_;
  platform::TWndMethod defaultProc_;
  THookProc hook_;
};

// ---- THashCollection ------------------------------------------------------------------
class THashCollectionItem : public TCollectionItem {
 public:
  explicit THashCollectionItem(TCollection* collection);
  ~THashCollectionItem() override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& value);
  int32_t Index() const { return index_; }
  void Assign(const TCollectionItem& source) override;
  std::string GetDisplayName() const override;
  void SetIndex(int32_t value) override;

 private:
  friend class THashCollection;
  int32_t index_ = -1;
  std::string name_;
};

class THashCollection : public TCollection {
 public:
  THashCollectionItem* Items(int32_t index) const {
    return static_cast<THashCollectionItem*>(TCollection::Items(index));
  }
};
