/*
 * Current() falls back to the constant system clock whenever no other clock is installed.
 */
#include "platform/Clock.h"

namespace platform {
namespace {
const SystemClock kSystemClock;
const Clock* gClock = nullptr;
}  // namespace

const Clock& Clock::Current() { return gClock ? *gClock : kSystemClock; }

void Clock::SetCurrent(const Clock* clock) { gClock = clock; }

}  // namespace platform
