/*
 * Splits text at its commas and keeps what atoi reads as above zero: "50,,x,100" gives 50 and 100.
 */
#include "common/CountList.h"

#include <cstdlib>
#include <string>

std::vector<int> ParseCountList(std::string_view list) {
  std::vector<int> out;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const int n = std::atoi(std::string(list.substr(0, comma)).c_str());
    if (n > 0) out.push_back(n);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return out;
}
