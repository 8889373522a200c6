#pragma once

#include <string>

#include "support/EngineFixture.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

/// A headless engine (1080 x 1920 screen, scripted input, pointer routing)
/// with helpers to build interface trees.
class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::HeadlessRunner::InstallModules(engine());
  }
  engine::ScriptedInput& script() { return engine::InputModule::Current()->script(); }
  engine::EventSystem& events() { return *engine::EventSystem::current(); }

  /// A screen canvas with a scaler at the reference size of the screen.
  engine::RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    go->AddComponent<engine::CanvasScaler>();
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return RectOf(go);
  }
  /// A box with joined anchors at the parent's centre.
  static engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                    engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = RectOf(go);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
  }
  /// A box that takes pointer hits.
  static engine::Image* Target(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                               engine::Vector2 size) {
    return Box(name, parent, pos, size)->gameObject().AddComponent<engine::Image>();
  }
  static engine::RectTransform* RectOf(engine::GameObject* go) {
    return dynamic_cast<engine::RectTransform*>(&go->transform());
  }
};
