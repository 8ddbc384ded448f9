/*
 * Pins down the rules of the basic UI objects: when a change is reported, which settings are
 * accepted or altered, how the timer pool counts, and what a second program start sees. Handlers
 * add to local counters or lists, which are then compared with exact numbers. One pool test goes
 * through fake system timers and the message queue; the others call the tick directly.
 */
#include "components/uiclass.h"

#include <gtest/gtest.h>

#include "components/uisysin.h"
#include "components/uiutils.h"
#include "fixtures/FakeTimers.h"
#include "platform/Messages.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Counts the calls that reach the override, then hands them on to the base, without which OnChange
// would not fire.
struct TCountingObject : TUiObject {
  int overrides = 0;
  void Change() override {
    ++overrides;
    TUiObject::Change();
  }
};

}  // namespace

TEST(UiObject, ChangeNotificationFollowsTheUpdateLock) {
  struct Step {
    const char* what;
    void (*run)(TCountingObject&);
    int notifications;
  } steps[] = {
      {"Change", [](TCountingObject& o) { o.Change(); }, 1},
      {"DoChange reaches the override", [](TCountingObject& o) { o.DoChange(); }, 1},
      {"BeginUpdate suppresses",
       [](TCountingObject& o) {
         o.BeginUpdate();
         o.Change();
         o.Change();
       },
       0},
      {"EndUpdate(true) fires once",
       [](TCountingObject& o) {
         o.BeginUpdate();
         o.Change();
         o.EndUpdate(true);
       },
       1},
      {"EndUpdate(false) fires none",
       [](TCountingObject& o) {
         o.BeginUpdate();
         o.Change();
         o.EndUpdate(false);
       },
       0},
  };
  // Each step gets a fresh object: the "BeginUpdate suppresses" step ends with its lock still
  // held, which would silence the steps after it.
  for (const Step& step : steps) {
    TCountingObject object;
    int notifications = 0;
    object.OnChange = [&](TObject* sender) {
      EXPECT_EQ(sender, &object);
      ++notifications;
    };
    step.run(object);
    EXPECT_EQ(notifications, step.notifications) << step.what;
  }
  TCountingObject object;
  object.DoChange();
  EXPECT_EQ(object.overrides, 1);
  // The component has the same lock: a change made inside it stays silent, and EndUpdate(true)
  // makes up for it with one call.
  TUiComponent component;
  int fired = 0;
  component.OnChange = [&](TObject*) { ++fired; };
  component.BeginUpdate();
  component.DoChange();
  component.EndUpdate(true);
  EXPECT_EQ(fired, 1);
}

TEST(UiIniCtrl, SetterRules) {
  TUiIniCtrl ini;
  EXPECT_EQ(ini.MaxEntries(), 16);
  EXPECT_TRUE(ini.SetMaxEntries(30));
  // The order matters: 30 is taken while the counter is off, and switching it on cuts the value to
  // 26.
  ini.SetAlphaCounter(true);
  EXPECT_EQ(ini.MaxEntries(), 26);      // lowered to the counter's letters
  EXPECT_FALSE(ini.SetMaxEntries(30));  // refused while the counter is on
  EXPECT_EQ(ini.MaxEntries(), 26);
  EXPECT_TRUE(ini.SetMaxEntries(20));
  // INI is appended when the file name itself has no extension; the dot in the folder name dir.d
  // does not count as one.
  const std::pair<const char*, const char*> files[] = {
      {"QEN", "QEN.INI"},
      {"QEN.INI", "QEN.INI"},
      {"data.cfg", "data.cfg"},
      {"dir.d\\name", "dir.d\\name.INI"},
  };
  for (const auto& [given, stored] : files) {
    ini.SetIniFile(given);
    EXPECT_EQ(ini.IniFile(), stored) << given;
  }
  EXPECT_EQ(ini.TargetFlag(), 1);
  ini.SetTarget(itRegistry);
  EXPECT_EQ(ini.TargetFlag(), 1);
  ini.SetTarget(itIniFile);
  EXPECT_EQ(ini.TargetFlag(), 0);
  ini.SetNetUser(true);
  EXPECT_EQ(ini.User, GetUserName());
}

TEST(UiTimerPool, EntriesFireByIntervalAndRepeatCount) {
  TUiTimerPool pool;
  std::vector<int32_t> everyThird, twice;
  // Interval 3 with a repeat count of 0 has no limit; interval 1 with a repeat count of 2 fires on
  // ticks 1 and 2 and then disables its entry.
  TUiTimerEntry* a =
      pool.AddEntry(1, 3, 0, nullptr, nullptr, [&](TObject*) { everyThird.push_back(pool.TickCount()); });
  TUiTimerEntry* b = pool.AddEntry(2, 1, 2, nullptr, nullptr, [&](TObject*) { twice.push_back(pool.TickCount()); });
  EXPECT_EQ(pool.AddEntry(3, 0, 0, nullptr, nullptr), nullptr);  // would never fire
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < 9; ++i) pool.Tick();
  EXPECT_EQ(everyThird, (std::vector<int32_t>{3, 6, 9}));
  EXPECT_EQ(twice, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(b->Enabled, 0);
  EXPECT_EQ(pool.EnabledCount(), 1);
  // Inside a tick TickCount reads that tick's number, afterwards one more. Nine ticks therefore
  // leave 10, and the three paused ones do not move it.
  pool.Paused = 1;
  pool.Tick();
  pool.Tick();
  pool.Tick();
  EXPECT_EQ(pool.TickCount(), 10);  // paused ticks do not count
  EXPECT_EQ(a->Count, 3);
}

TEST(UiTimerPool, AnEntryWhoseIntervalWasClearedNeverFires) {
  TUiTimerPool pool;
  int fired = 0;
  TUiTimerEntry* entry = pool.AddEntry(1, 2, 0, nullptr, nullptr, [&](TObject*) { ++fired; });
  ASSERT_NE(entry, nullptr);
  // Zero and negative intervals must not reach a division. The pool itself goes on counting: two
  // rounds of two ticks take the count from 1 to 5.
  for (const int32_t interval : {0, -3}) {
    entry->Interval = interval;  // the entry's fields are open to its owner
    pool.Tick();
    pool.Tick();
  }
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(pool.TickCount(), 5);
}

TEST(UiTimerPool, ClientsAndReentry) {
  struct TClient : TUiTimerClient {
    bool enabled = true;
    std::vector<std::pair<uint16_t, int32_t>> calls;
    TUiTimerPool* pool = nullptr;
    bool TimerClientEnabled() const override { return enabled; }
    void TimerClientEvent(TObject*, uint16_t id, int32_t count) override {
      calls.emplace_back(id, count);
      // With an interval of 1, a nested tick that got through would call this method again without
      // end. The dropped ticks leave the count alone, so the calls read 1 and 2.
      pool->TimerMessage();  // a nested tick while one runs is dropped
    }
  } client;
  TUiTimerPool pool;
  client.pool = &pool;
  pool.AddEntry(7, 1, 0, nullptr, &client);
  pool.TimerMessage();
  pool.TimerMessage();
  EXPECT_EQ(client.calls, (std::vector<std::pair<uint16_t, int32_t>>{{7, 1}, {7, 2}}));
  client.enabled = false;
  pool.TimerMessage();
  EXPECT_EQ(client.calls.size(), 2u);
  EXPECT_FALSE(pool.SetMinInterval(10));  // only while loading
  pool.SetLoading(true);
  // Loading alone is not enough: an interval of 0 is refused even then.
  EXPECT_FALSE(pool.SetMinInterval(0));
  EXPECT_TRUE(pool.SetMinInterval(10));
  EXPECT_EQ(pool.MinInterval(), 10);
}

TEST(UiTimerPool, RunsOnASystemTimerWhileAnEntryIsEnabled) {
  // Messages left over from an earlier test could otherwise be delivered by the ProcessMessages
  // calls below.
  platform::DiscardMessages();
  TFakeTimers timers;
  TUiTimerPool pool(nullptr, 50);
  int fired = 0;
  pool.SetActive(true);
  EXPECT_EQ(pool.Active(), 0);  // nothing to run
  EXPECT_TRUE(timers.events.empty());
  TUiTimerEntry* entry = pool.AddEntry(1, 2, 0, nullptr, nullptr, [&](TObject*) { ++fired; });
  pool.SetActive(true);
  ASSERT_EQ(timers.events.size(), 1u);
  EXPECT_EQ(timers.events.begin()->second.first, 50u);
  EXPECT_EQ(pool.Active(), 1);
  const uint32_t id = timers.events.begin()->first;
  // Firing only queues the ticks; they run in ProcessMessages, all four in one go.
  for (int i = 0; i < 4; ++i) timers.Fire(id);
  platform::ProcessMessages();
  EXPECT_EQ(fired, 2);  // ticks 2 and 4
  timers.Fire(id);
  pool.SetActive(false);  // a tick still queued is dropped
  platform::ProcessMessages();
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(timers.events.empty());
  EXPECT_EQ(entry->Count, 2);
  timers.refuse = true;
  EXPECT_THROW(pool.SetActive(true), std::runtime_error);
  EXPECT_EQ(pool.Active(), 0);
}

TEST(UiApplication, ASecondInstanceSeesTheFirst) {
  // The process id keeps test runs that overlap in time from seeing each other's instance.
  const std::string name = "apptest-" + std::to_string(::getpid());
  TUiApplication first(name);
  EXPECT_EQ(first.AlreadyRunning, 0);
  // A separate process, as a second start of the program would be.
  const pid_t child = ::fork();
  // A failed expectation in the child would not reach the parent's result, so the answer travels
  // as the exit code. _exit skips destructors and exit handlers, and keeps the child from running
  // on into the remaining tests.
  if (child == 0) {
    TUiApplication second(name);
    ::_exit(second.AlreadyRunning == 1 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit code means something only after a normal exit; a child ended by a signal fails here.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(first.Options, 0x36);
  EXPECT_EQ(first.TimerPool->MinInterval(), 50);
  EXPECT_EQ(first.LogFile(), PrefixFolder(ppProgram, true) + name + ".LOG");
  // With this prefix the name is used without the program folder, and .LOG is added where the
  // extension is missing.
  first.LogPrefix = ppFixed;
  first.SetLogFile("trace");
  EXPECT_EQ(first.LogFile(), "trace.LOG");
  first.SetLogFile("x\\trace.txt");
  EXPECT_EQ(first.LogFile(), "x\\trace.txt");
}
