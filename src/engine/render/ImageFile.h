// PNG in and out through stb_image and stb_image_write. Pixels are RGBA, 8 bits a channel,
// rows from the bottom up as GL keeps them; the files are written top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hadal {

struct Image8 {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // Pixel (x, y) from the bottom-left corner.
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 4];
  }
};

// Throws std::runtime_error with stb's reason when the file cannot be read.
Image8 LoadPng(const std::string& path);
// Throws std::runtime_error when the file cannot be written.
void SavePng(const std::string& path, const Image8& image);

}  // namespace hadal
