#pragma once

/// Registers the game's scenes with the scene manager of the running engine.
/// "Main" is the only scene of the game: loading it builds the city, the
/// dinosaurs and the game's managers afresh.
class GameScenes {
 public:
  static void Register();
  /// Name of the scene the game starts with and reloads between matches.
  static constexpr const char* MainSceneName = "Main";
};
