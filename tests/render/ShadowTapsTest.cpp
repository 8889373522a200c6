/*
 * Checks that the number of shadow taps follows from the driver's name alone, two for software
 * renderers and four otherwise. An empty name gets four, as an unrecognised driver is not taken
 * for software.
 */
#include <gtest/gtest.h>

#include "engine/render/gl/GlSceneRenderer.h"

using namespace engine;

TEST(ShadowTapsTest, SoftwareRenderersTakeTwoTapsAndRealGpusFour) {
  struct Case {
    const char* renderer;
    int taps;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 2},
      {"softpipe", 2},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", 2},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 4},
      {"", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(GlSceneRenderer::ShadowTapsFor(c.renderer), c.taps) << c.renderer;
}
