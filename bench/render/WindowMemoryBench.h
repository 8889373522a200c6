#pragma once

#include <string>

/// Adds the window's memory benchmarks: llvmpipe's empty context beside
/// the game in it, phase by phase, and the game program's own peak.
void RegisterWindowMemoryBench();

/// When the command line asks for a memory probe (`--memory-probe=MODE`),
/// runs it in this process, prints its readings and returns true.
bool RunWindowMemoryProbe(int argc, char** argv, int& exitCode);
