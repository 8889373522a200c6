#pragma once

namespace Orvane {

/// Which way a counter's best goes.
enum class BestIs { Highest = 0, Least = 1 };

}  // namespace Orvane
