#include <gtest/gtest.h>
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "render/XServerWindowSize.h"
#include "engine/app/ShowcaseScene.h"
#include "engine/app/WindowedRunner.h"
#include "engine/core/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
  png_image image{};
  // libpng's simplified API refuses an image whose version is not set first.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read and before the size is computed, because the buffer size depends
  // on the format. Other PNG layouts are converted to four bytes per pixel.
  image.format = PNG_FORMAT_RGBA;
  rgba.resize(PNG_IMAGE_SIZE(image));
  bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  return ok;
}

// Twenty frames of the showcase city, the last one saved at `path`.
WindowedOptions ShowcaseShot(const std::string& path) {
  RegisterShowcaseScene();
  WindowedOptions options;
  options.frames = 20;
  options.screenshotPath = path;
  options.scene = "showcase";
  options.audio = false;
  return options;
}

// Colours seen in one part of a picture, by their top four bits a channel.
int DistinctColours(const std::vector<uint8_t>& px, int w, int x0, int y0, int x1, int y1) {
  std::vector<int> seen(4096, 0);
  int distinct = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      int key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
      if (seen[static_cast<size_t>(key)]++ == 0) ++distinct;
    }
  }
  return distinct;
}

}  // namespace

// Needs a display (run under xvfb-run); skips cleanly without one.
TEST_F(EngineTest, WindowedShowcaseDrawsACityAndSavesIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  TempDir dir;
  const std::string path = dir / "showcase-test.png";
  WindowedRunner runner(ShowcaseShot(path));
  if (!runner.Open(engine())) GTEST_SKIP() << "no GL 3.3 on this display";
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_EQ(Screen::deviceOrientation(), DeviceOrientation::Portrait);
  ASSERT_EQ(runner.Run(engine()), 0);
  EXPECT_GT(runner.drawCallsLastFrame(), 5);
  EXPECT_LE(runner.drawCallsLastFrame(), 60) << "the world and the interface batch";
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(ReadPng(path, w, h, px));
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  // A drawn city has many colours; an empty clear has one.
  EXPECT_GT(DistinctColours(px, w, 0, 0, w, h), 200);
}

// A world drawn at half the window's sides still fills the whole window:
// the filter scales it up, rather than leaving it in a corner.
TEST_F(EngineTest, WindowedWorldAtAShareOfTheWindowFillsTheWholeWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  TempDir dir;
  const std::string path = dir / "half-world.png";
  WindowedOptions options = ShowcaseShot(path);
  options.window.worldScale = 0.5f;
  WindowedRunner runner(options);
  if (!runner.Open(engine())) GTEST_SKIP() << "no GL 3.3 on this display";
  const auto* backend = engine().FindModule<GlRenderBackend>();
  ASSERT_NE(backend, nullptr);
  if (backend->edgeSmoothing() != EdgeSmoothing::Mode::Filter) GTEST_SKIP() << "a real GPU draws the world at full size";
  ASSERT_EQ(runner.Run(engine()), 0);
  int ww = 0, wh = 0;
  backend->WorldSize(ww, wh);
  EXPECT_EQ(ww, 270);
  EXPECT_EQ(wh, 480);
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(ReadPng(path, w, h, px));
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  for (int qy = 0; qy < 2; ++qy) {
    for (int qx = 0; qx < 2; ++qx) {
      EXPECT_GT(DistinctColours(px, w, qx * w / 2, qy * h / 2, (qx + 1) * w / 2, (qy + 1) * h / 2), 30)
          << "quarter " << qx << "," << qy << " holds no city";
    }
  }
}

// The driver decides once, at start, and says so in one line: under Xvfb
// that is llvmpipe, which gets the edge filter and no multisampling.
TEST_F(EngineTest, WindowedStartNamesItsEdgeSmoothingOnce) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  std::vector<std::string> lines;
  const int listener = Log::AddListener([&](LogLevel, std::string_view line) {
    if (line.find("Edge smoothing") != std::string_view::npos) lines.emplace_back(line);
  });
  WindowedOptions options;
  options.audio = false;
  WindowedRunner runner(options);
  const bool open = runner.Open(engine());
  Log::RemoveListener(listener);
  if (!open) GTEST_SKIP() << "no GL 3.3 on this display";
  ASSERT_EQ(lines.size(), 1u);
  const auto* backend = engine().FindModule<GlRenderBackend>();
  ASSERT_NE(backend, nullptr);
  const bool software = lines[0].find("software renderer") != std::string::npos;
  EXPECT_EQ(backend->edgeSmoothing(), software ? EdgeSmoothing::Mode::Filter : EdgeSmoothing::Mode::Multisample) << lines[0];
  EXPECT_EQ(software, lines[0].find("multisampling off") != std::string::npos) << lines[0];
}

// A surface first seen late in a match (a crater's cut-out decal) must not
// wait for its shader in that frame: what the first frame did not need is
// built in the frames after it.
TEST_F(EngineTest, WindowedShadersNoFrameNeededYetAreBuiltSoonAfterTheFirst) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  WindowedOptions options;
  options.audio = false;
  WindowedRunner runner(options);
  if (!runner.Open(engine())) GTEST_SKIP() << "no GL 3.3 on this display";
  const auto* backend = engine().FindModule<GlRenderBackend>();
  ASSERT_NE(backend, nullptr);
  ASSERT_TRUE(runner.Frame(engine(), 1.0 / 30.0));
  EXPECT_FALSE(backend->shadersReady()) << "the first frame builds only what it draws";
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(runner.Frame(engine(), 1.0 / 30.0));
  EXPECT_TRUE(backend->shadersReady());
}

// Without a window manager a resize (or a full-screen toggle) may bring no
// size event at the right moment; the next frame still lays out for the
// drawable as it now is.
TEST_F(EngineTest, WindowedScreenFollowsTheDrawableAfterAResize) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  WindowedOptions options;
  options.audio = false;
  WindowedRunner runner(options);
  if (!runner.Open(engine())) GTEST_SKIP() << "no GL 3.3 on this display";
  SDL_Window* window = SDL_GetWindowFromID(runner.window()->id());
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 800, 450);
  // The event queue is dropped: only the drawable tells the new size.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_WINDOWEVENT);
  ASSERT_TRUE(runner.Frame(engine(), 1.0 / 30.0));
  int w = 0, h = 0;
  runner.window()->DrawableSize(w, h);
  EXPECT_EQ(Screen::width(), w);
  EXPECT_EQ(Screen::height(), h);
  EXPECT_EQ(Screen::deviceOrientation(), w > h ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait);
}

// F11 without a window manager: the window itself must cover the display, not
// only SDL's idea of it, or the game lays out for a screen it does not fill.
TEST_F(EngineTest, WindowedFullScreenCoversTheDisplayWithoutAWindowManager) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  WindowedOptions options;
  options.audio = false;
  WindowedRunner runner(options);
  if (!runner.Open(engine())) GTEST_SKIP() << "no GL 3.3 on this display";
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "not X11";
  SDL_Window* window = SDL_GetWindowFromID(runner.window()->id());
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen), 0);

  runner.window()->SetFullscreen(true);
  ASSERT_TRUE(runner.Frame(engine(), 1.0 / 30.0));
  EXPECT_TRUE(runner.window()->isFullscreen());
  EXPECT_EQ(XServerWindowSize(window), std::pair(screen.w, screen.h));
  EXPECT_EQ(Screen::width(), screen.w);
  EXPECT_EQ(Screen::height(), screen.h);

  runner.window()->SetFullscreen(false);
  ASSERT_TRUE(runner.Frame(engine(), 1.0 / 30.0));
  EXPECT_FALSE(runner.window()->isFullscreen());
  EXPECT_EQ(XServerWindowSize(window), std::pair(540, 960));
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
}

// World labels (names, "+N" numbers, gauges) draw over the world, but a
// screen panel draws over them all: nothing of the world shows through it.
TEST_F(EngineTest, WindowedScreenPanelsCoverEveryWorldLabel) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  WindowedOptions options;
  options.audio = false;
  WindowedRunner runner(options);
  if (!runner.Open(engine())) GTEST_SKIP() << "no GL 3.3 on this display";
  GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::black();
  GameObject* label = GameObject::Create("Label");
  label->transform().SetPosition({0, 0, 3});
  auto* text = label->AddComponent<TextMesh>();
  text->SetText("WWWWWWWW");
  text->fontSize = 60.0f;
  text->drawOnTop = true;
  text->SetColor(Color::red());
  GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
  panel->AddComponent<Canvas>()->sortingOrder = -5;
  GameObject* dim = GameObject::CreateWith<RectTransform>("Dim", &panel->transform());
  auto* rect = static_cast<RectTransform*>(&dim->transform());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  dim->AddComponent<Image>()->SetColor(Color::blue());
  dim->SetActive(false);
  ASSERT_TRUE(runner.Frame(engine(), 1.0 / 30.0));
  auto* backend = engine().FindModule<GlRenderBackend>();
  ASSERT_NE(backend, nullptr);
  int w = 0, h = 0;
  auto draw = [&] {
    backend->Draw();
    return backend->ReadPixels(w, h);
  };
  std::vector<uint8_t> px = draw();
  size_t red = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4) red += px[i] > 200 && px[i + 1] < 60;
  ASSERT_GT(red, 100u) << "the label shows without the panel";
  dim->SetActive(true);
  ASSERT_TRUE(runner.Frame(engine(), 1.0 / 30.0));
  px = draw();
  size_t covered = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4) covered += px[i] < 8 && px[i + 1] < 8 && px[i + 2] > 247;
  EXPECT_EQ(covered, px.size() / 4) << "every pixel is the panel's";
}
