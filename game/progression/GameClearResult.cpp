/*
 * Fills the results table from the roster's eat counts and then plays the rewards. Init sorts the
 * dinosaurs, writes the rows and, when the player's row is shown, schedules the stars through
 * SendStars and MoveStarEffect. Start works apart from that: it writes the current balance and
 * listens for coin changes, which CountUpCoin turns into a rolling number. Delayed callbacks and
 * sequences hold engine::Ref handles and test them before use, because the panel may be gone when
 * they run.
 */
#include "game/progression/GameClearResult.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/user/VirtualCoin.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"

using engine::Vector3;

const engine::Color GameClearResult::PlayerRowColor = engine::Color::FromBytes(0, 151, 255, 255);

void GameClearResult::Start() {
  Game* game = Game::Instance();
  if (!game || !game->Coin) return;
  if (currentGold) currentGold->SetText(std::to_string(game->Coin->Current()));
  engine::Ref<GameClearResult> self(this);
  // Left attached: the match controller clears the coin's handlers when the
  // next scene starts.
  game->Coin->OnChanged.Add([self](int64_t from, int64_t to) {
    if (!self) return;
    Game* g = Game::Exists() ? Game::Instance() : nullptr;
    // Only changes during a started match are animated; at other times the counter keeps its text.
    if (g && g->IsStarted) self->StartSequence(CountUpCoin(self, from, to));
  });
}

engine::Sequence GameClearResult::CountUpCoin(engine::Ref<GameClearResult> self, int64_t from, int64_t to) {
  if (!self) co_return;
  if (self->currentGold) self->currentGold->SetText(std::to_string(from));
  co_await engine::Seconds{0.5};
  // The balance is interpolated and cut to whole coins: from 120 to 170, t = 0.25 gives 132.5 and
  // shows "132".
  co_await LerpUtil::LerpSignInOut(1.0f, [self, from, to](float t) {
    if (!self || !self->currentGold) return;
    const float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
    self->currentGold->SetText(std::to_string(static_cast<int64_t>(std::trunc(value))));
  });
}

void GameClearResult::Init() {
  DinosaurManager* manager = DinosaurManager::Instance();
  Game* game = Game::Instance();
  if (!manager || !game) return;
  std::vector<Dinosaur*> order;
  for (const auto& d : manager->Dinosaurs) {
    if (d) order.push_back(d.Get());
  }
  // Equal scores keep their roster order, so the table never shuffles ties.
  std::stable_sort(order.begin(), order.end(),
                   [](Dinosaur* a, Dinosaur* b) { return a->eatCount > b->eatCount; });
  // The shortest list decides, so no label is indexed past its end: eight dinosaurs with six
  // labels of each kind give 6, four dinosaurs give 4.
  const size_t rows =
      std::min({order.size(), playerNames.size(), scores.size(), static_cast<size_t>(RowCount)});
  // Runs past the visible rows on purpose: a player in eighth place still gets playerPlace = 8,
  // while the statistics' rank is written only for a visible row.
  for (size_t i = 0; i < order.size(); ++i) {
    Dinosaur* d = order[i];
    if (d->IsPlayer) playerPlace = static_cast<int>(i) + 1;
    if (i >= rows) continue;
    if (playerNames[i]) playerNames[i]->SetText(d->PlayerName());
    if (scores[i]) scores[i]->SetText(std::to_string(d->eatCount));
    if (!d->IsPlayer) continue;
    if (playerNames[i]) {
      engine::Transform* row = playerNames[i]->transform().parent();
      if (auto* back = row ? row->gameObject().GetComponent<engine::Image>() : nullptr)
        back->SetColor(PlayerRowColor);
    }
    game->Stat.Rank = static_cast<int>(i) + 1;
    if (scores[i]) SendStars(scores[i]->transform());
  }
}

void GameClearResult::SendStars(engine::Transform& from) {
  engine::Ref<GameClearResult> self(this);
  engine::Ref<engine::Transform> source(&from);
  engine::Ref<engine::Transform> target = starDestination;
  for (int j = 0; j < 10; ++j) {
    // Star j starts at 0.5 + 0.1 * j seconds, so the first leaves at 0.5 and the tenth at 1.4.
    LerpUtil::DelayStart(*this, static_cast<float>(j) * 0.1f + 0.5f, [self, source, target] {
      if (self) self->StartSequence(MoveStarEffect(self, source, target));
    });
  }
}

engine::Sequence GameClearResult::MoveStarEffect(engine::Ref<GameClearResult> self,
                                                 engine::Ref<engine::Transform> from,
                                                 engine::Ref<engine::Transform> to) {
  if (!self || !self->starPrefab || !from || !to) co_return;
  engine::GameObject* made = self->starPrefab(self->transform());
  if (!made) co_return;
  engine::Ref<engine::GameObject> star(made);
  // Both ends are copied before the flight, so the path stays fixed even if the row or the counter
  // moves or disappears.
  const Vector3 a = from->position();
  const Vector3 b = to->position();
  co_await LerpUtil::LerpSignInOut(0.75f, [star, a, b](float t) {
    if (!star) return;
    star->transform().SetPosition(Vector3::Lerp(a, b, t));
    // Peaks halfway: 0 at t = 0, 0.5 at t = 0.25, 1 at t = 0.5 and back to 0 at the end. The scale
    // therefore runs from 0.2 up to 1 and down to 0.2.
    const float grow = 1.0f - std::abs(t - 0.5f) * 2.0f;
    star->transform().SetLocalScale(Vector3::Lerp({0.2f, 0.2f, 0.2f}, {1.0f, 1.0f, 1.0f}, grow));
  });
  if (star) engine::Object::Destroy(star.Get());
}
