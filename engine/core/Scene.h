#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

/// The loaded scene: a name and its root objects. Objects kept by
/// DontDestroyOnLoad are not part of it.
class Scene {
 public:
  explicit Scene(std::string name = "") : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  /// Objects without a parent that belong to this scene.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class SceneManager;
  std::string name_;
  bool loaded_ = false;
};

}  // namespace engine
