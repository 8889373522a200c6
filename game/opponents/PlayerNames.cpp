/*
 * Draws names by rejection: random indices are taken until enough different ones have come up, and
 * a set of used indices keeps an entry from being drawn twice.
 */
#include "game/opponents/PlayerNames.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

const std::vector<std::string>& PlayerNames::nameList() {
  static const std::vector<std::string> names = {
#include "game/opponents/PlayerNamesTable.inc"
  };
  return names;
}

std::vector<std::string> PlayerNames::GetRandomNames(int num) {
  const auto& names = nameList();
  const int size = static_cast<int>(names.size());
  if (num > size) {
    engine::Log::Warning("GetRandomNames: " + std::to_string(num) + " names asked for, but the table holds only " +
                         std::to_string(size) + ".");
    num = size;
  }
  std::vector<std::string> out;
  if (num <= 0) return out;
  out.reserve(static_cast<size_t>(num));
  std::unordered_set<int> drawn;
  // Repeats are thrown away, so num must not exceed size: asking for 5 from 3 entries would loop
  // forever.
  while (static_cast<int>(drawn.size()) < num) {
    int index = engine::Random::Range(0, size);
    if (drawn.insert(index).second) out.push_back(names[static_cast<size_t>(index)]);
  }
  return out;
}
