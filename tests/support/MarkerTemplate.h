// The map marker template the mission tests give their nodes: an image with a hidden check mark.
#pragma once

namespace hadal::test {

constexpr const char* kMarker = R"({"name": "Marker", "tag": "NodeMarker", "components": [
  {"type": "RectTransform", "sizeDelta": [10, 10]}, {"type": "Image"},
  {"type": "MapMarkerScript", "MyCheck": "Marker/Check"}],
  "children": [{"name": "Check", "components": [{"type": "Image", "enabled": false}]}]})";

}  // namespace hadal::test
