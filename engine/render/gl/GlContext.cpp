/*
 * Numbers contexts from 1 and never reuses one, so stale copies stay recognisable.
 */
#include "engine/render/gl/GlContext.h"

namespace engine {
namespace {
uint64_t gLive = 0;
uint64_t gLast = 0;
}  // namespace

uint64_t GlContext::current() { return gLive; }
void GlContext::Opened() { gLive = ++gLast; }
void GlContext::Closing() { gLive = 0; }

}  // namespace engine
