/*
 * Edits one UTF-8 string at a byte-indexed caret and shows it through a text component. While
 * focused, each Update replays the frame's typing events in order, then takes text handed over by
 * the on-screen keyboard, raises the change event, refreshes the display and either ends the edit
 * or places the caret. The caret moves and deletes by whole code points, so the editing steps look
 * for UTF-8 continuation bytes. Clicking starts an edit; deselecting or disabling ends it through
 * the same path as Return and Escape.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScreenKeyboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx; the cast keeps the mask
// independent of whether char is signed.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePointCount(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}
}  // namespace

void InputField::SetText(std::string value) {
  text_ = std::move(value);
  if (characterLimit > 0) {
    size_t n = 0, i = 0;
    for (; i < text_.size(); ++i) {
      // Stops at the first byte of the character past the limit, so the cut never splits one. With
      // limit 2, "aéb" stops at byte 3, where b starts, and keeps "aé".
      if (!IsContinuation(text_[i]) && n++ == static_cast<size_t>(characterLimit)) break;
    }
    text_.resize(i);
  }
  caret_ = std::min(caret_, text_.size());
  ShowText();
}

void InputField::ActivateInputField() {
  if (!interactable || focused_) return;
  focused_ = true;
  caret_ = text_.size();
  blink_ = 0;
  ScreenKeyboard::Open(text_, characterLimit);
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the calls below, so a nested call, such as through OnDeselect, returns at once
  // and onEndEdit is raised once per edit.
  focused_ = false;
  ScreenKeyboard::Close();
  if (Image* c = caretImage_.Get()) c->SetEnabled(false);
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject()) {
    es->SetSelectedGameObject(nullptr);
  }
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Insert(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    while (i + len < s.size() && IsContinuation(s[i + len])) ++len;
    std::string cp = s.substr(i, len);
    i += len;
    // Line breaks are dropped because the field holds one line; the rest of a pasted text still
    // goes in.
    if (cp[0] == '\n' || cp[0] == '\r') continue;
    // Counted again for each character, since every insertion brings the text nearer the limit.
    if (characterLimit > 0 && CodePointCount(text_) >= static_cast<size_t>(characterLimit)) break;
    text_.insert(caret_, cp);
    caret_ += cp.size();
  }
}

void InputField::Backspace() {
  if (caret_ == 0) return;
  size_t from = caret_ - 1;
  while (from > 0 && IsContinuation(text_[from])) --from;
  text_.erase(from, caret_ - from);
  caret_ = from;
}

// Keys and text in the order they were typed: a backspace and the next
// letter often land in one frame, and the letter must survive it.
bool InputField::ApplyKey(KeyCode key) {
  switch (key) {
    case KeyCode::Backspace:
      Backspace();
      break;
    case KeyCode::Delete:
      if (caret_ < text_.size()) {
        size_t to = caret_ + 1;
        while (to < text_.size() && IsContinuation(text_[to])) ++to;
        text_.erase(caret_, to - caret_);
      }
      break;
    case KeyCode::LeftArrow:
      // The step back happens inside the condition, so the loop ends on a character's first byte
      // or at 0.
      while (caret_ > 0 && IsContinuation(text_[--caret_])) {
      }
      break;
    case KeyCode::RightArrow:
      if (caret_ < text_.size()) {
        do ++caret_;
        while (caret_ < text_.size() && IsContinuation(text_[caret_]));
      }
      break;
    case KeyCode::Home:
      caret_ = 0;
      break;
    case KeyCode::End:
      caret_ = text_.size();
      break;
    case KeyCode::Return:
    case KeyCode::Escape:
      return true;
    default:
      break;
  }
  return false;
}

void InputField::Update() {
  if (!focused_) return;
  const InputModule* input = InputModule::Current();
  if (!input) return;
  // Compared after all input, so a frame raises at most one change event, and none if its edits
  // cancel out.
  std::string before = text_;
  bool done = false;
  for (const InputEvent& e : input->typing()) {
    if (e.kind == InputEvent::Kind::Text) Insert(e.text);
    else if (e.kind == InputEvent::Kind::KeyDown && ApplyKey(e.key)) {
      done = true;
      // Events after the ending key in the same frame are not applied.
      break;
    }
  }
  // The phone's keyboard hands over its whole text, after the keys of the frame.
  if (auto typed = ScreenKeyboard::TakeText()) {
    SetText(std::move(*typed));
    caret_ = text_.size();
  }
  if (ScreenKeyboard::TakeDone()) done = true;
  if (text_ != before) onValueChanged.Invoke(text_);
  ShowText();
  if (done) {
    DeactivateInputField();
    return;
  }
  blink_ += Time::unscaledDeltaTime();
  PlaceCaret();
}

void InputField::ShowText() {
  if (Text* t = textComponent.Get()) {
    t->supportRichText = false;  // what the player types shows as typed, tags and all
    t->SetText(text_);
  }
  if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::PlaceCaret() {
  Text* t = textComponent.Get();
  if (!t || !t->rectTransform()) return;
  // Made on first use as a child of the text, so it shares the layout's local units; it takes no
  // pointer hits.
  if (!caretImage_) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Caret", &t->transform());
    auto* img = go->AddComponent<Image>();
    img->raycastTarget = false;
    caretImage_ = img;
  }
  Image* img = caretImage_.Get();
  // The caret stands after the glyph before it, on that glyph's line.
  TextLayoutResult layout = t->LayoutNow();
  Vector2 at = layout.lineStarts.empty() ? Vector2{t->rectTransform()->rect().xMin(), 0} : layout.lineStarts.back();
  for (const PlacedGlyph& g : layout.glyphs) {
    // The first glyph at or past the caret gives its left edge; if there is none, the last glyph's
    // end stands.
    if (g.byteIndex >= caret_) {
      at = {g.x, g.baseline};
      break;
    }
    at = {g.x + Font::Get(g.style).Advance(g.codepoint, g.bucket) * g.scale, g.baseline};
  }
  auto* rt = img->rectTransform();
  float h = static_cast<float>(t->fontSize);
  rt->SetSizeDelta({std::max(2.0f, h * 0.08f), h});
  // At font size 40 the caret is 3.2 wide and its pivot sits 14 above the baseline.
  rt->SetAnchoredPosition({at.x, at.y + h * 0.35f});
  img->SetColor(t->color());
  // Visible for the first half of each unscaled second; activation zeroes blink_, so an edit
  // starts with it showing.
  img->SetEnabled(std::fmod(blink_, 1.0f) < 0.5f);
}

}  // namespace engine
