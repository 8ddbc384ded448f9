#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/DPlayQueue.h"

using namespace platform::dplay;

namespace {

// Pushes (line, mark) pairs in this order, a mark '.' taking one message
// instead, and then takes the rest; the marks in the order they came out.
std::string Taken(bool fair, const std::vector<std::pair<uint32_t, char>>& steps) {
  TReceiveQueue queue;
  queue.SetFair(fair);
  std::string out;
  const auto take = [&] {
    const TQueued* next = queue.Front();
    if (!next) return false;
    out += static_cast<char>(next->Bytes.at(0));
    queue.Pop();
    return true;
  };
  for (const auto& [line, mark] : steps)
    if (mark == '.')
      take();
    else
      queue.Push(TQueued{.Bytes = {static_cast<uint8_t>(mark)}, .Conn = line});
  while (take()) {
  }
  return out;
}

TEST(DPlayQueue, AHostTakesItsMembersInTurnAndItsOwnNoticesInTheirPlace) {
  struct TCase {
    const char* What;
    bool Fair;
    std::vector<std::pair<uint32_t, char>> Pushed;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"a client takes the oldest first", false, {{3, 'a'}, {3, 'b'}, {5, 'x'}, {0, 'n'}, {3, 'c'}}, "abxnc"},
      {"a flood waits its turn", true, {{3, 'a'}, {3, 'b'}, {3, 'c'}, {5, 'x'}, {5, 'y'}}, "axbyc"},
      // A member's first message comes after the notice that it joined, even
      // where the round would reach its line first.
      {"a member after its notice", true, {{3, 'a'}, {3, 'b'}, {0, '.'}, {0, 'n'}, {5, 'x'}}, "anbx"},
      {"notices among themselves in order", true, {{0, 'm'}, {0, 'n'}, {3, 'a'}}, "mna"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Taken(c.Fair, c.Pushed), c.Expected) << c.What;
}

TEST(DPlayQueue, TheNextMessageStaysTheSameUntilTakenAndTheCountsFollow) {
  TReceiveQueue queue;
  queue.SetFair(true);
  queue.Push(TQueued{.Bytes = {1, 2, 3}, .Conn = 4});
  queue.Push(TQueued{.Bytes = {9}, .Conn = 7});
  const TQueued* first = queue.Front();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(queue.Front(), first);  // asked again, as after a buffer too small
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_EQ(queue.Bytes(), 4u);
  EXPECT_EQ(first->Bytes.size(), 3u);  // the round begins at the lowest line
  queue.Pop();
  EXPECT_EQ(queue.Size(), 1u);
  EXPECT_EQ(queue.Bytes(), 1u);
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Front(), nullptr);
}

}  // namespace
