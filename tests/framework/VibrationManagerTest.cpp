/*
 * Checks which buzzes reach a fake motor for each vibration kind, and how the stored switch and
 * the settings asset hold them back. The fixture installs the motor on top of the storage fakes.
 * Relaunch discards the manager and makes a new one, so what it then reports comes from the
 * preferences and the asset rather than from memory.
 */
#include "StorageFixture.h"
#include "framework/storage/EncryptedPrefs.h"
#include "framework/vibration/VibrationManager.h"
#include "fakes/FakeVibrator.h"

namespace {
using Orvane::VibrationManager;
using Type = VibrationManager::VibrationType;

class VibrationManagerTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    platform::Vibrator::SetCurrent(&motor);
  }
  void TearDown() override {
    platform::Vibrator::SetCurrent(nullptr);
    StorageTest::TearDown();
  }
  /// The manager as the next launch of the app would read it.
  static VibrationManager& Relaunch() {
    // Fetch the manager again after this instead of keeping an earlier reference.
    VibrationManager::ResetInstanceForTests();
    return VibrationManager::Instance();
  }
  platform::FakeVibrator motor;
};

TEST_F(VibrationManagerTest, EachKindBuzzesWithItsOwnShape) {
  VibrationManager& v = VibrationManager::Instance();
  EXPECT_TRUE(v.Enable()) << "on for a first run";
  EXPECT_TRUE(v.IsSupported());
  struct Case {
    Type type;
    std::vector<int> shape;
    bool pattern;
  } cases[] = {
      {Type::SelectionChange, {15}, false},
      {Type::ImpactLight, {15}, false},
      {Type::ImpactMedium, {30}, false},
      {Type::ImpactHeavy, {40}, false},
      {Type::NotificationSuccess, {0, 15, 60, 15}, true},
      {Type::NotificationWarning, {0, 15, 120, 15}, true},
      {Type::NotificationFailure, {0, 15, 50, 15, 50, 20}, true},
      {Type::DefaultVibrate, {}, false},
  };
  float lastStrength = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Cleared for each kind, so one buzz at index 0 belongs to this kind alone.
    motor.buzzes.clear();
    EXPECT_TRUE(v.Vibrate(c.type));
    ASSERT_EQ(motor.buzzes.size(), 1u);
    EXPECT_EQ(motor.buzzes[0].pattern, c.shape);
    EXPECT_EQ(motor.buzzes[0].isPattern, c.pattern);
    // The comparison relies on the table listing these kinds from light to heavy. Equal strengths
    // pass.
    if (c.type <= Type::ImpactHeavy) {
      EXPECT_GE(motor.buzzes[0].strength, lastStrength) << "a heavier impact is no weaker";
      lastStrength = motor.buzzes[0].strength;
    }
  }
  EXPECT_FALSE(v.Vibrate(static_cast<Type>(8))) << "an unknown kind";
  // The one buzz is left from the last case in the table, so the unknown kind added none.
  EXPECT_TRUE(motor.buzzes.size() == 1u);
}

TEST_F(VibrationManagerTest, TheSwitchIsStoredEncipheredAndSurvivesARelaunch) {
  VibrationManager::Instance().SetEnable(false);
  EXPECT_FALSE(VibrationManager::Instance().Vibrate(Type::ImpactHeavy));
  EXPECT_TRUE(motor.buzzes.empty());
  // The name under which the switch is stored must not be readable either.
  for (const auto& entry : prefs.Entries()) EXPECT_EQ(entry.name.find("Vibration"), std::string::npos);
  // Each Relaunch reads the switch anew, so every one of these checks tests the stored value.
  EXPECT_FALSE(Relaunch().Enable());
  EXPECT_FALSE(Relaunch().Vibrate(Type::DefaultVibrate));
  Relaunch().SetEnable(true);
  EXPECT_TRUE(Relaunch().Enable());
  EXPECT_TRUE(Relaunch().Vibrate(Type::ImpactLight));
  EXPECT_EQ(motor.buzzes.size(), 1u);
}

TEST_F(VibrationManagerTest, TheAssetDecidesWhichKindsMayVibrate) {
  TempDir assets;
  platform::FileSystem::Current().CreateDirectories(assets / "Settings");
  platform::FileSystem::Current().WriteAtomic(
      assets / "Settings/VibrationManager.json",
      R"({"enableDefault": false, "impactLight": false, "notificationSuccess": false})");
  // Must be set before Relaunch, since the new manager takes its settings from this folder.
  engine.app().assetsPath = assets.path();
  VibrationManager& v = Relaunch();
  EXPECT_FALSE(v.Enable()) << "the asset's default for a first run";
  // Switched on so that the flags for the kinds are all that can stop a buzz below.
  v.SetEnable(true);
  EXPECT_FALSE(v.IsSetType(Type::ImpactLight));
  EXPECT_FALSE(v.Vibrate(Type::ImpactLight));
  EXPECT_TRUE(v.IsSetType(Type::NotificationSuccess)) << "another notification kind is on";
  // A true result does not prove that the motor ran: the motor is still empty here, and the first
  // buzz comes with the warning.
  EXPECT_TRUE(v.Vibrate(Type::NotificationSuccess)) << "allowed, but its own flag is off";
  EXPECT_TRUE(motor.buzzes.empty());
  EXPECT_TRUE(v.Vibrate(Type::NotificationWarning));
  EXPECT_EQ(motor.buzzes.size(), 1u);
}

}  // namespace
