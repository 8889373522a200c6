// What the page's tests and benchmark read of the running game: where the
// match stands, where the player's dinosaur is and the coins it holds. It
// only reads, and creates nothing (no singleton is made by asking).
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Time.h"
#include "framework/user/VirtualCoin.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* chomp_probe() {
  static std::string text;
  nlohmann::json j{{"frame", engine::Time::frameCount()}, {"game", false}};
  if (Game::Exists()) {
    Game* game = Game::Instance();
    j["game"] = true;
    j["started"] = game->IsStarted;
    j["finished"] = game->IsFinished;
    j["coins"] = game->Coin ? game->Coin->Current() : 0;
  }
  if (DinosaurManager::Exists()) {
    if (Dinosaur* player = DinosaurManager::Instance()->Player()) {
      const auto p = player->transform().position();
      j["player"] = {{"x", p.x}, {"z", p.z}, {"level", player->Level}};
    }
  }
  text = j.dump();
  return text.c_str();
}
