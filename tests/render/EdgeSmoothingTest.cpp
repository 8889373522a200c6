/*
 * Pins down how edge smoothing is picked from a driver's name, the sample count asked for, a
 * wished world scale and a core count. Each test builds a value with For and reads it back through
 * the accessors or the log text, so no window or GL context is opened here. The two choices are
 * tied: where the mode is multisampling, a smaller world is refused.
 */
#include <gtest/gtest.h>

#include "engine/render/EdgeSmoothing.h"

using namespace engine;

TEST(EdgeSmoothingTest, SoftwareRenderersGetTheFilterAndRealGpusKeepMultisampling) {
  struct Case {
    const char* renderer;
    int samples;
    EdgeSmoothing::Mode mode;
  };
  // An empty name is taken for a real GPU. The sample count can overrule the name: 0 on a software
  // renderer and 1 on a GPU both end in None.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, EdgeSmoothing::Mode::Filter},
      {"softpipe", 4, EdgeSmoothing::Mode::Filter},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", 4,
       EdgeSmoothing::Mode::Filter},
      {"Google SwiftShader", 4, EdgeSmoothing::Mode::Filter},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4, EdgeSmoothing::Mode::Multisample},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 8, EdgeSmoothing::Mode::Multisample},
      {"Apple M1", 4, EdgeSmoothing::Mode::Multisample},
      {"", 4, EdgeSmoothing::Mode::Multisample},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0, EdgeSmoothing::Mode::None},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 1, EdgeSmoothing::Mode::None},
  };
  for (const Case& c : cases) {
    const EdgeSmoothing s = EdgeSmoothing::For(c.renderer, c.samples);
    EXPECT_EQ(s.mode(), c.mode) << c.renderer;
    // A count is reported only with multisampling: 4 asked of llvmpipe reads back as 0.
    EXPECT_EQ(s.samples(), c.mode == EdgeSmoothing::Mode::Multisample ? c.samples : 0) << c.renderer;
  }
}

TEST(EdgeSmoothingTest, TheLogLineNamesTheDriverAndTheChoice) {
  const std::string soft = EdgeSmoothing::For("llvmpipe (LLVM 15.0.6, 256 bits)", 4).Describe();
  EXPECT_NE(soft.find("llvmpipe"), std::string::npos) << soft;
  EXPECT_NE(soft.find("multisampling off"), std::string::npos) << soft;
  const std::string real = EdgeSmoothing::For("NVIDIA GeForce RTX 3060/PCIe/SSE2", 4).Describe();
  EXPECT_NE(real.find("4x multisampling"), std::string::npos) << real;
  EXPECT_NE(real.find("NVIDIA"), std::string::npos) << real;
}

TEST(EdgeSmoothingTest, ASoftwareRendererOnFewCoresDrawsTheWorldSmallerUnlessTold) {
  struct Case {
    const char* renderer;
    float asked;
    int cores;
    float scale;
  };
  // Asking for 0 leaves the scale to the core count: 2 and 4 are few, 16 is not, and 0 cores does
  // not count as few. A request above 0 wins over the cores, but 0.1 is raised to kMinWorldScale.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.0f, 2, EdgeSmoothing::kFewCoresWorldScale},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.0f, 4, EdgeSmoothing::kFewCoresWorldScale},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.0f, 16, 1.0f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.0f, 0, 1.0f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1.0f, 2, 1.0f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.5f, 16, 0.5f},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.1f, 16, EdgeSmoothing::kMinWorldScale},
      {"Google SwiftShader", 0.0f, 2, EdgeSmoothing::kFewCoresWorldScale},
      // A multisampled target resolves only at its own size.
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 0.5f, 2, 1.0f},
  };
  for (const Case& c : cases) {
    const EdgeSmoothing s = EdgeSmoothing::For(c.renderer, 4, c.asked, c.cores);
    EXPECT_FLOAT_EQ(s.worldScale(), c.scale) << c.renderer << " asked " << c.asked << " on " << c.cores;
  }
  const EdgeSmoothing small = EdgeSmoothing::For("llvmpipe (LLVM 15.0.6, 256 bits)", 4, 0.75f, 16);
  EXPECT_EQ(small.WorldPixels(960), 720);
  // 541 * 0.75 is 405.75 and must give 406, so the fraction is not simply cut off.
  EXPECT_EQ(small.WorldPixels(541), 406);
  EXPECT_EQ(small.WorldPixels(1), 1);
  EXPECT_NE(small.Describe().find("75 %"), std::string::npos) << small.Describe();
  EXPECT_EQ(EdgeSmoothing::For("llvmpipe", 4, 0.0f, 16).Describe().find(" % "), std::string::npos);
}
