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
#include <unordered_map>

#include "platform/TextCase.h"

class TComponent;

class TNameIndex {
 public:
  TComponent* Find(std::string_view name) const {
    const auto it = found_.find(name);
    return it == found_.end() ? nullptr : it->second;
  }
  void Remember(std::string_view name, TComponent* component) { found_.emplace(std::string(name), component); }
  void Forget() { found_.clear(); }

 private:
  // Both without regard to case, as the names are compared. The rules look names
  // up on every step, so the hash takes eight bytes at a time: with bit 5 set in
  // every byte, names that differ only in the case of ASCII letters hash alike
  // (other names may share a hash too, which the comparison sorts out).
  struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const {
      constexpr uint64_t CaseBits = 0x2020202020202020ULL;
      uint64_t h = 0x9E3779B97F4A7C15ULL ^ name.size();
      const char* p = name.data();
      size_t left = name.size();
      for (; left >= 8; p += 8, left -= 8) h = Mix(h, Word(p, 8) | CaseBits);
      if (left != 0) h = Mix(h, Word(p, left) | CaseBits);
      return static_cast<size_t>(h ^ (h >> 29));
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
  };
  struct TEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
      return a == b || platform::SameTextIgnoringCase(a, b);
    }
  };
  std::unordered_map<std::string, TComponent*, THash, TEqual> found_;
};
