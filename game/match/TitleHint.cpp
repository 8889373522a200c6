/*
 * Keeps a label equal to a remotely configurable string by comparing the two every frame and
 * writing only on a difference. A label already set is kept; otherwise Start looks one up.
 */
#include "game/match/TitleHint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/remoteconfig/RemoteConfigurable.h"

namespace {
const Orvane::RemoteConfig::RemoteConfigurable<TitleHint> kRemote{{
    ORVANE_REMOTE_CONFIG_VALUE(TitleHint, hint, "title_hint"),
}};
}  // namespace

void TitleHint::Start() {
  if (label) return;
  if (engine::GameObject* go = engine::GameObject::Find("TapHint")) label = go->GetComponent<engine::Text>();
}

void TitleHint::Update() {
  if (label && label->text() != hint) label->SetText(hint);
}
