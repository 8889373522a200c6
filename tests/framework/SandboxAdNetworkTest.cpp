/*
 * Checks the sandbox ad network with its worker thread running, first alone and then behind
 * AdManager. In the lockstep runs the main thread sets a frame number, pumps a fixed slice of time
 * and reads back what Recorder noted on the worker, so a seed fixes the whole list of lines. The
 * AdManager tests put the sandbox in place of the fixture's network, step until an ad is ready,
 * show it, and check that the game's own callback arrives on the main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "AdsFixture.h"
#include "platform/AdNetworkListener.h"
#include "platform/SandboxAdNetwork.h"

// These run the network's worker thread for real; the thread sanitizer step
// of make test-sanitize picks them up by the word Concurrent.
namespace {
using platform::SandboxAdNetwork;
using platform::SandboxAdSettings;

// Writes down what the network says, with the frame it said it in.
class Recorder final : public platform::AdNetworkListener {
 public:
  std::atomic<int> frame{0};
  std::atomic<int> offMainThread{0};
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex);
    return lines;
  }

  void OnInterstitialLoaded(const std::string& u) override { Note("loaded " + u); }
  void OnInterstitialLoadFailed(const std::string& u, int code) override { Note("failed " + u + " " + std::to_string(code)); }
  void OnRewardedAdLoaded(const std::string& u) override { Note("loaded " + u); }
  void OnRewardedAdLoadFailed(const std::string& u, int code) override { Note("failed " + u + " " + std::to_string(code)); }
  void OnRewardedAdDisplayed(const std::string& u) override { Note("shown " + u); }
  void OnRewardedAdReceivedReward(const std::string& u, const std::string& label, int amount) override {
    Note("reward " + u + " " + label + " " + std::to_string(amount));
  }
  void OnRewardedAdHidden(const std::string& u) override { Note("hidden " + u); }

 private:
  void Note(const std::string& what) {
    // mainThread is the thread that built the recorder. Callbacks from elsewhere are counted, and
    // a test later compares that count with the number of lines.
    if (std::this_thread::get_id() != mainThread) ++offMainThread;
    std::lock_guard lock(mutex);
    lines.push_back(std::to_string(frame.load()) + " " + what);
  }
  std::mutex mutex;
  std::vector<std::string> lines;
};

SandboxAdSettings QuickSettings(double fillRate) {
  SandboxAdSettings s;
  s.sdkInitSeconds = 0.1;
  s.loadLatencySeconds = 0.25;
  s.fillRate = fillRate;
  s.rewardedSeconds = 0.5;
  return s;
}

// Loads both formats again and again for 90 frames, reloading as soon as a
// load ends, and writes down every callback with its frame.
std::vector<std::string> RunLockstep(uint64_t seed, double fillRate, int* offMainThread = nullptr) {
  SandboxAdNetwork network(QuickSettings(fillRate), SandboxAdNetwork::Clock::Lockstep, seed);
  Recorder recorder;
  network.AddListener(&recorder);
  network.InitializeSdk();
  network.LoadInterstitial("i");
  network.LoadRewardedAd("r");
  size_t seen = 0;
  for (int f = 1; f <= 90; ++f) {
    recorder.frame = f;
    // A frame is 1/30 s, so 90 of them cover three seconds. The frame number is set first because
    // callbacks made during the pump stamp their lines with it.
    network.Pump(1.0 / 30.0);
    const auto lines = recorder.Lines();
    for (; seen < lines.size(); ++seen) {
      // In a line such as "11 failed i 204" only the unit name matches " i", since loaded and
      // failed start with other letters. No ad is shown here, so no reward line can match " r"
      // either.
      if (lines[seen].find(" i") != std::string::npos) network.LoadInterstitial("i");
      if (lines[seen].find(" r") != std::string::npos) network.LoadRewardedAd("r");
    }
  }
  // The recorder is declared after the network and so destroyed before it; it has to leave the
  // listener list first.
  network.RemoveListener(&recorder);
  if (offMainThread) *offMainThread = recorder.offMainThread;
  return recorder.Lines();
}

TEST(SandboxAdNetworkTest, ConcurrentLockstepGivesTheSameCallbacksInTheSameFramesForASeed) {
  int offMain = 0;
  const auto first = RunLockstep(5, 0.6, &offMain);
  EXPECT_EQ(first, RunLockstep(5, 0.6));
  EXPECT_NE(first, RunLockstep(6, 0.6)) << "another seed, other outcomes";
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(offMain, static_cast<int>(first.size())) << "every callback comes from the network's thread";
  // A start-up of 0.1 s and a latency of 0.25 s make 0.35 s, or 10.5 frames, so the load ends in
  // frame 11.
  EXPECT_EQ(first.front(), "11 failed i 204") << "the first load ends after the start-up and its latency";
}

TEST(SandboxAdNetworkTest, ConcurrentWithNoFillEveryLoadFailsWithANetworkCode) {
  const auto lines = RunLockstep(9, 0.0);
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines) {
    EXPECT_TRUE(l.find("failed") != std::string::npos) << l;
    const bool known = l.ends_with(" 204") || l.ends_with(" -1000") || l.ends_with(" -1001");
    EXPECT_TRUE(known) << l;
  }
}

class SandboxWithAdManagerTest : public AdsTest {};

TEST_F(SandboxWithAdManagerTest, ConcurrentRewardedVideoWatchedInLockstepPaysOnTheMainThread) {
  SandboxAdNetwork sandbox(QuickSettings(1.0), SandboxAdNetwork::Clock::Lockstep, 1);
  platform::AdNetworkService::SetCurrent(&sandbox);
  AdManager& ads = Ads();
  Step(12);
  ASSERT_TRUE(ads.IsRewardBasedVideoLoaded());
  std::optional<Orvane::Ads::AdReward> paid;
  std::thread::id paidOn;
  ads.ShowRewardBasedVideo([&](std::optional<Orvane::Ads::AdReward> r) {
    paid = r;
    paidOn = std::this_thread::get_id();
  });
  Step(14);
  EXPECT_FALSE(paid) << "half a second of video is not over yet";
  Step(4);
  // paid is empty before the callback and also after one without a reward, so this shows that a
  // reward came.
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->Label(), "coins");
  EXPECT_EQ(paidOn, std::this_thread::get_id());
  Step(12);
  EXPECT_TRUE(ads.IsRewardBasedVideoLoaded()) << "the next video loaded after the interval";
  // The sandbox is a local of this test, so the manager is reset and the service pointed back at
  // the fixture's network before it goes out of scope.
  AdManager::ResetInstanceForTests();
  platform::AdNetworkService::SetCurrent(&network);
}

TEST_F(SandboxWithAdManagerTest, ConcurrentRealTimeInterstitialClosedByThePlayerEndsOnTheMainThread) {
  SandboxAdSettings settings = QuickSettings(1.0);
  settings.loadLatencySeconds = 0.01;
  settings.sdkInitSeconds = 0.0;
  SandboxAdNetwork sandbox(settings, SandboxAdNetwork::Clock::RealTime, 1);
  platform::AdNetworkService::SetCurrent(&sandbox);
  AdManager& ads = Ads();
  // Time passes on its own with this clock, so the loop sleeps and steps for up to 400 rounds of
  // at least 2 ms instead of counting frames.
  for (int i = 0; i < 400 && !ads.IsInterstitialLoaded(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Step();
  }
  ASSERT_TRUE(ads.IsInterstitialLoaded());
  std::thread::id closedOn;
  ads.ShowInterstitial([&closedOn] { closedOn = std::this_thread::get_id(); });
  Step();
  sandbox.ReportClosed();
  // A default thread id stands for no thread, so it marks that the callback has not run yet.
  for (int i = 0; i < 400 && closedOn == std::thread::id(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Step();
  }
  EXPECT_EQ(closedOn, std::this_thread::get_id());
  EXPECT_EQ(ads.InterstitialsShown(), 1);
  AdManager::ResetInstanceForTests();
  platform::AdNetworkService::SetCurrent(&network);
}

}  // namespace
