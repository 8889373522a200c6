#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

/// The follow camera: keeps a fixed offset from the player's dinosaur,
/// swings from the title view into the play view at the start, steps back at
/// every level-up, and makes buildings between it and the player see-through,
/// and those between it and a meteor's warning or the meteor falling onto it.
class PlayerTracer : public engine::Behaviour {
 public:
  /// The player's dinosaur.
  engine::Ref<engine::Transform> player;
  /// The see-through look for buildings that hide the player: its alpha is
  /// how much of a building stays (each building keeps its own colours).
  std::shared_ptr<engine::Material> transparent;

  static const std::array<engine::Vector3, 2>& posDiffs();
  static const std::array<engine::Vector3, 2>& angles();
  static const std::array<float, 2>& fov();
  static constexpr float ZoomoutDuration = 0.1f;

  /// The opening swing from the title view into the play view (0.5 s).
  engine::Sequence InitialMove();
  /// One step back (0.1 s).
  void ZoomOut();
  /// Swaps the materials of what hides the player.
  void CheckOverlay();
  const engine::Vector3& PosDiff() const { return posDiff; }

  void Awake() override;
  /// Makes the faded copies of the city's materials before play.
  void Start() override;
  void LateUpdate() override;

 private:
  // The faded copy of own; wide: the thinner one, for a piece that fills much of the view.
  std::shared_ptr<engine::Material> FadedOf(const std::shared_ptr<engine::Material>& own, bool wide = false);
  // Fills hidden_ (by instance id, once each, in id order).
  void CollectHiding();
  // What stands between the camera at origin and the player.
  void CollectPlayerHiding(const engine::Vector3& origin);
  // What stands between the camera at origin and each live meteor warning
  // and falling meteor: by geometry, not rays, so the physics is never asked.
  void CollectMeteorHiding(const engine::Vector3& origin);
  // Fills meteorSights_ with the points of live warnings and meteors to keep in sight.
  void CollectMeteorSights();
  // Adds the trees whose crowns the segment from origin along dir (unit) for length crosses.
  void AddCrownsOnLine(const engine::Vector3& origin, const engine::Vector3& dir, float length);
  // Adds every renderer of an object and its children to hidden_.
  void AddHiding(engine::GameObject& go);
  // Fog and shadow reach measured from the player.
  void KeepAirClear();
  static engine::Sequence Swing(engine::Ref<PlayerTracer> self);
  static engine::Sequence Zoom(engine::Ref<PlayerTracer> self, engine::Vector3 from, engine::Vector3 to);

  engine::Vector3 posDiff;
  engine::Vector3 dist;
  engine::Vector3 from;
  engine::Vector3 to;
  // The renderers drawn see-through now, by instance id (never reused, unlike
  // an address), each with its own material to give back.
  struct SeeThrough {
    engine::Ref<engine::MeshRenderer> renderer;
    std::shared_ptr<engine::Material> defaultMaterial;
  };
  // Declared before the map whose nodes it recycles.
  std::pmr::unsynchronized_pool_resource nodes_;
  std::pmr::map<uint64_t, SeeThrough> current{&nodes_};
  // Two faded copies per building material (the usual and the thinner), so faded buildings still batch;
  // the entry holds the original too, so its address is never reused.
  struct Faded {
    std::shared_ptr<engine::Material> own;
    std::shared_ptr<engine::Material> faded;
  };
  std::map<std::pair<const engine::Material*, bool>, Faded> fadedMaterials;
  // Kept between checks so that a check allocates nothing.
  using Hidden = std::pair<uint64_t, engine::MeshRenderer*>;
  std::vector<Hidden> hidden_;
  std::vector<engine::MeshRenderer*> renderers_;
  std::vector<engine::RaycastHit> rayHits_;
  // Tree crowns, which stand in the way without a collider.
  std::vector<engine::Ref<engine::MeshRenderer>> crowns_;
  // The crowns standing now and their boxes, measured once a check for all its lines of sight.
  std::vector<std::pair<engine::MeshRenderer*, engine::Bounds>> crownBounds_;
  void MeasureCrowns();
  // Every renderer of the city's solid pieces, with the piece that fades as
  // one, as a ray's hit on its collider does.
  struct Blocker {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::GameObject> piece;
  };
  std::vector<Blocker> blockers_;
  std::vector<engine::Vector3> meteorSights_;
  // The offset and angles of the view at the last check.
  std::optional<std::pair<engine::Vector3, engine::Vector3>> checkedView_;
  bool IsHidden(uint64_t id) const;
};
