#pragma once
// Roots of the component library: change-notifying settings objects and
// components, the settings-file component, the timer pool and the one
// application object of every program.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/Classes.h"
#include "components/uiPathPrefix.h"
#include "platform/Messages.h"

// Change notification shared by settings objects and components: OnChange
// fires on every Change unless an update is open.
template <class Base>
class TUiChangeNotifying : public Base {
 public:
  using Base::Base;
  TNotifyEvent OnChange;
  uint8_t Updating = 0;

  virtual void Change() {
    if (Updating != 1 && OnChange) OnChange(this);
  }
  void DoChange() { Change(); }
  void BeginUpdate() { Updating = 1; }
  void EndUpdate(bool notify) {
    Updating = 0;
    if (notify) Change();
  }
};

// A settings object owned by a control (a bevel, a strip).
class TUiObject : public TUiChangeNotifying<TPersistent> {};

class TUiComponent : public TUiChangeNotifying<TComponent> {
 public:
  using TUiChangeNotifying<TComponent>::TUiChangeNotifying;
};

enum TUiIniTarget : uint8_t { itIniFile = 0, itRegistry = 1, itAuto = 2 };

// Where a component keeps its settings. A plain property holder: nothing in the
// programs reads settings through it.
class TUiIniCtrl : public TComponent {
 public:
  using TComponent::TComponent;

  TUiIniTarget Target() const { return target_; }
  void SetTarget(TUiIniTarget value);
  uint8_t TargetFlag() const { return targetFlag_; }  // 1 for itAuto, else the target
  bool Common = true;
  TUiPathPrefix IniPrefix = ppWindows;
  uint8_t RegRoot = 1;
  std::string User;
  bool NetUser() const { return netUser_; }
  void SetNetUser(bool value);
  bool AlphaCounter() const { return alphaCounter_; }
  void SetAlphaCounter(bool value);
  int32_t MaxEntries() const { return maxEntries_; }
  // Refused (false) above 26 while AlphaCounter is set: the counter runs A..Z.
  bool SetMaxEntries(int32_t value);
  const std::string& IniFile() const { return iniFile_; }
  void SetIniFile(const std::string& value);

  // The logged-on user's name.
  virtual std::string GetUserName() const;

 private:
  TUiIniTarget target_ = itAuto;
  uint8_t targetFlag_ = 1;
  bool netUser_ = false;
  bool alphaCounter_ = false;
  int32_t maxEntries_ = 16;
  std::string iniFile_;
};

// A component that takes timer calls from the pool.
class TUiTimerClient {
 public:
  virtual ~TUiTimerClient() = default;
  virtual bool TimerClientEnabled() const = 0;
  virtual void TimerClientEvent(TObject* owner, uint16_t id, int32_t count) = 0;
};

struct TUiTimerEntry {
  int32_t RepeatCount = 0;  // fires after which the entry switches off; 0 = no limit
  uint8_t Enabled = 1;
  uint16_t Id = 0;
  int32_t Interval = 1;  // in pool ticks, at least 1
  int32_t Count = 0;     // fires so far
  TObject* Owner = nullptr;
  TUiTimerClient* Client = nullptr;
  TNotifyEvent Event;  // when set, called instead of the client
};

// Many slow timers on one system timer: each entry fires every Interval ticks of
// MinInterval milliseconds.
class TUiTimerPool : public TComponent {
 public:
  explicit TUiTimerPool(TComponent* owner = nullptr, uint16_t minInterval = 1000);
  ~TUiTimerPool() override;

  uint16_t MinInterval() const { return minInterval_; }
  // Taken only while the pool is being loaded or designed; 0 is refused.
  bool SetMinInterval(uint16_t value);

  // A new entry; nullptr for an Interval below 1, which could never fire.
  TUiTimerEntry* AddEntry(uint16_t id, int32_t interval, int32_t repeatCount, TObject* owner, TUiTimerClient* client,
                          TNotifyEvent event = nullptr);
  int32_t EntryCount() const { return static_cast<int32_t>(entries_.size()); }
  TUiTimerEntry* Entry(int32_t index) const;
  int32_t EnabledCount() const;

  void SetActive(bool on);
  uint8_t Active() const { return active_; }
  int32_t TickCount() const { return tickCount_; }
  uint8_t Paused = 0;
  uint8_t Busy() const { return busy_; }

  // One pool tick, as the system timer delivers it (guarded by Busy).
  void TimerMessage();
  // One tick without the guard.
  void Tick();

 private:
  void Fire(TUiTimerEntry& entry);

  uint16_t minInterval_;
  std::vector<std::unique_ptr<TUiTimerEntry>> entries_;
  platform::MsgTarget window_ = 0;
  uint32_t timerId_ = 0;
  uint8_t active_ = 0;
  int32_t tickCount_ = 1;
  uint8_t busy_ = 0;
  std::string lastError_;
};

class TUiApplication : public TComponent {
 public:
  // `programName` names the lock that tells a second instance; by default the
  // running program's file name.
  explicit TUiApplication(std::string programName = "");
  ~TUiApplication() override;

  uint8_t Options = 0x36;
  uint8_t ByteOption = 3;
  int32_t Handle = -1;
  TUiIniCtrl* IniCtrl = nullptr;
  uint8_t AlreadyRunning = 0;
  TUiTimerPool* TimerPool = nullptr;
  TUiPathPrefix LogPrefix = ppProgram;
  const std::string& LogFile() const { return logFile_; }
  void SetLogFile(const std::string& name);
  int32_t FurtherHandle = -1;
  int32_t Counters[2] = {0, 0};
  uint8_t Flag = 0;

  const std::string& ProgramName() const { return programName_; }

 private:
  std::string programName_;
  std::string logFile_;
  int lockFd_ = -1;
};

// The program's one application object, made on first use.
TUiApplication& UiApplication();
