#pragma once
// The components an owner has already found by name, so that a form of hundreds of
// controls answers a repeated lookup without comparing every name again. It holds
// only answers found by a full search (the first owned component of that name);
// the owner forgets them all whenever one of its components is renamed or goes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/TextCase.h"

class TComponent;

class TNameIndex {
 public:
  TComponent* Find(std::string_view name) const {
    if (used_ == 0) return nullptr;
    const uint64_t hash = Hash(name);
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const TSlot& slot = slots_[i];
      if (slot.Component == nullptr) return nullptr;
      if (slot.Hash == hash && SameName(slot.Name, name)) return slot.Component;
    }
  }
  // Keeps the first answer for a name; an empty answer is not kept.
  void Remember(std::string_view name, TComponent* component) {
    if (component == nullptr || Find(name) != nullptr) return;
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Place(TSlot{Hash(name), std::string(name), component});
    ++used_;
  }
  void Forget() {
    if (used_ == 0) return;
    for (TSlot& slot : slots_) slot = TSlot{};
    used_ = 0;
  }

 private:
  // The rules look names up on every step: an open table of a power-of-two size
  // answers from one place in memory, without a division. Names are compared
  // without regard to case; the hash takes eight bytes at a time, with bit 5 set
  // in every byte, so that names differing only in the case of ASCII letters hash
  // alike (other names may share a hash too, which the comparison sorts out).
  struct TSlot {
    uint64_t Hash = 0;
    std::string Name;
    TComponent* Component = nullptr;  // nullptr: the slot is free
  };
  static uint64_t Hash(std::string_view name) {
    constexpr uint64_t CaseBits = 0x2020202020202020ULL;
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ name.size();
    const char* p = name.data();
    size_t left = name.size();
    for (; left >= 8; p += 8, left -= 8) h = Mix(h, Word(p, 8) | CaseBits);
    if (left != 0) h = Mix(h, Word(p, left) | CaseBits);
    return h ^ (h >> 29);
  }
  static uint64_t Word(const char* p, size_t n) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    return w;
  }
  static uint64_t Mix(uint64_t h, uint64_t w) {
    h = (h ^ w) * 0xBF58476D1CE4E5B9ULL;
    return h ^ (h >> 31);
  }
  static bool SameName(std::string_view a, std::string_view b) {
    return a == b || platform::SameTextIgnoringCase(a, b);
  }
  size_t Mask() const { return slots_.size() - 1; }
  void Place(TSlot slot) {
    size_t i = slot.Hash & Mask();
    while (slots_[i].Component != nullptr) i = (i + 1) & Mask();
    slots_[i] = std::move(slot);
  }
  void Grow() {
    std::vector<TSlot> old(slots_.empty() ? 64 : slots_.size() * 2);
    old.swap(slots_);
    for (TSlot& slot : old)
      if (slot.Component != nullptr) Place(std::move(slot));
  }

  std::vector<TSlot> slots_;
  size_t used_ = 0;
};
