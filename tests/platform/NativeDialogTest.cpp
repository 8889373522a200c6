/*
 * Checks the fake dialog's rule of one open question answered once, and that the desktop quit
 * reaches the engine's stop flag.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/desktop/DesktopApplicationQuit.h"
#include "fakes/FakeNativeDialog.h"
#include "support/EngineFixture.h"
#include "engine/core/Application.h"

using namespace platform;

TEST(NativeDialogTest, FakeAsksOnceAndAnswersWhenTold) {
  FakeNativeDialog dialog;
  int yes = 0, no = 0;
  auto count = [&](DialogChoice c) { (c == DialogChoice::Yes ? yes : no)++; };
  ASSERT_TRUE(dialog.Show({"Quit", "Are you sure you want to quit?"}, count));
  EXPECT_TRUE(dialog.isShowing());
  EXPECT_FALSE(dialog.Show({"Again", "?"}, count)) << "one question at a time";
  EXPECT_TRUE(dialog.Answer(DialogChoice::Yes));
  EXPECT_FALSE(dialog.isShowing());
  EXPECT_FALSE(dialog.Answer(DialogChoice::No)) << "nothing left to answer";
  // The refused second question is not recorded, so the first request is still the one that was
  // answered.
  ASSERT_EQ(dialog.requests().size(), 1u);
  // The request gave only a title and a message, so this label is the default.
  EXPECT_EQ(dialog.requests()[0].yesLabel, "YES");
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
}

TEST_F(EngineTest, DesktopQuitAsksTheEngineToStop) {
  DesktopApplicationQuit quit;
  // The flag is static, so the check after `Quit` proves something only if it starts out false.
  EXPECT_FALSE(engine::Application::isQuitRequested());
  quit.Quit();
  EXPECT_TRUE(engine::Application::isQuitRequested());
}
