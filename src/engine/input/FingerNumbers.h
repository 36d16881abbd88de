// The UI's pointer numbers for fingers on the screen. The mouse is pointer 0; each finger takes
// the smallest free number from 1 when it comes down and keeps it until it lifts, so a finger
// lifting never hands its number, or a live finger's, to the next touch.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace hadal {

class FingerNumbers {
 public:
  // The number of a finger coming down (a finger already down keeps its own).
  int Down(std::int64_t finger) {
    if (auto it = numbers_.find(finger); it != numbers_.end()) return it->second;
    int n = 1;
    while (InUse(n)) ++n;
    numbers_[finger] = n;
    return n;
  }
  // The number of a finger that is down, if it is.
  std::optional<int> Find(std::int64_t finger) const {
    auto it = numbers_.find(finger);
    if (it == numbers_.end()) return std::nullopt;
    return it->second;
  }
  // The number the lifted finger had, now free again.
  std::optional<int> Up(std::int64_t finger) {
    auto it = numbers_.find(finger);
    if (it == numbers_.end()) return std::nullopt;
    const int n = it->second;
    numbers_.erase(it);
    return n;
  }

 private:
  bool InUse(int n) const {
    for (const auto& [f, used] : numbers_)
      if (used == n) return true;
    return false;
  }
  std::map<std::int64_t, int> numbers_;  // SDL finger ids to pointer numbers
};

}  // namespace hadal
