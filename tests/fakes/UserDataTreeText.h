#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "framework/user/UserData.h"

namespace Orvane {

/// The user record's text as the game wrote it before its own writer: a tree
/// of nlohmann values, dumped compact with bad UTF-8 replaced. The yardstick
/// the tests hold every byte of the writer to, and the benchmark its time.
class UserDataTreeText {
 public:
  static std::string Of(const UserData& d) {
    using Json = nlohmann::ordered_json;
    Json json = Json::object();
    json["TotalGames"] = d.TotalGames;
    json["TotalLoginDays"] = d.TotalLoginDays;
    json["ContinuousLoginDays"] = d.ContinuousLoginDays;
    json["firstLongDateString"] = d.firstLongDateString;
    json["lastLongDateString"] = d.lastLongDateString;
    json["BestScore"] = d.BestScore;
    json["TotalScore"] = d.TotalScore;
    json["TotalContinues"] = d.TotalContinues;
    json["ExtensionValueKeys"] = d.ExtensionValueKeys;
    Json values = Json::array();
    for (const auto& v : d.ExtensionValues) values.push_back(Json{{"Best", v.Best}, {"Total", v.Total}});
    json["ExtensionValues"] = std::move(values);
    Json coins = Json::array();
    for (const auto& c : d.VirtualCoins) {
      coins.push_back(Json{{"key", c->Key()}, {"accumulation", c->Accumulation()}, {"current", c->Current()}});
    }
    json["VirtualCoins"] = std::move(coins);
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
};

}  // namespace Orvane
