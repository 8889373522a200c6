/*
 * Pins down how SerialTimeSpan reads text, picks a unit, compares and prints. The tests share no
 * state, and the expected numbers stand next to each input.
 */
#include <gtest/gtest.h>

#include "framework/user/SerialTimeSpan.h"

namespace {
using Orvane::SerialTimeSpan;
using Orvane::TimeUnit;

TEST(SerialTimeSpanTest, ParsesNumberAndUnitWords) {
  // Blanks around the text, letter case, short unit names and a closing dot are all accepted. An
  // unknown unit passes when the amount is zero and then counts as seconds, while "5 parsecs" is
  // refused below.
  const std::vector<std::tuple<const char*, TimeUnit, float>> cases{
      {"1.5 hours", TimeUnit::Hours, 1.5f}, {"2w", TimeUnit::Weeks, 2},         {" 3 Days ", TimeUnit::Days, 3},
      {"10ms", TimeUnit::Milliseconds, 10}, {"-4 min", TimeUnit::Minutes, -4}, {"0 parsecs", TimeUnit::Seconds, 0},
      {"5 seconds.", TimeUnit::Seconds, 5}};
  for (const auto& [text, unit, value] : cases) {
    const SerialTimeSpan span = SerialTimeSpan::Parse(text);
    EXPECT_EQ(span.Unit(), unit) << text;
    EXPECT_FLOAT_EQ(span.Value(), value) << text;
  }
  for (const char* bad : {"5 parsecs", "abc", "", "5", "-.-s", "h5"}) {
    EXPECT_THROW(SerialTimeSpan::Parse(bad), std::invalid_argument) << bad;
    // Starting from nine days shows that a failed TryParse overwrites the result with zero seconds
    // and does not leave it as it was.
    SerialTimeSpan result(TimeUnit::Days, 9);
    EXPECT_FALSE(SerialTimeSpan::TryParse(bad, result));
    EXPECT_EQ(result.Unit(), TimeUnit::Seconds);
    EXPECT_EQ(result.Value(), 0);
  }
}

TEST(SerialTimeSpanTest, ConvertsToTheUnitThatReadsWell) {
  const auto days = SerialTimeSpan::CreateFromTotalHours(36).ConvertToProperTimeUnit();
  EXPECT_EQ(days.Unit(), TimeUnit::Days);
  EXPECT_FLOAT_EQ(days.Value(), 1.5f);
  // Hours are passed over here: 3 hours come out as 180 minutes, though 36 hours become 1.5 days.
  const auto minutes = SerialTimeSpan::CreateFromTotalHours(3).ConvertToProperTimeUnit();
  EXPECT_EQ(minutes.Unit(), TimeUnit::Minutes);
  EXPECT_FLOAT_EQ(minutes.Value(), 180);
  const auto weeks = SerialTimeSpan::CreateFromTotalDays(30).ConvertToProperTimeUnit();
  EXPECT_EQ(weeks.Unit(), TimeUnit::Weeks);
  EXPECT_NEAR(weeks.Value(), 4.2857f, 1e-4);
  EXPECT_EQ(SerialTimeSpan::CreateFromTotalSeconds(0.05f).ConvertToProperTimeUnit().Unit(), TimeUnit::Milliseconds);
}

TEST(SerialTimeSpanTest, ComparesByDurationAndPrints) {
  EXPECT_EQ(SerialTimeSpan::CreateFromTotalWeeks(1), SerialTimeSpan::CreateFromTotalDays(7));
  // Spans that compare equal need equal hashes, whatever unit they were made in.
  EXPECT_EQ(SerialTimeSpan::CreateFromTotalWeeks(1).GetHashCode(), SerialTimeSpan::CreateFromTotalDays(7).GetHashCode());
  EXPECT_LT(SerialTimeSpan::CreateFromTotalMinutes(59), SerialTimeSpan::CreateFromTotalHours(1));
  EXPECT_EQ(SerialTimeSpan::OneYear().CompareTo(nullptr), 1);
  EXPECT_EQ(SerialTimeSpan::CreateFromTotalSeconds(2).CompareTo(platform::TimeSpan(2.0)), 0);
  EXPECT_DOUBLE_EQ(SerialTimeSpan::CreateFromTotalMilliseconds(1.4f).ToTimeSpan().count(), 0.001);
  EXPECT_EQ(SerialTimeSpan(TimeUnit::Days, 3).ToString(), "3Days");
  // Printing rounds to a whole amount and groups the digits by three. The large literal below
  // becomes exactly -2^63 as a float.
  EXPECT_EQ(SerialTimeSpan(TimeUnit::Seconds, 12345.6f).ToString(), "12,346Seconds");
  // The most negative whole amount has no positive twin to print the digits of.
  EXPECT_EQ(SerialTimeSpan(TimeUnit::Seconds, -9.223372e18f).ToString(), "-9,223,372,036,854,775,808Seconds");
  EXPECT_FLOAT_EQ(SerialTimeSpan::CreateFromTotalDays(14).ToTimeUnit(TimeUnit::Weeks), 2);
  // A unit number that the conversion does not know gives zero and no exception.
  EXPECT_EQ(SerialTimeSpan::CreateFromTotalDays(1).ToTimeUnit(static_cast<TimeUnit>(9)), 0);
}

}  // namespace
