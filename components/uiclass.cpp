/*
 * Holds settings-file properties, runs many timer entries on one periodic system timer, and sets
 * up the application object that owns both. The timer callback only posts WM_TIMER to the pool's
 * window, whose handler calls TimerMessage; from there a tick goes through Tick to Fire, which
 * calls the entry's event or client. Entries have to be added and enabled before SetActive(true),
 * since with none enabled no timer starts.
 */
#include "components/uiclass.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "components/uisysin.h"
#include "components/uiutils.h"
#include "platform/MmTimer.h"

namespace {

// A dot counts only after the last separator: "logs.old/run" has no extension, "logs/run.txt" has
// one.
bool HasExtension(const std::string& file) {
  const size_t slash = file.find_last_of("/\\");
  const size_t dot = file.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

}  // namespace

// --- TUiIniCtrl

void TUiIniCtrl::SetTarget(TUiIniTarget value) {
  if (value == target_) return;
  target_ = value;
  // itAuto shares flag 1 with itRegistry, so only Target() tells the two apart.
  targetFlag_ = value == itAuto ? 1 : static_cast<uint8_t>(value);
}

std::string TUiIniCtrl::GetUserName() const { return ::GetUserName(); }

void TUiIniCtrl::SetNetUser(bool value) {
  if (value == netUser_) return;
  netUser_ = value;
  if (value) User = GetUserName();
}

void TUiIniCtrl::SetAlphaCounter(bool value) {
  if (value == alphaCounter_) return;
  alphaCounter_ = value;
  // A limit of 40 drops to 26 here and stays there when the counter is switched off again.
  if (value && maxEntries_ > 26) maxEntries_ = 26;
}

bool TUiIniCtrl::SetMaxEntries(int32_t value) {
  if (value == maxEntries_) return true;
  if (alphaCounter_ && value > 26) return false;
  maxEntries_ = value;
  return true;
}

void TUiIniCtrl::SetIniFile(const std::string& value) {
  if (value == iniFile_) return;
  iniFile_ = (HasExtension(value) || value.empty()) ? value : value + ".INI";
}

// --- TUiTimerPool

TUiTimerPool::TUiTimerPool(TComponent* owner, uint16_t minInterval)
    : TComponent(owner), minInterval_(minInterval == 0 ? 1000 : minInterval) {}

TUiTimerPool::~TUiTimerPool() {
  SetActive(false);
  while (!entries_.empty()) entries_.pop_back();
  platform::DeallocateHWnd(window_);
}

bool TUiTimerPool::SetMinInterval(uint16_t value) {
  if (!(Loading() || Designing()) || value == 0) return false;
  // A running timer keeps its old period; the new value is read at the next SetActive(true).
  minInterval_ = value;
  return true;
}

TUiTimerEntry* TUiTimerPool::AddEntry(uint16_t id, int32_t interval, int32_t repeatCount, TObject* owner,
                                      TUiTimerClient* client, TNotifyEvent event) {
  if (interval < 1) return nullptr;
  auto entry = std::make_unique<TUiTimerEntry>();
  entry->Id = id;
  entry->Interval = interval;
  entry->RepeatCount = repeatCount;
  entry->Owner = owner;
  entry->Client = client;
  entry->Event = std::move(event);
  // The pool owns the entry through a pointer, so the address returned stays valid while the
  // vector grows. Owner and Client are bare pointers and must live as long as the entry may fire.
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

TUiTimerEntry* TUiTimerPool::Entry(int32_t index) const {
  if (index < 0 || index >= EntryCount()) return nullptr;
  return entries_[static_cast<size_t>(index)].get();
}

int32_t TUiTimerPool::EnabledCount() const {
  int32_t count = 0;
  for (const auto& entry : entries_) count += entry->Enabled != 0 ? 1 : 0;
  return count;
}

void TUiTimerPool::SetActive(bool on) {
  if (Designing()) return;
  if (window_ == 0 && on)
    window_ = platform::AllocateHWnd([this](const platform::TMsg& msg) {
      // A message still queued from a killed timer carries an old id, or finds timerId_ at 0, and
      // is not taken for a tick.
      if (msg.message != platform::WM_TIMER || msg.wParam != timerId_ || timerId_ == 0)
        return platform::DefWindowProc(msg);
      TimerMessage();
      return platform::LRESULT(0);
    });
  active_ = 0;
  if (timerId_ != 0) platform::timeKillEvent(timerId_);
  timerId_ = 0;
  if (!on || EnabledCount() == 0) return;
  const platform::MsgTarget window = window_;
  timerId_ = platform::timeSetEvent(
      minInterval_, minInterval_, [window](uint32_t id) { platform::PostMessage(window, platform::WM_TIMER, id, 0); },
      platform::TIME_PERIODIC);
  if (timerId_ == 0) throw std::runtime_error("Nicht genügend Timer verfügbar");
  // Starting at 1 makes an entry with Interval 5 fire on the fifth tick, after about 250 ms in a
  // 50 ms pool. A start at 0 would fire every enabled entry on the first tick.
  tickCount_ = 1;
  active_ = 1;
}

void TUiTimerPool::TimerMessage() {
  // An event that dispatches messages can bring the next WM_TIMER in here; that tick is dropped
  // and tickCount_ does not advance for it.
  if (busy_) return;
  busy_ = 1;
  try {
    Tick();
  } catch (const std::exception& e) {
    // Reported once per distinct message: a failing entry would report every tick.
    if (lastError_ != e.what()) std::fprintf(stderr, "Zavrana: timer: %s\n", e.what());
    lastError_ = e.what();
  }
  busy_ = 0;
}

void TUiTimerPool::Tick() {
  if (Paused) return;
  // By index: an entry's event may add entries.
  for (size_t i = 0; i < entries_.size(); ++i) {
    TUiTimerEntry& entry = *entries_[i];
    // An Interval set below 1 after the entry was added never fires (and never divides).
    if (entry.Enabled && entry.Interval > 0 && tickCount_ % entry.Interval == 0) Fire(entry);
  }
  tickCount_ = tickCount_ == INT32_MAX ? 0 : tickCount_ + 1;
}

void TUiTimerPool::Fire(TUiTimerEntry& entry) {
  // Counted before the call, so a client receives 1 on its first fire.
  entry.Count = entry.Count == INT32_MAX ? 0 : entry.Count + 1;
  if (entry.Event)
    entry.Event(entry.Owner);
  else if (entry.Client != nullptr && entry.Client->TimerClientEnabled())
    entry.Client->TimerClientEvent(entry.Owner, entry.Id, entry.Count);
  if (entry.RepeatCount > 0 && entry.Count == entry.RepeatCount) entry.Enabled = 0;
}

// --- TUiApplication

namespace {

std::string RunningProgramName() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "zavrana";
  const std::string path(buffer, static_cast<size_t>(n));
  return path.substr(path.find_last_of('/') + 1);
}

// A lock held for the life of the process tells later instances that one runs.
int TakeInstanceLock(const std::string& programName, bool& alreadyRunning) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = (runtime != nullptr && *runtime != '\0') ? runtime : "/tmp";
  const std::string path = folder + "/zavrana-" + std::to_string(::getuid()) + "-" + programName + ".lock";
  // Close-on-exec keeps a program started from this one from inheriting the descriptor and holding
  // the lock after this process ends.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // The kernel drops the lock when the descriptor closes, even after a crash, so a lock file left
  // on disk does not count as a running instance.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    alreadyRunning = true;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TUiApplication::TUiApplication(std::string programName)
    : TComponent(nullptr), programName_(programName.empty() ? RunningProgramName() : std::move(programName)) {
  IniCtrl = new TUiIniCtrl(nullptr);
  bool running = false;
  lockFd_ = TakeInstanceLock(programName_, running);
  AlreadyRunning = running ? 1 : 0;
  TimerPool = new TUiTimerPool(nullptr, 50);
  LogPrefix = ppProgram;
  // Reads programName_ and LogPrefix, so both have to be set by now.
  SetLogFile("");
}

TUiApplication::~TUiApplication() {
  delete IniCtrl;
  delete TimerPool;
  if (lockFd_ >= 0) ::close(lockFd_);
}

void TUiApplication::SetLogFile(const std::string& name) {
  std::string file;
  if (name.empty()) {
    const size_t dot = programName_.find_last_of('.');
    file = (dot == std::string::npos ? programName_ : programName_.substr(0, dot)) + ".LOG";
  } else {
    file = HasExtension(name) ? name : name + ".LOG";
  }
  if (LogPrefix == ppFixed) {
    logFile_ = file;
    return;
  }
  // Except with ppFixed, a folder in the name is dropped: "logs/run" becomes run.LOG in the prefix
  // folder.
  const size_t slash = file.find_last_of("/\\");
  logFile_ = PrefixFolder(LogPrefix, true) + (slash == std::string::npos ? file : file.substr(slash + 1));
}

TUiApplication& UiApplication() {
  static TUiApplication application;
  return application;
}
