/*
 * Plays the same clip in two players, reading one picture on each frame and the other just once at
 * the end. Both must show the same moment, so drawing on demand may save work but not change the
 * picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/crosspromotion/VideoPlayer.h"
#include "support/EngineFixture.h"

namespace {
using Orvane::CrossPromotion::VideoPlayer;

class VideoPlayerTest : public EngineTest {
 protected:
  VideoPlayer* Player(const char* name) {
    auto* player = engine::GameObject::Create(name)->AddComponent<VideoPlayer>();
    player->clip = "dino_run";
    player->Play();
    return player;
  }
};

TEST_F(VideoPlayerTest, APictureFirstReadLateShowsTheSameMomentAsOneReadEveryFrame) {
  VideoPlayer* watched = Player("Watched");
  VideoPlayer* unread = Player("Unread");
  Step();
  ASSERT_TRUE(watched->texture());
  // Copied, because the picture is redrawn as the clip plays.
  const std::vector<uint8_t> start = watched->texture()->pixels();
  const uint64_t version = watched->texture()->version();
  for (int i = 0; i < 20; ++i) {
    Step();
    (void)watched->texture()->pixels();
  }
  EXPECT_GT(watched->texture()->version(), version) << "a picture on show is redrawn as it plays";
  EXPECT_FALSE(unread->texture()->realized()) << "nobody read it, so nothing was drawn";
  EXPECT_NE(watched->texture()->pixels(), start) << "the clip moves";
  // This first read makes the unread picture draw, so it has to follow the realized check.
  EXPECT_EQ(unread->texture()->pixels(), watched->texture()->pixels());
}

}  // namespace
