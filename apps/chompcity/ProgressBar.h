#pragma once

#include <cstdint>
#include <ostream>
#include <string>

/// Redraws a one-line progress bar in place: "[####....] 3/8 shards done".
inline void DrawProgressBar(std::ostream& err, uint64_t done, uint64_t total, const char* what) {
  constexpr uint64_t kWidth = 40;
  const uint64_t filled = total ? kWidth * done / total : kWidth;
  err << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << done << "/"
      << total << " " << what << std::flush;
}
