/*
 * Gives Quiet an empty body, so callers need no platform check.
 */
#include "engine/audio/SoundLibrary.h"

namespace engine {

void SoundLibrary::Quiet() {}

}  // namespace engine
