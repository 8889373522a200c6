// What the page's tests and benchmark read of the running game: where the
// match stands and its clock, where the player's dinosaur is, the coins it
// holds, the name being typed and kept, and whether the game is asking a question. It
// only reads, and creates nothing (no singleton is made by asking).
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "framework/user/VirtualCoin.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/progression/InGameDialog.h"
#include "platform/StoredSettings.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* chomp_probe() {
  static std::string text;
  nlohmann::json j{{"frame", engine::Time::frameCount()}, {"time", engine::Time::timeAsDouble()}, {"game", false}};
  if (Game::Exists()) {
    Game* game = Game::Instance();
    j["game"] = true;
    j["started"] = game->IsStarted;
    j["finished"] = game->IsFinished;
    j["coins"] = game->Coin ? game->Coin->Current() : 0;
    j["name"] = platform::StoredSettings::PlayerName();
    if (engine::InputField* field = game->playerNameField.Get()) {
      j["field"] = {{"text", field->text()}, {"focused", field->isFocused()}};
    }
  }
  if (DinosaurManager::Exists()) {
    if (Dinosaur* player = DinosaurManager::Instance()->Player()) {
      const auto p = player->transform().position();
      j["player"] = {{"x", p.x}, {"z", p.z}, {"level", player->Level}};
    }
  }
  if (InGameDialog* dialog = engine::FindObjectOfType<InGameDialog>(true)) j["asking"] = dialog->isShowing();
  text = j.dump();
  return text.c_str();
}
