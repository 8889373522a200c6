#pragma once

#include <benchmark/benchmark.h>

#include <vector>

/// Adds the benchmark of the real match scene in a window: `frames` timed
/// frames of play with each of the crowd counts.
void RegisterMatchSceneBench(int frames, const std::vector<int>& crowds);
