// The floor the game's window is measured against: a window with the game's
// GL attributes (a 3.3 core context, double buffered, 24-bit depth, the
// multisampling it is given) that only clears and swaps. It prints one JSON
// line: how long the program took to its first swap, and the frame rate of
// clearing and swapping with the swap interval off, as the game runs with
// its frame cap off.
//
//   floor_empty_window [--size WxH] [--msaa N] [--seconds S]

#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kStarted = Clock::now();

struct Options {
  int width = 540;
  int height = 960;
  int msaa = 4;
  double seconds = 2.0;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--size" && std::sscanf(value, "%dx%d", &o.width, &o.height) == 2) continue;
    if (flag == "--msaa") o.msaa = std::atoi(value);
    else if (flag == "--seconds") o.seconds = std::atof(value);
    else return false;
  }
  return argc % 2 == 1 && o.width > 0 && o.height > 0 && o.msaa >= 0 && o.seconds > 0;
}

void Request(int msaa) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);
}

void Frame(SDL_Window* window) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
}

double Since(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: floor_empty_window [--size WxH] [--msaa N] [--seconds S]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor_empty_window: no display: %s\n", SDL_GetError());
    return 1;
  }
  Request(o.msaa);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "floor_empty_window: no GL 3.3 context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  Frame(window);
  const double firstSwapMs = Since(kStarted);
  const double firstSwapSteady = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  int samples = 0, depth = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A few frames for the driver to settle, then as many as fit in the time.
  for (int i = 0; i < 10; ++i) Frame(window);
  const Clock::time_point start = Clock::now();
  long frames = 0;
  while (Since(start) < o.seconds * 1000.0) {
    Frame(window);
    ++frames;
  }
  const double fps = 1000.0 * static_cast<double>(frames) / Since(start);
  std::printf(
      "{\"first_swap_ms\":%.2f,\"first_swap_steady_s\":%.6f,\"fps\":%.2f,\"frames\":%ld,\"samples\":%d,"
      "\"depth_bits\":%d,\"size\":\"%dx%d\",\"renderer\":\"%s\"}\n",
      firstSwapMs, firstSwapSteady, fps, frames, samples, depth, o.width, o.height, renderer ? renderer : "");
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
