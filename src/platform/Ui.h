// The ui service; its full interface comes with its backend.
#pragma once

namespace hadal {

class IUi {
 public:
  virtual ~IUi() = default;
};

}  // namespace hadal
