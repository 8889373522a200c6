#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "framework/storage/JsonTextWriter.h"

namespace Orvane {

/// A named currency balance. Earning and spending here change the record in
/// memory only; UserDataManager's forms also save.
class VirtualCoin {
 public:
  /// An empty coin (for reading records).
  VirtualCoin() = default;
  /// A coin of that name with balances 0.
  explicit VirtualCoin(std::string name) : key(std::move(name)) {}

  /// The currency's name.
  const std::string& Key() const { return key; }
  /// Everything ever earned.
  int64_t Accumulation() const { return accumulation; }
  /// Sets everything ever earned.
  void SetAccumulation(int64_t value) { accumulation = value; }
  /// The balance.
  int64_t Current() const { return current; }
  /// Sets the balance.
  void SetCurrent(int64_t value) { current = value; }

  /// Earns a positive amount, reports it to analytics and raises OnChanged(old, new).
  void EarnVirtualCoin(int value);
  /// Spends an amount of at least 1 that the balance covers; false (and nothing changes) otherwise.
  bool SpendVirtualCoin(int value);
  /// Removes every OnChanged handler.
  void RemoveAllEvent() { OnChanged.RemoveAll(); }

  /// Raised with (old balance, new balance) on every change; never stored.
  engine::Event<int64_t, int64_t> OnChanged;

  /// Serialisation: {"key":..,"accumulation":..,"current":..}.
  friend void WriteJson(JsonTextWriter& out, const VirtualCoin& coin);
  /// Deserialisation; absent members keep their values.
  friend void from_json(const nlohmann::ordered_json& json, VirtualCoin& coin);

 private:
  std::string key;
  int64_t accumulation = 0;
  int64_t current = 0;
};

}  // namespace Orvane
