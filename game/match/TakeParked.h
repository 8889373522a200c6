#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The objects a match parks (switched off, kept for the next use) are
/// taken back by this: the last one still alive, out of the list and
/// switched on; null when none is left. T is a GameObject or a component.
template <class T>
T* TakeParked(std::vector<engine::Ref<T>>& parked) {
  while (!parked.empty()) {
    T* item = parked.back().Get();
    parked.pop_back();
    if (!item) continue;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      item->SetActive(true);
    } else {
      item->gameObject().SetActive(true);
    }
    return item;
  }
  return nullptr;
}
