/*
 * Silences ALSA by installing an error handler that drops its messages.
 */
#include "engine/audio/SoundLibrary.h"

#include <alsa/asoundlib.h>

namespace engine {
namespace {
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

// The handler applies process-wide.
void SoundLibrary::Quiet() { snd_lib_error_set_handler(&IgnoreAlsa); }

}  // namespace engine
