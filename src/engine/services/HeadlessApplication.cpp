/*
 * Keeps each accepted web address in a lasting record and in a queue of unopened ones, which the
 * caller drains.
 */
#include "engine/services/HeadlessApplication.h"

namespace hadal {

bool IsWebAddress(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!starts("http://") && !starts("https://")) return false;
  // Control characters, spaces and DEL are refused. The cast lets bytes from 0x80 up pass, where a
  // signed char would be negative and fail.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

bool HeadlessApplication::RecordURL(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  urls_.push_back(url);
  return true;
}

void HeadlessApplication::OpenURL(const std::string& url) {
  if (RecordURL(url)) ReportUnopened(url);
}

std::vector<std::string> HeadlessApplication::TakeUnopenedURLs() {
  std::vector<std::string> out;
  out.swap(unopened_);
  return out;
}

std::vector<DisplayMode> HeadlessApplication::FullScreenModes() const {
  return {{640, 480, 60}, {1280, 720, 60}, {1920, 1080, 60}};
}

}  // namespace hadal
