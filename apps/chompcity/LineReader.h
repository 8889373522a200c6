#pragma once

#include <cstddef>
#include <fstream>
#include <string>

/// Reads a text file a line at a time with a cap on a line's length, so a
/// damaged or foreign file is refused instead of read whole into memory.
/// Only regular files are opened (a FIFO or a device is refused at once).
class LineReader {
 public:
  LineReader(const std::string& path, size_t maxLine);

  /// False when the file is not a regular file or cannot be opened.
  bool IsOpen() const { return open_; }
  /// The next line without its '\n'; false at the end or on a line over the
  /// cap (then TooLong() tells which).
  bool Next(std::string& line);
  bool TooLong() const { return tooLong_; }

 private:
  std::ifstream in_;
  size_t maxLine_;
  bool open_ = false;
  bool tooLong_ = false;
};
