/*
 * Reduces a draw item to the state that items must share for one instanced call.
 */
#include "engine/render/DrawBatchKey.h"

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

DrawBatchKey DrawBatchKey::Of(const DrawItem& item) {
  const Material& m = *item.material;
  const Texture* t = m.mainTexture ? m.mainTexture.get() : Texture::White().get();
  const bool seeThrough = DrawList::IsSeeThrough(item);
  // Unlit items drop the shadow flag, so it never splits their batches.
  return {item.mesh, t, m.unlit, item.receiveShadows && !m.unlit, m.alphaTest || seeThrough,
          seeThrough && !m.frontFacesOnly};
}

}  // namespace engine
