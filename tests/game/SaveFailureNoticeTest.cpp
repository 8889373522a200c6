/*
 * Reports failed writes and checks that the notice appears once, leaves by itself and stays away
 * after a reload. Both the health record and the notice's memory outlive a scene, so they are
 * reset before the load and again after each test.
 */
#include <gtest/gtest.h>

#include "game/presentation/SaveFailureNotice.h"
#include "platform/StorageHealth.h"
#include "support/MatchFixture.h"

namespace {

class SaveFailureNoticeTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    platform::StorageHealth::ResetForTests();
    SaveFailureNotice::ResetForTests();
    LoadMain();
  }
  void TearDown() override {
    platform::StorageHealth::ResetForTests();
    SaveFailureNotice::ResetForTests();
    MatchTest::TearDown();
  }
  // The object may exist while hidden, so finding it is not enough.
  static bool Up() {
    engine::GameObject* notice = engine::GameObject::Find("SaveNotice");
    return notice && notice->activeInHierarchy();
  }
};

TEST_F(SaveFailureNoticeTest, ShowsOnceWhenSavingFailsAndNotAgainAfterAReload) {
  Step(30);
  EXPECT_FALSE(Up()) << "nothing failed yet";
  platform::StorageHealth::ReportWriteFailure("disk full");
  Step(2);
  EXPECT_TRUE(Up());
  Step(6 * 60);
  EXPECT_FALSE(Up()) << "it goes away by itself";
  LoadMain();
  platform::StorageHealth::ReportWriteFailure("disk still full");
  Step(30);
  EXPECT_FALSE(Up()) << "once per run, not once per match";
}

}  // namespace
