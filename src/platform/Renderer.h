// The renderer service; its full interface comes with its backend.
#pragma once

namespace hadal {

class IRenderer {
 public:
  virtual ~IRenderer() = default;
};

}  // namespace hadal
