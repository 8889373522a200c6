/*
 * Checks that a gauge turns a ratio into the size of its bar inside a track, and that its label
 * and bar may both be absent. The helper builds a real transform hierarchy, so the expected sizes
 * come from layout arithmetic on the 400 x 40 track.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/Gauge.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class GaugeTest : public EngineTest {
 protected:
  // A 400 x 40 track with a bar pinned to one side of it.
  Orvane::UI::Gauge* Make(const engine::Vector2& anchorMin, const engine::Vector2& anchorMax) {
    GameObject* track = GameObject::CreateWith<RectTransform>("Track");
    static_cast<RectTransform&>(track->transform()).SetSizeDelta({400, 40});
    GameObject* bar = GameObject::CreateWith<RectTransform>("Bar", &track->transform());
    auto& rt = static_cast<RectTransform&>(bar->transform());
    // Anchors that coincide on one axis pin the bar there; on the other axis they span the track.
    // With a zero size delta the bar starts with no length along the pinned axis.
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta({0, 0});
    auto* gauge = track->AddComponent<Orvane::UI::Gauge>();
    gauge->bar = &rt;
    return gauge;
  }
};

TEST_F(GaugeTest, TheBarGrowsAlongItsPinnedSideAndTheRatioIsClamped) {
  Orvane::UI::Gauge* left = Make({0, 0}, {0, 1});
  // A quarter of the 400 wide track is 100.
  left->SetRatio(0.25f);
  EXPECT_FLOAT_EQ(left->bar->rect().width, 100.0f);
  EXPECT_FLOAT_EQ(left->bar->rect().height, 40.0f) << "the other axis keeps stretching";
  left->SetRatio(3.0f);
  EXPECT_FLOAT_EQ(left->GetRatio(), 1.0f);
  EXPECT_FLOAT_EQ(left->bar->rect().width, 400.0f);
  left->SetRatio(-1.0f);
  EXPECT_FLOAT_EQ(left->bar->rect().width, 0.0f);

  Orvane::UI::Gauge* bottom = Make({0, 0}, {1, 0});
  // Pinned to the bottom, the bar grows in height instead: half of 40 is 20.
  bottom->SetRatio(0.5f);
  EXPECT_FLOAT_EQ(bottom->bar->rect().height, 20.0f);
  EXPECT_FLOAT_EQ(bottom->bar->rect().width, 400.0f);
}

TEST_F(GaugeTest, ALabelIsOptional) {
  Orvane::UI::Gauge* gauge = Make({0, 0}, {0, 1});
  gauge->SetLabel("no label, no harm");
  GameObject* text = GameObject::CreateWith<RectTransform>("Label");
  gauge->label = text->AddComponent<engine::Text>();
  gauge->SetLabel("3 / 10");
  EXPECT_EQ(gauge->label->text(), "3 / 10");
  // Without a bar the ratio is still remembered.
  gauge->bar = nullptr;
  gauge->SetRatio(0.3f);
  EXPECT_FLOAT_EQ(gauge->GetRatio(), 0.3f);
}

}  // namespace
