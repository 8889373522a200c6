#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/desktop/CurlHttpClient.h"
#include "fakes/FakeHttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

using namespace platform;

TEST(HttpClientTest, GetsABodyFromALocalServerAndReportsStatus) {
  LocalHttpServer server;
  server.Serve("/config.json", R"({"a":1})");
  server.Serve("/gone", "nope", 500);
  CurlHttpClient http;
  HttpResponse ok = http.Get(server.Url("/config.json"), 5, 1024);
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, R"({"a":1})");
  HttpResponse bad = http.Get(server.Url("/gone"), 5, 1024);
  // An error status still counts as an answer: `ok` is false, yet `status` keeps the 500 the
  // server sent.
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.status, 500);
  EXPECT_TRUE(bad.body.empty()) << "a failed answer carries no body";
}

TEST(HttpClientTest, GivesUpOnASilentServerAfterTheTimeout) {
  LocalHttpServer server;
  server.SetSilent(true);
  CurlHttpClient http;
  const auto start = std::chrono::steady_clock::now();
  HttpResponse r = http.Get(server.Url("/config.json"), 0.3, 1024);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  // The lower bound shows that the client really waited instead of failing at once; it sits a
  // little under the 0.3 seconds asked for to allow for timer slack.
  EXPECT_GE(waited, 0.25);
  EXPECT_LT(waited, 3.0) << "the time-out must be honoured";
}

TEST(HttpClientTest, ABodyOverTheCapIsAnErrorNotATruncation) {
  LocalHttpServer server;
  server.Serve("/big", std::string(100000, 'x'));
  TempDir dir;
  { std::ofstream(dir / "big.json") << std::string(5000, 'y'); }
  CurlHttpClient http;
  // Both bodies exceed the 4096-byte cap, 100000 bytes over HTTP and 5000 from a file, so the cap
  // has to hold for either scheme.
  for (const std::string& url : {server.Url("/big"), "file://" + (dir / "big.json")}) {
    HttpResponse r = http.Get(url, 5, 4096);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_TRUE(r.body.empty()) << url;
    EXPECT_NE(r.error.find("larger"), std::string::npos) << r.error;
  }
}

TEST(HttpClientTest, ReadsFilesRefusesOtherSchemesAndClosedPorts) {
  TempDir dir;
  { std::ofstream(dir / "c.json") << "{}"; }
  CurlHttpClient http;
  HttpResponse file = http.Get("file://" + (dir / "c.json"), 5, 1024);
  EXPECT_TRUE(file.ok) << file.error;
  EXPECT_EQ(file.body, "{}");
  EXPECT_FALSE(http.Get("file://" + (dir / "missing.json"), 5, 1024).ok);
  EXPECT_FALSE(http.Get("ftp://127.0.0.1/x", 5, 1024).ok);
  EXPECT_FALSE(http.Get("gopher://127.0.0.1/x", 5, 1024).ok);
  int closedPort = 0;
  { LocalHttpServer gone; closedPort = std::stoi(gone.Url("").substr(17)); }
  HttpResponse refused = http.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/", 2, 1024);
  EXPECT_FALSE(refused.ok);
}

TEST(HttpClientTest, EscapesQueryComponentsKeepingUnreserved) {
  struct Case { std::string in, out; };
  // Escaping works byte by byte with upper-case hex digits: the two UTF-8 bytes of one accented
  // letter become two escapes, `%C3%A9`. A space becomes `%20`, not a plus sign.
  for (const Case& c : std::vector<Case>{{"abc-._~XYZ09", "abc-._~XYZ09"},
                                         {"a b&c=d", "a%20b%26c%3Dd"},
                                         {"/?#", "%2F%3F%23"},
                                         {"\xc3\xa9", "%C3%A9"},
                                         {"", ""}}) {
    EXPECT_EQ(HttpClient::EscapeQueryComponent(c.in), c.out) << c.in;
  }
}

TEST(HttpClientTest, CurrentIsTheInstalledClientUntilRestored) {
  FakeHttpClient fake;
  fake.Serve("http://x/a", "body");
  HttpClient::SetCurrent(&fake);
  EXPECT_EQ(HttpClient::Current().Get("http://x/a", 1, 100).body, "body");
  EXPECT_FALSE(HttpClient::Current().Get("http://x/b", 1, 100).ok);
  EXPECT_FALSE(HttpClient::Current().Get("http://x/a", 1, 2).ok) << "the fake keeps the size cap too";
  // The fake lives on this test's stack, so it must be uninstalled before the test ends or the
  // current client would point at a dead object.
  HttpClient::SetCurrent(nullptr);
  EXPECT_NE(&HttpClient::Current(), static_cast<HttpClient*>(&fake));
  // Failed requests are recorded too: one served, one unknown address and one over the cap make
  // three.
  EXPECT_EQ(fake.urls().size(), 3u);
}
