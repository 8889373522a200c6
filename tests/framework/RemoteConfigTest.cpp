/*
 * Tests the way of remote config values into component members and look-ups. Tables declare which
 * members of a component are bound; a scan of the scene's root objects turns them into bindings
 * and hands their present values to the service as defaults; activation after a fetch writes the
 * server's values into the members. With the fake service a test decides when and how a fetch
 * ends, then runs frames so that the manager notices. The last tests use the desktop HTTP service
 * against a local server instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "StorageFixture.h"
#include "engine/core/GameObject.h"
#include "framework/remoteconfig/RemoteConfigBindingFactory.h"
#include "framework/remoteconfig/RemoteConfigManager.h"
#include "platform/HttpRemoteConfig.h"
#include "support/LocalHttpServer.h"

using Orvane::RemoteConfig::NotImplementedError;
using Orvane::RemoteConfig::RemoteConfigManager;
using Error = RemoteConfigManager::Error;
using State = RemoteConfigManager::FetchStateForABTest;

namespace {
// A component as the game would mark one: fields, one under its own key, and a property.
class Tunables : public engine::Behaviour {
 public:
  // The initial values matter: the scan passes them on as defaults, and tests look for them to see
  // that nothing was written.
  bool enabled = false;
  float rate = 0.5f;
  int count = 3;
  long long big = 7;
  std::string name = "start";
  double share = 0.25;
  int Level() const { return level; }
  void SetLevel(int v) { level = v; }
  // Bound as a property through Level and SetLevel, not as a field.
  int level = 1;
};
// Nothing refers to this object again; constructing it is what makes the type known to the scan.
// Fields come first and properties second, and both count and level use "crowd_count", so the
// later property wins that key.
const Orvane::RemoteConfig::RemoteConfigurable<Tunables> kTunables{
    {ORVANE_REMOTE_CONFIG_VALUE(Tunables, enabled), ORVANE_REMOTE_CONFIG_VALUE(Tunables, rate),
     ORVANE_REMOTE_CONFIG_VALUE(Tunables, count, "crowd_count"), ORVANE_REMOTE_CONFIG_VALUE(Tunables, big),
     ORVANE_REMOTE_CONFIG_VALUE(Tunables, name), ORVANE_REMOTE_CONFIG_VALUE(Tunables, share)},
    {ORVANE_REMOTE_CONFIG_PROPERTY(Tunables, level, Level, SetLevel, "crowd_count")}};

// Derived from a marked class: marked too.
class MoreTunables : public Tunables {};

// A member of a type no binding takes.
class Broken : public engine::Behaviour {
 public:
  int first = 1;
  std::vector<int> list;
};
// The order matters to the test: first is bound before list, the member no binding takes, stops
// the scan.
const Orvane::RemoteConfig::RemoteConfigurable<Broken> kBroken{
    {ORVANE_REMOTE_CONFIG_VALUE(Broken, first, "broken_first"), ORVANE_REMOTE_CONFIG_VALUE(Broken, list)}};

class Notes : public Orvane::RemoteConfig::RemoteConfigJson {
 public:
  std::vector<std::string> items;
  // Returns false when the document has the wrong shape. Since d is const, d["items"] is undefined
  // for a missing key, so contains has to be asked before it.
  bool ReadJson(const nlohmann::json& d) override {
    if (!d.is_object() || !d.contains("items") || !d["items"].is_array()) return false;
    items = d["items"].get<std::vector<std::string>>();
    return true;
  }
};

class RemoteConfigTest : public StorageTest {
 protected:
  RemoteConfigManager& manager() { return RemoteConfigManager::Instance(); }
  Tunables* AddRoot(const char* name) { return engine::GameObject::Create(name)->AddComponent<Tunables>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 30.0);
  }
};

TEST_F(RemoteConfigTest, TheScanBindsRootMembersAndActivationWritesServerValues) {
  Tunables* root = AddRoot("Root");
  // Has the same component as the root, but sits one level down, where the scan must not find it.
  auto* child = engine::GameObject::Create("Child", &root->transform())->AddComponent<Tunables>();
  manager().RegisterRemoteConfigValuesInCurrentScene();
  // Fields bind under their names, a declared key wins, and the property (after the fields) replaces the field of the same key.
  std::vector<std::string> keys;
  // Seven declared members give six keys, because count and level share one. The expected list is
  // in the order of the keys.
  for (const auto& [key, b] : manager().Bindings()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"big", "crowd_count", "enabled", "name", "rate", "share"}));
  // The 1 comes from level; the field count would have given 3.
  EXPECT_EQ(remote.defaults().at("crowd_count"), "1") << "the property's value is the default";
  EXPECT_EQ(remote.defaults().at("rate"), "0.5");
  // 4294967301 is 2^32 + 5: the long long member keeps all of it, while the int property ends up
  // with 5.
  remote.server = {{"enabled", "true"}, {"rate", "0.1"}, {"crowd_count", "4294967301"}, {"big", "4294967301"},
                   {"name", "remote"}, {"share", "0.75"}};
  remote.completesAtOnce = true;
  bool activated = false;
  manager().FetchAsyncAndActivateFetched([&](bool ok) { activated = ok; });
  // Even though the fake ends the fetch at once, the manager reports it only while frames run.
  Frames(2);
  EXPECT_TRUE(activated);
  EXPECT_TRUE(root->enabled);
  EXPECT_FLOAT_EQ(root->rate, 0.1f) << "the double is narrowed to the float member";
  EXPECT_EQ(root->level, 5) << "an int takes the low 32 bits of a wider value";
  EXPECT_EQ(root->big, 4294967301LL);
  EXPECT_EQ(root->name, "remote");
  EXPECT_DOUBLE_EQ(root->share, 0.75);
  EXPECT_EQ(child->name, "start") << "children are not scanned";
  // Destroys the object at once, so the bindings made by the scan now outlast their component.
  engine::Object::DestroyImmediate(&root->gameObject());
  EXPECT_NO_FATAL_FAILURE(manager().ActivateFetched()) << "a binding of a destroyed component writes nothing";
}

TEST_F(RemoteConfigTest, AnUnsupportedMemberStopsTheScanBeforeTheDefaults) {
  // A is created before B, so the scan meets the unsupported member first; a binding for "rate"
  // would show that it went on to B.
  engine::GameObject::Create("A")->AddComponent<Broken>();
  engine::GameObject::Create("B")->AddComponent<MoreTunables>();
  // Caught by hand because the message is checked too, which EXPECT_THROW alone does not do.
  try {
    manager().RegisterRemoteConfigValuesInCurrentScene();
    FAIL() << "the scan must stop";
  } catch (const NotImplementedError& e) {
    EXPECT_NE(std::string(e.what()).find("RemoteConfigBinding currently doesn't support "), std::string::npos);
  }
  EXPECT_EQ(manager().Bindings().count("broken_first"), 1u) << "bindings made before the error stay";
  EXPECT_EQ(manager().Bindings().count("rate"), 0u) << "later components are not reached";
  // Defaults are handed over after the whole scan, so stopping early leaves even the finished
  // binding without one.
  EXPECT_EQ(remote.defaults().count("broken_first"), 0u) << "the defaults are not set";
}

TEST_F(RemoteConfigTest, LookUpsFallBackToTheCallersDefaultWithAWarning) {
  manager();  // its start hands the asset's defaults over first
  // Values are plain texts whatever they stand for: "12" can be read as an int or a string, and
  // JSON is parsed only when asked for.
  remote.SetDefaults({{"present", "12"}, {"empty", ""}, {"notes", R"({"items":["a","b"]})"}, {"bad", "{"}});
  LogCapture warnings(engine::LogLevel::Warning);
  EXPECT_EQ(manager().GetInt("missing", 42), 42);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0], "FirebaseRemoteConfig does not contains key: missing");
  EXPECT_EQ(manager().GetInt("present", 0), 12);
  EXPECT_EQ(manager().GetString("present", ""), "12");
  // An empty text and broken JSON both give no object, and neither throws.
  EXPECT_FALSE(manager().GetJson<Notes>("empty").has_value());
  EXPECT_FALSE(manager().GetJson<Notes>("bad").has_value());
  auto notes = manager().GetJson<Notes>("notes");
  ASSERT_TRUE(notes.has_value());
  EXPECT_EQ(notes->items.size(), 2u);
  // The look-up also stores the key in the object it returns.
  EXPECT_EQ(notes->ConfigKey, "notes");
  // The value serves as a resource path here. One that climbs out of the assets gives the caller's
  // fallback.
  remote.SetDefaults({{"path", "../../etc/passwd"}});
  EXPECT_EQ(manager().GetResource("path", std::string("fallback")), "fallback") << "no file outside the assets";
}

TEST_F(RemoteConfigTest, TheABTestFetchRunsOnceAndAnswersLateListenersFromItsState) {
  int successes = 0;
  std::vector<Error> failures;
  // Registers the same pair of callbacks each time, so the test can do it before the fetch and
  // again after its end.
  auto listen = [&] {
    manager().AddFetchedForABTestEventListener([&] { ++successes; }, [&](Error e) { failures.push_back(e); });
  };
  listen();
  manager().FetchAsyncAndActivateForABTest();
  EXPECT_EQ(remote.PendingFetches(), 0u) << "switched off: no fetch, the listener waits";
  EXPECT_EQ(manager().fetchState(), State::Idle);
  manager().isABTesting = true;
  // Called twice on purpose while the first fetch is still pending.
  manager().FetchAsyncAndActivateForABTest();
  manager().FetchAsyncAndActivateForABTest();
  EXPECT_EQ(remote.PendingFetches(), 1u) << "a second request starts no second fetch";
  EXPECT_EQ(remote.fetchExpirations.at(0).count(), 0.0) << "a development build fetches without a cache";
  // The outcome has to be set before FinishFetch, which ends the fetch with it.
  remote.outcome = platform::RemoteFetchStatus::Faulted;
  remote.FinishFetch();
  Frames(2);
  EXPECT_EQ(manager().fetchState(), State::Error);
  EXPECT_EQ(failures, std::vector<Error>{Error::Faulted});
  // Joins after the fetch has ended, so the answer comes from the kept state without another
  // frame. The second failure belongs to this listener; the first one is not called again.
  listen();
  EXPECT_EQ(failures, (std::vector<Error>{Error::Faulted, Error::Faulted})) << "answered at once after the end";
  EXPECT_EQ(successes, 0);
  LogCapture errors(engine::LogLevel::Error);
  manager().AddFetchedForABTestEventListener(nullptr, [](Error) {});
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Actions must not be null."});
}

TEST_F(RemoteConfigTest, ATimeoutReportsOnceAndALateEndIsNotReportedAgain) {
  // At 30 frames a second, 0.5 s is 15 frames: the first ten stay below it and the next ten go
  // past it.
  manager().timeout = Orvane::SerialTimeSpan::CreateFromTotalSeconds(0.5f);
  std::vector<Error> reports;
  LogCapture warnings(engine::LogLevel::Warning);
  manager().FetchAsync([&](Error e) { reports.push_back(e); });
  Frames(10);
  EXPECT_TRUE(reports.empty());
  Frames(10);
  EXPECT_EQ(reports, std::vector<Error>{Error::Timeout});
  // The fetch ends only after its time-out was reported. The callback must not run a second time,
  // nor may another warning appear.
  remote.FinishFetch();
  Frames(2);
  EXPECT_EQ(reports, std::vector<Error>{Error::Timeout});
  EXPECT_EQ(warnings.lines.size(), 1u);
}

// The desktop service against a real server on this machine.
class HttpRemoteConfigTest : public RemoteConfigTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, so that the desktop service installed next is the one that
    // stays.
    RemoteConfigTest::SetUp();
    platform::RemoteConfigService::SetCurrent(&desktop);
  }
  // Runs frames until the fetch has reported (or 10 s of frames).
  void FetchAndWait(const std::string& url) {
    platform::HttpRemoteConfig::SetAddressOverride(url);
    done = false;
    // The flag is a member because the callback may still come after this function has given up
    // waiting.
    manager().FetchAsyncAndActivateFetched([this](bool) { done = true; });
    for (int i = 0; i < 300 && !done; ++i) {
      Frames(1);
      // Frames pass without waiting, but the server needs real time to answer, so each one is
      // followed by a short sleep.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The override is static, so it is cleared before another test could fetch from this server's
    // address.
    platform::HttpRemoteConfig::SetAddressOverride("");
  }
  platform::HttpRemoteConfig desktop;
  bool done = false;
};

TEST_F(HttpRemoteConfigTest, AServedValueChangesABoundMemberAndIsKeptForTheNextStart) {
  LocalHttpServer server;
  server.Serve("/config.json", R"({"name": "from the server", "rate": 2.5, "extra": {"a": 1}})");
  Tunables* root = AddRoot("Root");
  manager().RegisterRemoteConfigValuesInCurrentScene();
  FetchAndWait(server.Url("/config.json"));
  ASSERT_TRUE(done);
  EXPECT_EQ(root->name, "from the server");
  EXPECT_FLOAT_EQ(root->rate, 2.5f);
  // This object has fetched nothing, so the values it returns must be the ones kept by the first
  // service.
  platform::HttpRemoteConfig nextStart;
  EXPECT_EQ(nextStart.GetValue("name").value_or(""), "from the server");
  // A value that is not a string is kept as compact JSON text, without the spaces the server sent.
  EXPECT_EQ(nextStart.GetValue("extra").value_or(""), R"({"a":1})");
}

TEST_F(HttpRemoteConfigTest, SilentBrokenOrHugeAnswersLeaveTheValuesInUse) {
  LocalHttpServer server;
  server.Serve("/text", "this is not json");
  server.Serve("/list", "[1, 2]");
  // The document itself is valid JSON; the text around the x's takes it 12 bytes over the limit,
  // so only its size can rule it out.
  server.Serve("/huge", "{\"name\": \"" + std::string(platform::HttpRemoteConfig::MaxDocumentBytes, 'x') + "\"}");
  Tunables* root = AddRoot("Root");
  manager().RegisterRemoteConfigValuesInCurrentScene();
  for (const char* path : {"/text", "/list", "/huge", "/missing"}) {
    FetchAndWait(server.Url(path));
    // A failed fetch must report too, or the game would wait for ever. The unchanged name then
    // shows that nothing was written.
    EXPECT_TRUE(done) << path;
    EXPECT_EQ(root->name, "start") << path;
  }
  LocalHttpServer silent;
  silent.SetSilent(true);
  // At 0.3 s, about 9 frames, the manager's time-out ends the wait long before the 300 frames of
  // FetchAndWait run out.
  manager().timeout = Orvane::SerialTimeSpan::CreateFromTotalSeconds(0.3f);
  // Opened after the loop, so that warnings about the four bad answers are not counted here.
  LogCapture warnings(engine::LogLevel::Warning);
  FetchAndWait(silent.Url("/config.json"));
  EXPECT_TRUE(done);
  EXPECT_EQ(root->name, "start");
  EXPECT_EQ(warnings.lines.size(), 1u) << "one warning for the time-out";
}

}  // namespace
