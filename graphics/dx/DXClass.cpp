/*
 * Supports DirectX use with run-time entry-point lookup, result-code checking, window message
 * hooks and collection items that remember their own index. A looked-up library stays loaded in a
 * shared list, so later lookups reuse its module. Forms and subclass objects work alike: each
 * saves a window's current procedure, installs its own and puts the saved one back at the end.
 * Live forms share a count that decides the application window's tool-window style.
 */
#include "graphics/dx/DXClass.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/dx/DXConsts.h"
#include "platform/Format.h"

// ---- Library loading -------------------------------------------------------------------

namespace {

// Lower-case library name and its module, in load order; every module is freed
// when the program ends.
class LibraryCacheList {
 public:
  ~LibraryCacheList() {
    for (auto& entry : entries) platform::FreeLibrary(entry.second);
  }
  std::vector<std::pair<std::string, platform::HMODULE>> entries;
};

LibraryCacheList*& LibraryCache() {
  static LibraryCacheList* cache = nullptr;
  return cache;
}

std::string AnsiLower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Finds the module by lower-case name, so "DDraw.dll" and "ddraw.dll" share one entry. A failed
// load throws before anything is added, so the next call tries again; a missing entry point also
// throws, but leaves its library loaded and listed.
platform::FARPROC GetLibraryProc(const std::string& libraryName, const std::string& procName) {
  static std::unique_ptr<LibraryCacheList> owner;
  if (!LibraryCache()) {
    owner = std::make_unique<LibraryCacheList>();
    LibraryCache() = owner.get();
  }
  auto& entries = LibraryCache()->entries;
  const std::string key = AnsiLower(libraryName);
  auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
  platform::HMODULE module = nullptr;
  if (it != entries.end()) {
    module = it->second;
  } else {
    module = platform::LoadLibrary(libraryName);
    if (!module) throw Exception(platform::Format(MsgNotLoaded, libraryName));
    entries.emplace_back(key, module);
  }
  platform::FARPROC proc = platform::GetProcAddress(module, procName);
  // The entry point is named beside its library so that the message says what is missing.
  if (!proc) throw Exception(platform::Format(MsgNotLoaded, libraryName + " (" + procName + ")"));
  return proc;
}

// Gives the lower-case keys in load order, or an empty list before the first lookup, without
// creating the cache.
std::vector<std::string> LibraryCacheNames() {
  std::vector<std::string> names;
  if (LibraryCache())
    for (const auto& e : LibraryCache()->entries) names.push_back(e.first);
  return names;
}

// ---- TDirectX --------------------------------------------------------------------------

void TDirectX::SetResultCode(int32_t value) {
  // Stored before the check, so the new code is already in place if Check throws. Positive codes
  // go through Check too; just zero skips it.
  resultCode_ = value;
  if (value != 0) Check();
}

// ---- Window styles and TDXForm -----------------------------------------------------------

namespace {

struct AppWindow : platform::WndProcHost {
  uint32_t exStyle = 0;
};

AppWindow& TheApplicationWindow() {
  static AppWindow w;
  return w;
}

int32_t& LiveCount() {
  static int32_t count = 0;
  return count;
}

}  // namespace

platform::WndProcHost* ApplicationWindow() { return &TheApplicationWindow(); }

uint32_t GetWindowLong(const platform::WndProcHost* window, int32_t index) {
  if (index != GWL_EXSTYLE || !window) return 0;
  if (window == &TheApplicationWindow()) return TheApplicationWindow().exStyle;
  if (auto form = dynamic_cast<const TDXForm*>(window)) return form->exStyle_;
  return 0;
}

// Returns the previous style, or 0 for another index or a null window.
uint32_t SetWindowLong(platform::WndProcHost* window, int32_t index, uint32_t value) {
  const uint32_t old = GetWindowLong(window, index);
  if (index != GWL_EXSTYLE || !window) return 0;
  if (window == &TheApplicationWindow())
    TheApplicationWindow().exStyle = value;
  else if (auto form = dynamic_cast<TDXForm*>(window))
    form->exStyle_ = value;
  return old;
}

TDXForm::TDXForm() {
  ++LiveCount();
  platform::WndProcHost* app = ApplicationWindow();
  // Repeated for each new form, harmlessly, since setting the bit twice changes nothing.
  SetWindowLong(app, GWL_EXSTYLE, GetWindowLong(app, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  TCreateParams params;
  // The qualified call runs this class's version, so a derived form's additions do not reach
  // exStyle_ here.
  TDXForm::CreateParams(params);
  exStyle_ = params.ExStyle;
}

TDXForm::~TDXForm() {
  DetachWindow();
  // With two forms alive, destroying one takes the count to 1 and keeps the style; destroying the
  // second reaches 0 and clears it.
  if (--LiveCount() == 0) {
    platform::WndProcHost* app = ApplicationWindow();
    SetWindowLong(app, GWL_EXSTYLE, GetWindowLong(app, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW);
  }
}

void TDXForm::AttachWindow(platform::WndProcHost* window) {
  // Detaching first matters when the same window is attached again: otherwise windowProc_ would
  // hold this form's own hook, and DefaultHandler would call back into Dispatch without end.
  DetachWindow();
  if (!window) return;
  window_ = window;
  windowProc_ = window->GetWindowProc();
  window->SetWindowProc([this](platform::TMessage& m) { Dispatch(m); });
}

// Restoring replaces whatever procedure is current, so a hook laid over this one must be removed
// first.
void TDXForm::DetachWindow() {
  if (!window_) return;
  window_->SetWindowProc(windowProc_);
  window_ = nullptr;
  windowProc_ = nullptr;
}

void TDXForm::DefaultHandler(platform::TMessage& m) {
  if (windowProc_)
    windowProc_(m);
  else
    m.Result = 0;
}

int32_t TDXForm::LiveDXFormCount() { return LiveCount(); }

void TDXForm::CreateParams(TCreateParams& params) { params.ExStyle |= WS_EX_APPWINDOW; }

void TDXForm::WndProc(platform::TMessage& m) {
  // The low four bits of WParam are reserved by the system, so they are masked off: 0xF023 still
  // matches SC_MINIMIZE, 0xF020. Default handling runs before the state changes and OnMinimize is
  // called.
  if (m.Msg == platform::WM_SYSCOMMAND && (m.WParam & 0xFFF0) == platform::SC_MINIMIZE) {
    DefaultHandler(m);
    WindowState = TWindowState::wsMinimized;
    if (OnMinimize) OnMinimize();
    return;
  }
  DefaultHandler(m);
}

// ---- TControlSubClass --------------------------------------------------------------------

TControlSubClass::TControlSubClass(platform::WndProcHost* control, THookProc hook)
    : control_(control), defaultProc_(control->GetWindowProc()), hook_(std::move(hook)) {
  // The hook receives the saved procedure and decides whether to call it. The control must outlive
  // this object, whose destructor writes to it.
  control_->SetWindowProc([this](platform::TMessage& m) { hook_(m, defaultProc_); });
}

TControlSubClass::~TControlSubClass() { control_->SetWindowProc(defaultProc_); }

// ---- THashCollection ---------------------------------------------------------------------

THashCollectionItem::THashCollectionItem(TCollection* collection) : TCollectionItem(collection) {
  index_ = TCollectionItem::GetIndex();
}

// Runs while the item still holds its place, hence the start at index_ + 1. Deleting item 1 of
// four turns the cached indexes 2 and 3 into 1 and 2.
THashCollectionItem::~THashCollectionItem() {
  if (TCollection* c = Collection())
    for (int32_t i = index_ + 1; i < c->Count(); ++i)
      if (auto item = dynamic_cast<THashCollectionItem*>(c->Items(i))) --item->index_;
}

void THashCollectionItem::SetName(const std::string& value) {
  if (value != name_) name_ = value;
}

void THashCollectionItem::Assign(const TCollectionItem& source) {
  if (auto s = dynamic_cast<const THashCollectionItem*>(&source))
    SetName(s->Name());
  else
    TCollectionItem::Assign(source);
}

std::string THashCollectionItem::GetDisplayName() const {
  return name_.empty() ? TCollectionItem::GetDisplayName() : name_;
}

// The base class moves the item first, then the cached indexes are rewritten from the actual
// positions.
void THashCollectionItem::SetIndex(int32_t value) {
  if (index_ == value) return;
  TCollectionItem::SetIndex(value);
  // Every item between the old and the new place moved as well: refresh all of them.
  if (TCollection* c = Collection())
    for (int32_t i = 0; i < c->Count(); ++i)
      if (auto item = dynamic_cast<THashCollectionItem*>(c->Items(i))) item->index_ = i;
}
