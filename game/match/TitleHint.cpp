/*
 * Keeps a label in step with a text that can change at run time. Update judges the text when it
 * differs from the last one judged, and writes the label only when the wording to show is not
 * already there.
 */
#include "game/match/TitleHint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/remoteconfig/RemoteConfigurable.h"
#include "platform/OutsideJson.h"

namespace {
const Orvane::RemoteConfig::RemoteConfigurable<TitleHint> kRemote{{
    ORVANE_REMOTE_CONFIG_VALUE(TitleHint, hint, "title_hint"),
}};
}  // namespace

bool TitleHint::IsShowable(const std::string& text) {
  if (text.empty() || text.size() > MaxHintLength) return false;
  // Where char is signed, the bytes of accented letters are negative and would pass for control
  // characters without the cast.
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) return false;
  const nlohmann::json parsed = platform::OutsideJson::Parse(text);
  // Ordinary words fail to parse and are accepted; so is a bare number, which parses but is no
  // object or array.
  return parsed.is_discarded() || !parsed.is_structured();
}

void TitleHint::Start() {
  if (label) return;
  if (engine::GameObject* go = engine::GameObject::Find("TapHint")) label = go->GetComponent<engine::Text>();
}

void TitleHint::Update() {
  // A value too long to show is refused before it is compared, so a huge one costs nothing per frame.
  const bool tooLong = hint.size() > MaxHintLength;
  if (tooLong || hint != judged_) {
    const bool showable = !tooLong && IsShowable(hint);
    // An overlong value gets here every frame, so it warns only when it turns showable_ off.
    if (!showable && (showable_ || !tooLong)) {
      engine::Log::Warning("The remote title hint is not one short line of text; the built-in one is shown.");
    }
    showable_ = showable;
    // Clearing judged_ lets a return to the earlier text count as a change and be judged again.
    judged_ = tooLong ? std::string() : hint;
  }
  static const std::string fallback = DefaultHint;
  const std::string& shown = showable_ ? hint : fallback;
  if (label && label->text() != shown) label->SetText(shown);
}
