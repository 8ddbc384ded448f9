#pragma once
// The receive queue of a session object: one line per source (a member's
// connection, or 0 for this machine and the layer's own notices), each in the
// order it arrived. A host takes the lines in turn, so that an honest member's
// message never waits behind all that another member sent; a client, whose
// messages all come through the host, takes them in the order they arrived.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/DPlayTypes.h"

namespace platform {
namespace dplay {

struct TQueued {
  DPID From = 0;
  DPID To = 0;
  std::vector<uint8_t> Bytes;
  uint32_t Conn = 0;  // the connection it came in on; 0 = this machine
  uint64_t Order = 0;
};

class TReceiveQueue {
 public:
  // true: the lines are taken in turn; false: oldest first.
  void SetFair(bool fair) { fair_ = fair; }
  void Push(TQueued msg);
  // The message Pop takes next; it stays the next one until it is taken, so a
  // caller told that its buffer is too small gets the same message again.
  const TQueued* Front();
  void Pop();
  bool Empty() const { return count_ == 0; }
  size_t Size() const { return count_; }
  size_t Bytes() const { return bytes_; }
  void Clear();

 private:
  std::map<uint32_t, std::deque<TQueued>> lines_;
  std::optional<uint32_t> chosen_;  // the line of the message Front gave
  uint32_t nextLine_ = 0;           // a fair queue looks here first
  uint64_t order_ = 0;
  size_t count_ = 0;
  size_t bytes_ = 0;
  bool fair_ = false;
};

}  // namespace dplay
}  // namespace platform
