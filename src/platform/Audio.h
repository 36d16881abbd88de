// The audio service; its full interface comes with its backend.
#pragma once

namespace hadal {

class IAudio {
 public:
  virtual ~IAudio() = default;
};

}  // namespace hadal
