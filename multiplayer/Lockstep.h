#pragma once
// The lockstep that keeps the machines of a network game in step. The host runs a
// step only when every client answered the last one (HostGo), and tells the
// clients with 110 before it runs it; a client runs one step per 110 and answers
// with 111 at its end. A client holds every message that arrives after a 110 until
// it has run that step, so each change lands between the same two steps on every
// machine as on the host.
#include <chrono>
#include <cstdint>
#include <span>

// Steps run under the lockstep since the game started: the same number on every
// machine at the same point of the game.
extern int64_t LockstepSteps;

// The shell's step gate in a network game: true when a step is to run now (the
// host has sent its 110 by then).
bool TakeLockstepTick();
// True when TakeLockstepTick would let a step run now.
bool LockstepStepReady();
// After the step: the local player's snapshot on its rhythm, then the host tests
// the win claims it keeps again; a client answers the host and takes the held
// messages up to the next tick.
void FinishLockstepTick();

// The receivers' parts: a client counts a tick; the host counts a player's answer.
void ReceiveLockstepTick();
void ReceiveLockstepAck(int32_t senderId);
// A client is leaving the game: the host no longer waits for it.
void RecountLockstepAcks();

// The host: a seat that has not answered a step this long after its tick went
// out is put out of the session, as a player who left, and the others play on.
// The wait is the host's, in real time; the steps themselves read no clock.
extern std::chrono::milliseconds LockstepAnswerDeadline;
// Over time, too: a seat that has kept the host waiting for its answers, while
// every other seat had answered or not, for more than LockstepWaitShare of the
// last LockstepWaitWindow is put out the same way. Half of 30 s: a machine that
// holds the game at half its pace or worse, or stalls a deadline's worth again
// and again; one stall under the deadline and a LAN's round trips stay below it.
extern std::chrono::milliseconds LockstepWaitWindow;
extern std::chrono::milliseconds LockstepWaitShare;
// The clock of that wait (tests set their own).
extern std::chrono::steady_clock::time_point (*LockstepClock)();

// A client's held messages (for the dispatcher): true when the record was held
// (or refused). Until its world exists every machine, the host too, holds every
// record but the set-up's; chat is never held. Before every seat is ready the host
// takes only a few records of each member. A client whose hold would overflow
// does not leave a record out: its game ends as a lost session.
bool HoldWhileStepDue(int32_t senderId, std::span<const uint8_t> record);
// Forgets the held messages and the counts: a new game's set-up begins.
void ResetLockstepQueue();
// This machine's world exists: what waited for it is taken now.
void NetWorldStarted();

// Called at every step boundary of a network game, once all that belongs before
// the next step has arrived and before it runs (the scripted run's actions and
// dumps). `stepsDone` steps have run.
extern void (*LockstepBoundary)(int64_t stepsDone);
