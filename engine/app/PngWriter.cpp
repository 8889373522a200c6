/*
 * Encodes RGBA pixels through libpng into a temporary file, then renames it into place. WriteRgba
 * checks the input, owns the file and cleans up; Encode just reports success or failure.
 */
#include "engine/app/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// libpng reports errors by long-jumping; keep nothing with a destructor
// alive across the calls that can jump.
bool Encode(FILE* file, int width, int height, const std::vector<uint8_t>& rgba) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Built before setjmp, so it still exists when an error jumps back and is freed by the normal
  // return.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Four bytes per pixel: at a width of 1080, row 1 starts at byte 4320.
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba.data()) + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
  }
  // A libpng error comes back here with a nonzero value, and the png structs are freed on that
  // path too.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool PngWriter::WriteRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Screenshot has no pixels.");
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // An error here is not checked, as the open below then fails.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const std::string temp = path + ".tmp";
  bool ok;
  {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
    // The flush brings out write errors still held in the buffer, such as a full disk. The block
    // closes the file before the rename.
    ok = file && Encode(file.get(), width, height, rgba) && std::fflush(file.get()) == 0;
  }
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    Log::Error("Cannot write the screenshot '" + path + "'.");
  }
  return ok;
}

}  // namespace engine
