/*
 * Follows the notifications that call an absent player back, from the texts in a JSON config to
 * what the notification service holds. The manager takes its config from the default JSON or the
 * remote one and drops entries that fail validation. Going to the background schedules the rest
 * under consecutive ids and stores how many there are; coming back uses that count to withdraw
 * them. The table test looks at single entries, the fixture tests at the whole path, and one of
 * these runs the desktop service on a fake file system to count its writes.
 */
#include <gtest/gtest.h>

#include <climits>

#include "StorageFixture.h"
#include "fakes/FakeFileSystem.h"
#include "framework/core/ApplicationStatusDetector.h"
#include "framework/notifications/ReengagementNotificationManager.h"
#include "framework/storage/EncryptedPrefs.h"
#include "platform/StoredLocalNotifications.h"

using Orvane::ReengagementNotification;
using Orvane::ReengagementNotificationManager;
using Orvane::ReengagementRemoteConfig;
using platform::LocalDateTime;

namespace {
// Delay, time and repeat stay texts, since parsing them is what Validate is tested for. The body
// has spaces around it so that the table can also check the trimming.
ReengagementNotification Entry(std::string delay, std::string time, std::string repeat, std::string title = "T") {
  ReengagementNotification n;
  n.title = std::move(title);
  n.body = "  Come back!  ";
  n.badge = 1;
  n.delay = std::move(delay);
  n.time = std::move(time);
  n.repeat = std::move(repeat);
  return n;
}

TEST(ReengagementNotificationTest, ValidationAndFirstDeliveryTable) {
  // At 20:00 a delivery time of 09:00 has already passed, which forces the move to the next day;
  // the other rows start at 10:00.
  const LocalDateTime ten(2026, 5, 1, 10, 0), eight(2026, 5, 1, 20, 0);
  // An empty warning means that none may be logged. The first delivery and the repeats count only
  // for valid rows, so invalid ones leave them blank.
  struct Case {
    ReengagementNotification n;
    LocalDateTime now;
    bool valid;
    LocalDateTime first;
    int repeats;
    std::string warning;
  };
  // The delay is added first, then the time of day is applied: from 10:00 on May 1, "1 days" with
  // "19:00" gives 19:00 on May 2. A time may carry days, counted from midnight: "1.02:30:15" gives
  // 02:30:15 on May 2. An interval without a count repeats 100 times, and a larger count is cut to
  // 100, both with a warning. A count of zero or one that cannot be read makes the entry invalid,
  // as do a zero interval, a negative delay and spans as long as 100000 days.
  std::vector<Case> cases = {
      {Entry("2 hours", "", ""), ten, true, LocalDateTime(2026, 5, 1, 12, 0), 1, ""},
      {Entry("", "09:00", ""), eight, true, LocalDateTime(2026, 5, 2, 9, 0), 1, ""},
      {Entry("1 days", "19:00", "1 days x 3"), ten, true, LocalDateTime(2026, 5, 2, 19, 0), 3, ""},
      {Entry("", "1.02:30:15", ""), ten, true, LocalDateTime(2026, 5, 2, 2, 30, 15), 1, ""},
      {Entry("", "", "1 days"), ten, true, ten, 100, "Repeat Count 100(MaxRepeatCount) is not recomended"},
      {Entry("", "", "1 days x 0"), ten, false, {}, 0, "The repeat count[0] is invalid"},
      {Entry("", "", "1 days x many"), ten, false, {}, 0, "The repeat count[0] is invalid"},
      {Entry("", "", "0 days x 2"), ten, false, {}, 0, "Fail to parse repeat interval for 0 days x 2"},
      {Entry("soon", "", ""), ten, false, {}, 0, "Fail to parse delay for soon"},
      {Entry("-1 days", "", ""), ten, false, {}, 0, "Fail to parse delay for -1 days"},
      {Entry("", "25:00", ""), ten, false, {}, 0, "Fail to parse time for 25:00"},
      {Entry("", "noon", ""), ten, false, {}, 0, "Fail to parse time for noon"},
      {Entry("", "", "1 seconds x 20000"), ten, true, ten, 100,
       "The repeat count[20000] is more than 100(MaxRepeatCount); 100 are scheduled"},
      {Entry("", "", "1 seconds x 2147483647"), ten, true, ten, 100,
       "The repeat count[2147483647] is more than 100(MaxRepeatCount); 100 are scheduled"},
      {Entry("100000 days", "", ""), ten, false, {}, 0, "Fail to parse delay for 100000 days"},
      {Entry("", "", "100000 days x 2"), ten, false, {}, 0, "Fail to parse repeat interval for 100000 days x 2"},
  };
  ReengagementNotification blank = Entry("", "", "");
  // Only spaces are left, so trimming empties the body. Such an entry is invalid, but no warning
  // is logged for it.
  blank.body = "   ";
  cases.push_back({blank, ten, false, {}, 0, ""});
  for (Case& c : cases) {
    // Opened anew for each row, so that the warnings of one row are not counted for the next.
    LogCapture warnings(engine::LogLevel::Warning);
    const std::string label = c.n.delay + "|" + c.n.time + "|" + c.n.repeat;
    EXPECT_EQ(c.n.Validate(), c.valid) << label;
    EXPECT_EQ(warnings.lines, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
        << label;
    // A rejected entry has no delivery time or repeat count to compare.
    if (!c.valid) continue;
    EXPECT_EQ(c.n.Schedule(c.now).ToIsoString(), c.first.ToIsoString()) << label;
    EXPECT_EQ(c.n.RepeatCount(), c.repeats) << label;
    EXPECT_EQ(c.n.body, "Come back!") << "trimmed";
    EXPECT_TRUE(c.n.Validate()) << "remembered";
  }
}

class ReengagementTest : public StorageTest {
 protected:
  // A manager of our own (not the process instance), set up as the asset would be.
  std::unique_ptr<ReengagementNotificationManager> Make(const std::string& defaultJson, bool fromRemote = false) {
    auto m = ReengagementNotificationManager::Create();
    m->defaultReengagementRemoteConfigJson = defaultJson;
    m->showsDebugLog = true;
    // The choice goes into the development-build mode, which is the one that applies when the
    // tests run.
    m->modeInDevelopmentBuild =
        fromRemote ? ReengagementNotificationManager::Mode::RemoteConfig : ReengagementNotificationManager::Mode::DefaultJson;
    return m;
  }
  Orvane::ApplicationStatusDetector& detector() { return *Orvane::ApplicationStatusDetector::Instance(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 30.0);
  }
  static std::string Set(const std::string& items) { return R"({"notifications":[)" + items + "]}"; }
  // One delivery from the first entry and three from the second make the 4 notifications expected
  // later; the third has an empty body and must be dropped.
  static inline const std::string kSet =
      Set(R"({"title":"","body":"Hungry?","badge":2,"delay":"2 hours"},)"
          R"({"title":"City","body":"Crowds!","badge":1,"delay":"1 days","repeat":"1 days x 3"},)"
          R"({"title":"Gone","body":"","delay":"1 hours"})");
};

TEST_F(ReengagementTest, GoingToTheBackgroundSchedulesAndComingBackWithdraws) {
  // Holds the service back, so that Init cannot finish before FinishInitialize is called below.
  notifications.initializesAtOnce = false;
  auto m = Make(kSet);
  m->Init();
  EXPECT_EQ(notifications.initializeCalls, 1);
  EXPECT_FALSE(m->Config().has_value()) << "it waits for the service";
  LogCapture info;
  notifications.FinishInitialize();
  ASSERT_TRUE(m->Config().has_value());
  EXPECT_EQ(m->Config()->notifications->size(), 2u) << "the entry without a body is dropped";
  EXPECT_EQ(notifications.pushEnabled, 1);
  // The fake clock does not move between here and the pause, so the differences below can be
  // compared exactly.
  const LocalDateTime now = LocalDateTime::Now();
  detector().OnApplicationPause(true);
  auto scheduled = notifications.Scheduled();
  ASSERT_EQ(scheduled.size(), 4u);
  EXPECT_EQ(scheduled[0].id, 1000000001);
  EXPECT_EQ(scheduled[0].title, "Hungry?") << "no title: the body is the title";
  EXPECT_EQ(scheduled[0].text, "Tap to play!");
  EXPECT_EQ(scheduled[0].badge, 2);
  EXPECT_EQ((scheduled[0].when - now).count(), 7200.0);
  // The first delivery is one day away and the interval is one day, so the three fall 1, 2 and 3
  // days from now. Their ids run on from the first entry's.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(scheduled[i].id, 1000000001 + i);
    EXPECT_EQ(scheduled[i].text, "Crowds!");
    EXPECT_EQ((scheduled[i].when - now).count(), 86400.0 * i);
  }
  // Only the count is stored. As ids are consecutive from 1000000001, a 4 is enough to find all of
  // them again.
  EXPECT_EQ(Orvane::IOUtility::EncryptedPrefs::LoadEncryptedInt("reengagement", 0), 4);
  EXPECT_EQ(info.lines.back(), "Schedule and save 4 notifications in total.");
  detector().OnApplicationPause(false);
  // Each id is both hidden and cancelled, which covers notifications already on display as well as
  // those still waiting.
  EXPECT_EQ(notifications.hidden, (std::vector<int>{1000000001, 1000000002, 1000000003, 1000000004}));
  EXPECT_EQ(notifications.cancelled, notifications.hidden);
  EXPECT_TRUE(notifications.Scheduled().empty());
  EXPECT_FALSE(Orvane::IOUtility::EncryptedPrefs::HasEncryptedKey("reengagement"));
  // Going away, back and away again must neither add up nor leave old ones behind: the result is
  // 4, not 8.
  detector().OnApplicationPause(true);
  detector().OnApplicationPause(false);
  detector().OnApplicationPause(true);
  EXPECT_EQ(notifications.Scheduled().size(), 4u) << "every move to the background schedules the same ids";
}

TEST_F(ReengagementTest, TheRemoteValueReplacesTheDefaultAndABrokenOneFallsBack) {
  struct Case {
    std::optional<std::string> remoteValue;
    std::string firstBody;
  };
  // The fallback rows differ in kind: text that is not JSON, JSON that is not a set of
  // notifications, and no value at all.
  for (const Case& c : std::vector<Case>{{Set(R"({"title":"R","body":"From the server","delay":"1 hours"})"), "From the server"},
                                         {std::string("{not json"), "Hungry?"},
                                         {std::string("42"), "Hungry?"},
                                         {std::string("[]"), "Hungry?"},
                                         {std::nullopt, "Hungry?"}}) {
    // The server's values outlive a round of the loop; without this the last row, which sets none,
    // would still see the one before.
    remote.server.clear();
    if (c.remoteValue) remote.server["reengagement"] = *c.remoteValue;
    auto m = Make(kSet, true);
    m->Init();
    remote.FinishFetch();
    // The manager takes up the finished fetch while frames run, so its config is read only after
    // them.
    Frames(2);
    ASSERT_TRUE(m->Config().has_value()) << c.firstBody;
    // Stops here if the list is empty, because front() below is undefined then.
    ASSERT_TRUE(m->Config()->notifications.has_value() && !m->Config()->notifications->empty())
        << c.remoteValue.value_or("no value");
    EXPECT_EQ(m->Config()->notifications->front().body, c.firstBody);
  }
}

TEST_F(ReengagementTest, NothingValidOrNotAllowedSchedulesNothing) {
  LogCapture info;
  // The only entry has a blank body. With nothing left, the manager keeps no config at all, not
  // one with an empty list.
  auto m = Make(Set(R"({"title":"x","body":"  "})"));
  m->Init();
  EXPECT_FALSE(m->Config().has_value());
  EXPECT_EQ(info.lines.back(), "NO valid reengagement notifications. The config may be wrong.");
  notifications.allowed = false;
  auto off = Make(kSet);
  off->Init();
  EXPECT_FALSE(off->Config().has_value()) << "not allowed and not enabled on install";
  // Both managers exist at this point, so the empty schedule covers the one without a config as
  // well as the one that is not allowed.
  detector().OnApplicationPause(true);
  EXPECT_TRUE(notifications.Scheduled().empty());
}

// However large the repeat counts a server sends, going to the background
// schedules a bounded set and writes the schedule file once, not once per
// notification (which rewrote and synced the whole file each time).
TEST_F(ReengagementTest, HugeRepeatCountsScheduleABoundedSetWrittenOnce) {
  platform::FakeFileSystem files;
  platform::StoredLocalNotifications desktop(false);
  // Takes the place of the fixture's service before the manager is made, so that scheduling goes
  // through the desktop service and its file.
  platform::LocalNotificationService::SetCurrent(&desktop);
  auto m = Make(Set(R"({"title":"x","body":"Back!","delay":"1 hours","repeat":"1 seconds x 20000"},)"
                    R"({"title":"y","body":"Again","delay":"1 hours","repeat":"1 seconds x 2147483647"})"));
  m->Init();
  ASSERT_TRUE(m->Config().has_value());
  // Read after Init, so that only the writes of the moves to and from the background are counted.
  const int before = files.writeCount;
  detector().OnApplicationPause(true);
  // Each of the two entries is cut to 100 repeats, which gives 200.
  EXPECT_EQ(desktop.Scheduled().size(), 200u);
  EXPECT_EQ(files.writeCount - before, 1);
  detector().OnApplicationPause(false);
  EXPECT_TRUE(desktop.Scheduled().empty());
  EXPECT_EQ(files.writeCount - before, 2);
  // No schedule reaches this count. Walking it would mean over two billion ids, and counting up
  // from 1000000001 that far would pass the range of an int.
  Orvane::IOUtility::EncryptedPrefs::SaveEncryptedInt("reengagement", INT_MAX);
  detector().OnApplicationPause(false);
  EXPECT_EQ(files.writeCount - before, 2) << "a stored count beyond any schedule walks no more ids";
  // The desktop service is local to this test, so the fixture's own goes back in before it is
  // destroyed.
  platform::LocalNotificationService::SetCurrent(&notifications);
}

// A remote set of the wrong shape is no set: the default one is used, not nothing.
TEST_F(ReengagementTest, ARemoteSetWithoutAListFallsBackToTheDefault) {
  // All three parse as JSON: in the first the list is a number, in the second it is absent, and
  // the third is an array where an object is needed.
  for (const std::string value : {R"({"notifications": 5})", R"({})", R"([1,2])"}) {
    remote.server.clear();
    remote.server["reengagement"] = value;
    auto m = Make(kSet, true);
    m->Init();
    remote.FinishFetch();
    Frames(2);
    ASSERT_TRUE(m->Config().has_value()) << value;
    EXPECT_EQ(m->Config()->notifications->front().body, "Hungry?") << value;
  }
}

}  // namespace
