/*
 * Serializes a filled report into one line of JSON text. Members come out in the order they are
 * assigned, since the ordered json type keeps insertion order, so moving a statement changes the
 * output.
 */
#include "game/autopilot/MatchReport.h"

#include <nlohmann/json.hpp>

std::string MatchReport::ToJson() const {
  nlohmann::ordered_json j;
  j["match"] = match;
  j["seed"] = seed;
  j["stage"] = stage;
  j["result"] = clear ? "clear" : "over";
  // A clear writes null whatever the string holds; otherwise the text goes out as it is, even when
  // empty.
  if (clear) j["deadReason"] = nullptr;
  else j["deadReason"] = deadReason;
  j["eatCount"] = eatCount;
  j["level"] = level;
  j["earnedCoin"] = earnedCoin;
  j["rewarded"] = rewarded;
  j["coinBalance"] = coinBalance;
  j["playTime"] = playTime;
  j["rank"] = rank;
  j["frames"] = frames;
  // Set up as an array first, so a match without bots still writes [].
  j["bots"] = nlohmann::ordered_json::array();
  for (const BotReport& b : bots) {
    nlohmann::ordered_json bot;
    bot["name"] = b.name;
    bot["level"] = b.level;
    bot["eatCount"] = b.eatCount;
    bot["dead"] = b.dead;
    j["bots"].push_back(bot);
  }
  j["upgrades"] = {{"power", upgrades.power}, {"speed", upgrades.speed}, {"growth", upgrades.growth}};
  j["exp"] = exp;
  j["rankName"] = rankName;
  j["interstitials"] = interstitials;
  j["achievements"] = achievements;
  j["achievementCoins"] = achievementCoins;
  nlohmann::ordered_json st;
  st["EatHuman"] = stat.EatHuman;
  st["EatRainbowHuman"] = stat.EatRainbowHuman;
  st["EatDinosaur"] = stat.EatDinosaur;
  st["EatMeat"] = stat.EatMeat;
  st["DestroyBuilding"] = stat.DestroyBuilding;
  st["DestroyCar"] = stat.DestroyCar;
  st["Rank"] = stat.Rank;
  st["PlayTime"] = stat.PlayTime;
  // Follows the optional alone, independent of the clear flag that decides the top-level
  // deadReason.
  if (stat.DeadReason) st["DeadReason"] = *stat.DeadReason;
  else st["DeadReason"] = nullptr;
  st["UsingSkinName"] = stat.UsingSkinName;
  j["stat"] = st;
  j["meteors"] = meteors;
  j["minions"] = minions;
  return j.dump();
}
