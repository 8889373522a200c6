#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

/// A fresh engine per test, stepped at a steady 30 frames per second.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  void SetUp() override {
    engine::Log::SetStderr(false);
    engine_ = std::make_unique<engine::Engine>(1234);
  }
  void TearDown() override {
    engine_.reset();
    engine::Log::SetStderr(true);
  }
  void Step(int frames = 1, double dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame(dt);
  }
  engine::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

/// Keeps the log off stderr while alive; puts it back even when an assertion
/// leaves the test early.
class QuietLog {
 public:
  QuietLog() { engine::Log::SetStderr(false); }
  ~QuietLog() { engine::Log::SetStderr(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

/// Collects log lines of one level while alive.
class LogCapture {
 public:
  explicit LogCapture(engine::LogLevel level = engine::LogLevel::Info) {
    id_ = engine::Log::AddListener([this, level](engine::LogLevel l, std::string_view m) {
      if (l >= level) lines.emplace_back(m);
    });
  }
  ~LogCapture() { engine::Log::RemoveListener(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines;

 private:
  int id_;
};
