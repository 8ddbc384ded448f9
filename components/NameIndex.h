#pragma once
// The components an owner has already found by name, so that a form of hundreds of
// controls answers a repeated lookup without comparing every name again. It holds
// only answers found by a full search (the first owned component of that name);
// the owner forgets them all whenever one of its components is renamed or goes.
#include <cstddef>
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
  // Both without regard to case, as the names are compared.
  struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const {
      size_t h = 14695981039346656037ULL;
      for (char c : name) h = (h ^ static_cast<unsigned char>(platform::AsciiLower(c))) * 1099511628211ULL;
      return h;
    }
  };
  struct TEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return platform::SameTextIgnoringCase(a, b); }
  };
  std::unordered_map<std::string, TComponent*, THash, TEqual> found_;
};
