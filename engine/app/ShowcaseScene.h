#pragma once

namespace engine {

/// Registers the scene "showcase": a lit city block with buildings, trees,
/// running people, a dinosaur with its ring and level label, a burst of
/// particles, and an interface with texts, a list and a button. It shows
/// every part of drawing at once, for screenshots and the benchmark, before
/// the game's own scene exists.
void RegisterShowcaseScene();

}  // namespace engine
