/*
 * Drops the main bar to the new rate at once, while the red trail waits a quarter second and then
 * slides there from where it stood.
 */
#include "game/city/HpGauge.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "game/match/LerpUtil.h"

void HpGauge::SetHpRate(float rate) {
  // Ends the trail of an earlier hit, which would otherwise write the same fill as the new one.
  StopAllSequences();
  StartSequence(DecreaseRedGauge(redGauge ? redGauge->fillAmount() : rate, rate));
  if (gauge) gauge->SetFillAmount(rate);
}

void HpGauge::SetAlpha(float v) {
  if (!background) return;
  engine::Color c = background->color();
  c.a = v;
  background->SetColor(c);
}

engine::Sequence HpGauge::DecreaseRedGauge(float from, float to) { return RedTrail(this, from, to); }

engine::Sequence HpGauge::RedTrail(engine::Ref<HpGauge> self, float from, float to) {
  if (self->redGauge) self->redGauge->SetFillAmount(from);
  co_await engine::Seconds{0.25};
  if (!self) co_return;
  co_await LerpUtil::Lerp(0.25f, [self, from, to](float t) {
    if (self && self->redGauge) self->redGauge->SetFillAmount(engine::Mathf::LerpUnclamped(from, to, t));
  });
}
