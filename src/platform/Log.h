// The log: to stderr and to a file in the user data folder. It also keeps the lines since the
// console last asked, so scripts can read what was logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hadal {

enum class LogLevel { Info, Warning, Error };

class ILog {
 public:
  virtual ~ILog() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

}  // namespace hadal
