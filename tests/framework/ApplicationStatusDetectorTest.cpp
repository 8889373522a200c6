/*
 * Drives the detector through reported pauses, quits and device turns, and counts the callbacks it
 * raises. The first two tests use the shared instance, while the orientation test builds a new
 * component for each case, because the autorotate settings have to be in place before the detector
 * starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "framework/core/ApplicationStatusDetector.h"
#include "fakes/FakeClock.h"
#include "support/EngineFixture.h"

using namespace engine;
using Orvane::ApplicationStatusDetector;

namespace {

class ApplicationStatusDetectorTest : public EngineTest {
 protected:
  platform::FakeClock clock;
};

TEST_F(ApplicationStatusDetectorTest, SuspendAndResumePairUp) {
  ApplicationStatusDetector* d = ApplicationStatusDetector::Instance();
  int suspends = 0;
  std::vector<double> resumes;
  d->OnSuspend.Add([&] { ++suspends; });
  d->OnResume.Add([&](platform::TimeSpan away) { resumes.push_back(away.count()); });
  Application::ReportPause(false);  // a resume without a pause does nothing
  Application::ReportPause(true);
  clock.Advance(std::chrono::seconds(40));
  Application::ReportPause(true);  // repeated pause: nothing
  clock.Advance(std::chrono::seconds(50));
  Application::ReportPause(false);
  EXPECT_EQ(suspends, 1);
  ASSERT_EQ(resumes.size(), 1u);
  // The pause began at 0 s and was repeated at 40 s. An answer of 90 rather than 50 shows that the
  // repeat did not restart the measurement.
  EXPECT_NEAR(resumes[0], 90.0, 1e-6);
}

TEST_F(ApplicationStatusDetectorTest, KeptAcrossSceneLoadsAndReportsQuit) {
  SceneManager::RegisterScene("Main", [](Scene&) {});
  ApplicationStatusDetector* d = ApplicationStatusDetector::Instance();
  int quits = 0;
  d->OnQuit.Add([&] { ++quits; });
  engine().scenes().LoadSceneNow("Main");
  EXPECT_EQ(ApplicationStatusDetector::Instance(), d);
  Application::ReportQuit();
  EXPECT_EQ(quits, 1);
}

TEST_F(ApplicationStatusDetectorTest, OrientationWatchOnlyWhenRotatable) {
  struct Case {
    bool landscapeLeft;
    std::vector<DeviceOrientation> path;
    int expectedChanges;
  };
  using D = DeviceOrientation;
  const Case cases[] = {
      {false, {D::LandscapeLeft}, 0},              // portrait only: no watch
      {true, {D::LandscapeLeft}, 1},               // a real turn
      {true, {D::FaceUp, D::Portrait}, 0},         // laid flat and back: nothing
      {true, {D::FaceUp, D::LandscapeLeft}, 1},    // laid flat, lifted sideways
  };
  // Lying flat is not a change in itself. The next upright position is compared with the one held
  // before, so Portrait, FaceUp, Portrait gives 0 and Portrait, FaceUp, LandscapeLeft gives 1.
  for (const Case& c : cases) {
    Screen::SetAutorotate(true, false, c.landscapeLeft, false);
    Screen::SetDeviceOrientation(D::Portrait);
    GameObject* host = GameObject::Create("host");
    auto* d = host->AddComponent<ApplicationStatusDetector>();
    int changes = 0;
    d->OnChangeOrientation.Add([&](D) { ++changes; });
    for (D o : c.path) {
      Screen::SetDeviceOrientation(o);
      Step(4);
    }
    EXPECT_EQ(changes, c.expectedChanges);
    // Destroyed at once, since its callback refers to this round's counter, which goes away with
    // the round.
    Object::DestroyImmediate(host);
  }
}

}  // namespace
