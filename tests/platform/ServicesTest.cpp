/*
 * Checks the small platform services: region lookup, typed reading of config text, the stored
 * notification schedule and the desktop form of an address. The parsing tests run tables of inputs
 * through static functions, while the notification test writes real files in a temporary folder
 * and reads them back through a second service. The region override and the data folder override
 * are set by static calls and outlast the object that set them, so the tests clear them with an
 * empty string when done.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/DataDirectory.h"
#include "platform/DeviceLocale.h"
#include "platform/RemoteConfigService.h"
#include "platform/StoredLocalNotifications.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "support/TempDir.h"

using namespace platform;

TEST(DeviceLocaleTest, TheRegionComesFromTheLocaleName) {
  struct Case { const char* locale; const char* region; };
  // The encoding after the dot and the part after @ are dropped and lower case is raised, so
  // "en_us" gives US. A single digit after the underscore, as in "en_1", is no region and gives an
  // empty string.
  for (const Case& c : std::vector<Case>{{"de_DE.UTF-8", "DE"}, {"en_us", "US"}, {"fr_CH@euro", "CH"},
                                         {"C", ""}, {"POSIX", ""}, {"en", ""}, {"en_1", ""}, {"", ""}}) {
    EXPECT_EQ(DeviceLocale::RegionOfLocale(c.locale), c.region) << c.locale;
  }
  DeviceLocale::SetRegionOverride("GB");
  EXPECT_TRUE(DeviceLocale::IsRegionOverridden());
  EXPECT_EQ(DeviceLocale::RegionCode(), "GB");
  DeviceLocale::SetRegionOverride("");
  EXPECT_FALSE(DeviceLocale::IsRegionOverridden());
}

TEST(RemoteConfigServiceTest, TextValuesReadAsTheTypeAskedFor) {
  struct Case { const char* text; bool b; long long l; double d; };
  // The whole text has to be a number, so "12abc" reads as 0. As a long, "3.0" gives 3 but "2.5"
  // gives 0 rather than 2. 4294967301 is 2^32 + 5 and would come out as 5 if it passed through 32
  // bits.
  for (const Case& c : std::vector<Case>{{"true", true, 0, 0}, {" TRUE ", true, 0, 0}, {"1", true, 1, 1},
                                         {"42", false, 42, 42}, {"-7", false, -7, -7}, {"2.5", false, 0, 2.5},
                                         {"3.0", false, 3, 3}, {"4294967301", false, 4294967301LL, 4294967301.0},
                                         {"abc", false, 0, 0}, {"", false, 0, 0}, {"12abc", false, 0, 0}}) {
    EXPECT_EQ(RemoteConfigService::AsBool(c.text), c.b) << c.text;
    EXPECT_EQ(RemoteConfigService::AsLong(c.text), c.l) << c.text;
    EXPECT_DOUBLE_EQ(RemoteConfigService::AsDouble(c.text), c.d) << c.text;
  }
}

TEST(StoredLocalNotificationsTest, TheScheduleIsKeptInTheDataFolder) {
  TempDir dir;
  DataDirectory::SetOverride(dir.path());
  {
    // This service lives in its own scope, so it is gone before the schedule is read back and what
    // is found below comes from the disk.
    StoredLocalNotifications service(false);
    int ready = 0;
    // Registered before Initialize, this callback has to wait for it; the one registered
    // afterwards has to run at once, which makes two.
    service.WhenInitialized([&] { ++ready; });
    service.Initialize(true, 0, false);
    service.WhenInitialized([&] { ++ready; });
    EXPECT_EQ(ready, 2);
    service.Schedule({1000000001, "Hungry?", "Tap to play!", 1, LocalDateTime(2030, 1, 2, 19, 0)});
    service.Schedule({1000000002, "City", "Crowds!", 1, LocalDateTime(2030, 1, 3, 19, 0)});
    service.Schedule({1000000002, "City", "Crowds again!", 1, LocalDateTime(2030, 1, 3, 19, 0)});
    service.Cancel(1000000001);
    service.Hide(1000000002);  // not shown: nothing to take off the screen
  }
  auto stored = StoredLocalNotifications::ReadStoredSchedule();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].id, 1000000002);
  EXPECT_EQ(stored[0].text, "Crowds again!") << "the same id replaces its entry";
  EXPECT_EQ(stored[0].when.ToIsoString(), "2030-01-03T19:00:00");
  // A second service on the same folder plays the part of the next start of the app.
  StoredLocalNotifications next(false);
  next.Initialize(true, 0, false);
  EXPECT_EQ(next.Scheduled().size(), 1u) << "a new run reads the schedule back";
  { std::ofstream(dir / StoredLocalNotifications::FileName) << "{broken"; }
  // The temporary stream above closes at the end of its statement, so the damaged text is on disk
  // by now. A file that cannot be parsed counts as an empty schedule.
  EXPECT_TRUE(StoredLocalNotifications::ReadStoredSchedule().empty());
  DataDirectory::SetOverride("");
}

TEST(DesktopUrlOpenerTest, AStorePageOpensAsTheStoresWebPage) {
  EXPECT_EQ(DesktopUrlOpener::DesktopAddress("market://details?id=com.orvane.chompcity"),
            "https://play.google.com/store/apps/details?id=com.orvane.chompcity");
  EXPECT_EQ(DesktopUrlOpener::DesktopAddress("mailto:a@b.c"), "mailto:a@b.c");
}
