/*
 * Checks the ISO text form of local dates in both directions, counting days by calendar date, and
 * that `Now` reads the installed clock, which a fake moves forward.
 */
#include <gtest/gtest.h>

#include "fakes/FakeClock.h"
#include "platform/LocalDateTime.h"

namespace {
using platform::LocalDateTime;

TEST(LocalDateTimeTest, IsoTextRoundTripsIncludingTheMinimumDate) {
  for (const LocalDateTime& d : {LocalDateTime::MinValue(), LocalDateTime(2024, 2, 29, 23, 59, 58)}) {
    const auto parsed = LocalDateTime::Parse(d.ToIsoString());
    ASSERT_TRUE(parsed.has_value()) << d.ToIsoString();
    EXPECT_EQ(*parsed, d);
  }
  EXPECT_EQ(LocalDateTime::MinValue().ToIsoString(), "0001-01-01T00:00:00");
}

TEST(LocalDateTimeTest, RejectsTextsThatAreNotTheInvariantForm) {
  // Besides other layouts, this holds texts of nearly the right shape: 30 February, hour 24, year
  // 0 and a trailing `Z` are each refused.
  for (const char* text : {"", "1/2/2024 10:00:00 PM", "2024-02-30T00:00:00", "2024-01-01 00:00:00",
                           "2024-01-01T24:00:00", "0000-01-01T00:00:00", "2024-01-01T00:00:00Z"}) {
    EXPECT_FALSE(LocalDateTime::Parse(text).has_value()) << text;
  }
}

TEST(LocalDateTimeTest, DaysCountCalendarDatesNotHours) {
  const LocalDateTime late(2024, 3, 1, 23, 59, 0);
  const LocalDateTime early(2024, 3, 2, 0, 1, 0);
  // Two minutes apart across midnight is one day, and the sign flips when the order does.
  EXPECT_EQ(early.DaysSince(late), 1);
  EXPECT_EQ(late.DaysSince(early), -1);
  // 2023 full years give 738395 days plus 490 leap days, and 2 March 2024 lies 61 days after 1
  // January: 738946.
  EXPECT_EQ(early.DaysSince(LocalDateTime::MinValue()), 738946);
  EXPECT_DOUBLE_EQ((early - late).count(), 120.0);
}

TEST(LocalDateTimeTest, NowFollowsTheInstalledClock) {
  platform::FakeClock clock;
  const LocalDateTime before = LocalDateTime::Now();
  clock.Advance(std::chrono::hours(24));
  EXPECT_EQ(LocalDateTime::Now().DaysSince(before), 1);
}

}  // namespace
