#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

/// The follow camera's play view over a dinosaur at the origin: 30.2 m up,
/// 20.8 m back, pitched 55 degrees down, 45 degrees of view, tagged main.
inline engine::Camera* MakePlayCamera() {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition({0, 30.2f, -20.8f});
  go->transform().SetEulerAngles({55, 0, 0});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->fieldOfView = 45;
  return camera;
}
