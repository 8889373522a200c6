#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/chompcity/CommandLine.h"
#include "apps/chompcity/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLineResult parsed = CommandLine::Parse(args);
  if (!parsed.ok()) {
    std::cerr << "chompcity: " << parsed.error << "\n" << CommandLine::Usage();
    return 2;
  }
  // On the heap: in the browser the page's frames keep running the game after
  // this function has been left, and reach the app through its pointers.
  auto app = std::make_unique<GameApp>(parsed.options);
  return app->Run(std::cout, std::cerr);
}
