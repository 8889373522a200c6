/*
 * Creates a child object under the given parent, places it in local space and gives it a renderer
 * pointing at the caller's own mesh and material, not at copies of them.
 */
#include "game/scene/ShapeBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void ShapeBuilder::Shape(engine::Transform& parent, const std::shared_ptr<engine::Mesh>& mesh,
                         const std::shared_ptr<engine::Material>& material, const engine::Vector3& at,
                         const engine::Vector3& euler) {
  engine::GameObject* go = engine::GameObject::Create("Shape", &parent);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalEulerAngles(euler);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->mesh = mesh;
  r->SetSharedMaterial(material);
}
