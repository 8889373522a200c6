/*
 * Checks which addresses may be opened and how the desktop opener hands them to another program. A
 * small recorder script takes the place of the real handler and writes down its arguments, which
 * the tests then read from a temporary folder. The handler runs as a separate process, so its
 * result is polled for instead of being read right after Open. The last test swaps the opener that
 * the rest of the app would use for a fake and back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/desktop/DesktopUrlOpener.h"
#include "fakes/FakeUrlOpener.h"
#include "support/TempDir.h"

using namespace platform;

namespace {
// A stand-in for xdg-open that writes how many arguments it got and each one on its own line.
std::string WriteRecorder(const TempDir& dir) {
  const std::string script = dir / "recorder";
  // The script writes to out.tmp and then renames it, so whoever finds "out" finds it complete.
  std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" << (dir / "out.tmp")
                        << "\"\nmv \"" << (dir / "out.tmp") << "\" \"" << (dir / "out") << "\"\n";
  // A file made by ofstream has no execute bit, and the opener could not start the script without
  // one.
  chmod(script.c_str(), 0755);
  return script;
}

// Polls 500 times with 10 ms between tries, about five seconds in all, then gives up and returns
// an empty string, which fails the caller's comparison.
std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(path);
    if (in) {
      std::stringstream s;
      s << in.rdbuf();
      return s.str();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}
}  // namespace

TEST(UrlOpenerTest, SchemeTable) {
  struct Case { const char* url; bool allowed; };
  // The scheme is matched without regard to case. An allowed scheme alone is not enough: "https:"
  // with nothing behind it and an address with a line break are both refused.
  for (const Case& c : std::vector<Case>{{"https://example.com/a?b=c", true},
                                         {"http://example.com", true},
                                         {"HTTPS://example.com", true},
                                         {"mailto:dev@example.com?subject=Hi", true},
                                         {"market://details?id=com.x", true},
                                         {"itms-apps://apps.apple.com/app/id1", true},
                                         {"file:///etc/passwd", false},
                                         {"javascript:alert(1)", false},
                                         {"--help", false},
                                         {"https:", false},
                                         {"", false},
                                         {"https://a\nb", false},
                                         {"example.com", false}}) {
    EXPECT_EQ(UrlOpener::IsAllowedScheme(c.url), c.allowed) << c.url;
  }
}

TEST(UrlOpenerTest, DesktopPassesTheAddressAsOneArgumentAndNoShell) {
  TempDir dir;
  DesktopUrlOpener opener(WriteRecorder(dir));
  // The spaces, semicolon, $( ) and backticks would split or run in a shell. The count of 1 in the
  // output shows the address arrived whole, and the absent "pwned" file shows that touch was not
  // run.
  const std::string url = "mailto:dev@example.com?subject=Chomp City; touch " + (dir / "pwned") + " $(id) `id`";
  ASSERT_TRUE(opener.Open(url));
  EXPECT_EQ(WaitForFile(dir / "out"), "1\n" + url + "\n");
  EXPECT_FALSE(std::ifstream(dir / "pwned").good());
}

TEST(UrlOpenerTest, DesktopRefusesBadSchemesAndMissingHandlers) {
  TempDir dir;
  DesktopUrlOpener opener(WriteRecorder(dir));
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(opener.Open("-x https://example.com"));
  // A handler started by mistake would need a moment to write its file, so the check waits before
  // looking for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::ifstream(dir / "out").good()) << "a refused address never reaches the handler";
  // The address itself is acceptable here, so the false comes from the program that does not
  // exist.
  DesktopUrlOpener missing(dir / "no-such-program");
  EXPECT_FALSE(missing.Open("https://example.com"));
}

TEST(UrlOpenerTest, FakeRecordsWhatItAcceptedAndCurrentCanBeSwapped) {
  FakeUrlOpener fake;
  UrlOpener::SetCurrent(&fake);
  EXPECT_TRUE(UrlOpener::Current().Open("https://example.com"));
  EXPECT_FALSE(UrlOpener::Current().Open("ftp://example.com"));
  // The fake is a local variable, so it must be taken out before the test ends or the current
  // opener would point at a dead object.
  UrlOpener::SetCurrent(nullptr);
  EXPECT_NE(&UrlOpener::Current(), static_cast<UrlOpener*>(&fake));
  EXPECT_EQ(fake.opened, std::vector<std::string>{"https://example.com"});
}
