#pragma once

#include <string_view>
#include <vector>

/// The positive numbers of a comma-separated list ("50,100,200"); the rest is skipped.
std::vector<int> ParseCountList(std::string_view list);
