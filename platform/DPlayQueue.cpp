#include "platform/DPlayQueue.h"

namespace platform {
namespace dplay {

void TReceiveQueue::Push(TQueued msg) {
  msg.Order = order_++;
  bytes_ += msg.Bytes.size();
  ++count_;
  lines_[msg.Conn].push_back(std::move(msg));
}

const TQueued* TReceiveQueue::Front() {
  if (count_ == 0) return nullptr;
  if (!chosen_) {
    if (fair_) {
      auto it = lines_.lower_bound(nextLine_);
      if (it == lines_.end()) it = lines_.begin();
      // This machine's own notices keep their place before what a member sent
      // after them, so that a member's first message never comes before the
      // notice that it joined.
      const auto own = lines_.find(0);
      if (own != lines_.end() && own->second.front().Order < it->second.front().Order) it = own;
      chosen_ = it->first;
    } else {
      const std::deque<TQueued>* oldest = nullptr;
      for (const auto& [line, queue] : lines_)
        if (!oldest || queue.front().Order < oldest->front().Order) {
          oldest = &queue;
          chosen_ = line;
        }
    }
  }
  return &lines_.at(*chosen_).front();
}

void TReceiveQueue::Pop() {
  if (!Front()) return;
  const auto it = lines_.find(*chosen_);
  bytes_ -= it->second.front().Bytes.size();
  --count_;
  it->second.pop_front();
  nextLine_ = it->first + 1;
  if (it->second.empty()) lines_.erase(it);
  chosen_.reset();
}

void TReceiveQueue::Clear() {
  lines_.clear();
  chosen_.reset();
  count_ = 0;
  bytes_ = 0;
}

}  // namespace dplay
}  // namespace platform
