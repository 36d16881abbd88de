/*
 * Converts between PNG files and Image8, turning the row order over in both directions, so a
 * picture saved and loaded again keeps its orientation. Failures of reading, decoding or writing
 * leave as std::runtime_error with the path in the message.
 */
#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/FileText.h"

namespace hadal {

Image8 LoadPng(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadDataFile(path);
  } catch (const FileTextError& e) {
    throw std::runtime_error("cannot read the picture " + path + ": it " + e.what());
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver RGBA whatever channels the file has, so the sizes below don't
  // depend on `channels`. The pointer frees stb's buffer on every way out, including a throw from
  // the resize.
  std::unique_ptr<stbi_uc, void (*)(void*)> data(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                            static_cast<int>(bytes.size()), &w, &h, &channels, 4),
      stbi_image_free);
  if (!data)
    throw std::runtime_error("cannot read the picture " + path + ": " + stbi_failure_reason());
  Image8 img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // With h = 3, file row 0 goes to image row 2 and row 2 to row 0.
  for (int y = 0; y < h; ++y)
    std::memcpy(&img.rgba[static_cast<std::size_t>(h - 1 - y) * row],
                data.get() + static_cast<std::size_t>(y) * row, row);
  return img;
}

void SavePng(const std::string& path, const Image8& image) {
  // The copies take rgba to hold width * height * 4 bytes.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> flipped(image.rgba.size());
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&flipped[static_cast<std::size_t>(image.height - 1 - y) * row],
                &image.rgba[static_cast<std::size_t>(y) * row], row);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(),
                      static_cast<int>(row)))
    throw std::runtime_error("cannot write the picture " + path);
}

}  // namespace hadal
