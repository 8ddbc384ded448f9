#pragma once
// The main thread's message queue: what the game code knows as posted window
// messages. Any thread may post; only the main thread pumps. A message goes to a
// target registered with AllocateHWnd (a window or a hidden component window);
// messages for a target that no longer exists are dropped when they come up, so a
// post that arrives after its receiver is gone never reaches freed memory.
//
// Window events (SDL) are not queued here: the window layer registers an event
// source, and every pump round first lets that source deliver what is pending.
#include <cstdint>
#include <functional>

namespace platform {

// A message target: what AllocateHWnd hands out for a window or a component's
// hidden window. 0 = none.
using MsgTarget = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct TMsg {
  MsgTarget hwnd = 0;
  uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_TIMER = 0x0113;  // 275
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_USER = 0x0400;

using WindowProc = std::function<LRESULT(const TMsg&)>;

// Registers a message target whose procedure runs on the main thread. Never 0.
MsgTarget AllocateHWnd(WindowProc proc);
// Unregisters it; messages still queued for it are dropped. Safe with 0 or unknown.
void DeallocateHWnd(MsgTarget hwnd);
bool IsWindowTarget(MsgTarget hwnd);

// Queues a message for the main thread; callable from any thread. False for 0.
bool PostMessage(MsgTarget hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);
// Runs the target's procedure at once (main thread only); 0 for an unknown target.
LRESULT SendMessage(MsgTarget hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);
// What a procedure returns for a message it does not handle.
LRESULT DefWindowProc(const TMsg& msg);

// One round of message processing: the event source delivers pending window
// events, then every message posted before this call is dispatched (messages
// posted during the round wait for the next one). True when anything ran, or when
// a pump clock took its time (a timer may have fallen due for the next round).
bool ProcessMessages();
// Blocks until a message is posted or timeoutMs has passed (on the main thread an
// event source with a waiter ends it at a window event too). True when a posted
// message is pending.
bool WaitMessage(uint32_t timeoutMs);
// The same, but only a post ends it: window events wait for the next round. For a
// loop whose own timer posts more often than a player would notice, so that the
// timer's posts need not go through the display server to end the wait.
bool WaitPostedMessage(uint32_t timeoutMs);
// Number of posted messages not yet dispatched.
size_t PendingMessageCount();
// Drops every queued message (for a target, or all with 0).
void DiscardMessages(MsgTarget hwnd = 0);

// The window layer's hook into the pump. `poll` delivers pending window events
// (translating them into SendMessage/PostMessage or its own handlers) and says
// whether there were any; `wake`,
// called after every post from any thread, lets a blocking event wait return;
// `wait` sleeps until a window event or a wake comes or the time is up (false
// when it cannot wait now). All but `wake` run on the thread that set the source.
struct TEventSource {
  std::function<bool()> poll;
  std::function<void()> wake;
  std::function<bool(uint32_t timeoutMs)> wait;
};
void SetEventSource(TEventSource source);
void ClearEventSource();

// A clock that moves only when told (the tests' virtual clock) lets each pump
// round take its time here, at the start of the round: a timer that falls due
// inside drawing, loading or a wait then posts where the real timer thread would,
// and the round dispatches it. Main thread only; an empty one removes it.
void SetPumpClock(std::function<void()> clock);

}  // namespace platform
