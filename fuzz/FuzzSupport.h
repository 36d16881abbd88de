// Shared pieces of the fuzz targets: a log that keeps nothing, a headless engine that writes
// nowhere, and the input as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/services/FileLog.h"
#include "platform/Log.h"

namespace hadal::fuzz {

struct QuietLog : ILog {
  void Write(LogLevel, std::string_view) override {}
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A headless engine on the real assets with no data folder: it saves nothing and keeps no log
// file, so millions of runs leave nothing behind.
inline std::unique_ptr<Engine> MakeEngine() {
  EngineOptions o;
  o.assetDir = HADAL_FUZZ_ASSET_DIR;
  o.prefsDir = "";
  o.quietLog = true;
  return std::make_unique<Engine>(o);
}

}  // namespace hadal::fuzz
