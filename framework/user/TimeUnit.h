#pragma once

namespace Orvane {

/// Units of a SerialTimeSpan.
enum class TimeUnit { Weeks = 0, Days = 1, Hours = 2, Minutes = 3, Seconds = 4, Milliseconds = 5 };

}  // namespace Orvane
