/*
 * Reads bytes one at a time into the caller's string, and refuses further lines once one exceeds
 * the cap.
 */
#include "apps/chompcity/LineReader.h"

#include <filesystem>

LineReader::LineReader(const std::string& path, size_t maxLine) : maxLine_(maxLine) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  in_.open(path, std::ios::binary);
  open_ = in_.is_open();
}

bool LineReader::Next(std::string& line) {
  line.clear();
  if (!open_ || tooLong_) return false;
  for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') return true;
    // With a cap of 3, "abc" passes and "abcd" fails at the 'd'.
    if (line.size() >= maxLine_) {
      tooLong_ = true;
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
  return !line.empty();
}
