/*
 * Parses the arguments after the program name and lets GameApp run with them; a parse error prints
 * the usage and exits with 2.
 */
#include <iostream>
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
  GameApp app(parsed.options);
  return app.Run(std::cout, std::cerr);
}
