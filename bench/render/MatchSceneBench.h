#pragma once

#include <benchmark/benchmark.h>

/// Adds the benchmark of the real match scene in a window.
void RegisterMatchSceneBench();
