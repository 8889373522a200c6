#include "game/presentation/PlayerScoreText.h"

#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"

void PlayerScoreText::Update() {
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* player = manager ? manager->Player() : nullptr;
  int score = player ? player->eatCount : 0;
  // Rewrite only on change: the text is laid out again on every write.
  if (score == shown || !text) return;
  shown = score;
  text->SetText(std::to_string(score));
}
