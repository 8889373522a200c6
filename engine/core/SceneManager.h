#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class Object;
class Transform;

/// Builds the objects of a scene into the freshly emptied world.
using SceneBuilder = std::function<void(Scene&)>;

/// Owns every game object, runs deferred destruction and loads scenes
/// through registered builders, so that a reload builds fresh objects.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// The running engine's scene manager.
  static SceneManager& Instance();
  /// Asks for a load at the end of this frame: every object not kept by
  /// DontDestroyOnLoad is destroyed, then the scene's builder runs.
  static void LoadScene(const std::string& name);
  /// The loaded scene.
  static Scene& GetActiveScene();
  /// Makes a scene loadable by name (replacing an earlier builder).
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);

  /// Loads at once. False (with an error logged) for an unknown name.
  bool LoadSceneNow(const std::string& name);
  /// True while a requested load waits for the end of the frame.
  bool IsLoadPending() const { return !pendingLoad_.empty(); }
  /// Raised after a scene's builder ran.
  Event<const Scene&> sceneLoaded;

  // Engine-internal.
  GameObject* CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
  void RequestDestroy(Object& object, double dueTime);
  void DestroyNow(Object& object);
  /// Destroys what is due, then runs a requested load.
  void ProcessEndOfFrame(double now);
  /// Destroys every object, kept ones too (engine shutdown).
  void DestroyAll();
  /// Every live object, in creation order (null slots skipped by callers).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// The first active object (in creation order) with this name, or null.
  GameObject* FindActiveByName(std::string_view name) const;
  /// Gives an object a new name (GameObject::SetName).
  void Rename(GameObject& object, std::string name);

 private:
  void DestroyGameObject(GameObject& object);
  void DestroyComponent(class Component& component);
  void CompactObjects();
  void Index(GameObject& object);
  void Unindex(GameObject& object);

  std::vector<std::unique_ptr<GameObject>> objects_;
  struct PendingDestroy {
    ObjectHandle handle;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::map<std::string, SceneBuilder> builders_;
  Scene active_;
  std::string pendingLoad_;
  /// Slots of destroyed objects not yet closed up.
  size_t holes_ = 0;
  int destroyDepth_ = 0;
  // The subtrees being destroyed, innermost call last (see DestroyGameObject).
  std::vector<GameObject*> destroyList_;
  // Objects by name, so that a lookup by name (the interface asks every
  // frame) visits only the few objects that carry it.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
};

}  // namespace engine
