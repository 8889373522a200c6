#pragma once

#include <fstream>
#include <sstream>
#include <string>

/// A file's whole content ("" when it cannot be read).
inline std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Replaces a file's content.
inline void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
