// The game's side of the online Hall of Fame without a network: where the
// server is, whether a request may be sent, and reading a table text that
// came from anywhere.
#include <gtest/gtest.h>

#include <chrono>

#include <string>
#include <vector>

#include "online/connection_control.h"
#include "online/hof_protocol.h"
#include "online/hof_transfer.h"
#include "online/server_setting.h"

namespace {
using namespace online;

TEST(ServerSetting, ParsesHttpAndHttpsUrlsWithTheirDefaultPorts) {
  struct Case {
    std::string text;
    bool valid;
    std::string scheme, host;
    int port;
  };
  const Case cases[] = {
      {"http://hof.example.org", true, "http", "hof.example.org", 80},
      {"http://hof.example.org/", true, "http", "hof.example.org", 80},
      {"  http://127.0.0.1:8080 ", true, "http", "127.0.0.1", 8080},
      {"https://hof.example.org", true, "https", "hof.example.org", 443},
      {"https://hof.example.org:8443", true, "https", "hof.example.org", 8443},
      {"http://[::1]:9000", true, "http", "::1", 9000},
      {"http://[::1]", true, "http", "::1", 80},
      {"hof.example.org", false, "", "", 0},           // no scheme
      {"ftp://hof.example.org", false, "", "", 0},
      {"http://", false, "", "", 0},
      {"http://host:0", false, "", "", 0},
      {"http://host:65536", false, "", "", 0},
      {"http://host:", false, "", "", 0},
      {"http://host:80x", false, "", "", 0},
      {"http://host/brivale", false, "", "", 0},       // a path is the game's, not the setting's
      {"http://us er@host", false, "", "", 0},
      {"http://[::1", false, "", "", 0},
  };
  for (const Case& c : cases) {
    auto server = Parse_Server(c.text);
    ASSERT_EQ(server.has_value(), c.valid) << c.text;
    if (!server) continue;
    EXPECT_EQ(server->scheme, c.scheme) << c.text;
    EXPECT_EQ(server->host, c.host) << c.text;
    EXPECT_EQ(server->port, c.port) << c.text;
  }
  EXPECT_EQ(Parse_Server("http://[::1]:9000")->Url("/brivale/hof_data.txt"), "http://[::1]:9000/brivale/hof_data.txt");
}

TEST(ServerSetting, TheEnvironmentOverridesTheStoreWhichOverridesTheBuildsDefault) {
  const auto stored = Parse_Server("http://stored.example:81");
  const auto env = Parse_Server("https://env.example");
  const auto packaged = Parse_Server("http://hof.packager.example");
  const std::optional<ServerAddress> none;
  struct Case {
    const char* what;
    const char* environment;
    std::optional<std::string> stored;
    std::string_view built_in;
    std::optional<ServerAddress> chosen;
  } const cases[] = {
      // Nobody set a server: there is none, and nothing is ever sent.
      {"nothing set", nullptr, std::nullopt, "", none},
      {"the build's default", nullptr, std::nullopt, "http://hof.packager.example", packaged},
      {"the settings file", nullptr, "http://stored.example:81", "http://hof.packager.example", stored},
      {"the environment", "https://env.example", "http://stored.example:81", "", env},
      // A text that is no server URL is passed over.
      {"a wrong environment", "nonsense", "http://stored.example:81", "", stored},
      {"a wrong settings file", nullptr, "not a url", "", none},
      {"wrong everywhere", "nonsense", "not a url", "http://hof.packager.example", packaged},
      // A source that is there but empty turns a default (or weaker source) off.
      {"an empty Server=", nullptr, "", "http://hof.packager.example", none},
      {"an empty environment", "", "http://stored.example:81", "", none},
  };
  for (const Case& c : cases) EXPECT_EQ(Choose_Server(c.environment, c.stored, c.built_in), c.chosen) << c.what;

  // With nothing set the game has the build's default: none, unless a
  // packager gave one.
  SettingsStore store;
  unsetenv(kServerVariable);
  Read_Server_Setting(store);
  EXPECT_EQ(Hof_Server(), Parse_Server(Default_Server()));
  store.Parse("[Options]\nFull Screen=False\n[Online]\nServer=http://stored.example:81\n");
  Read_Server_Setting(store);
  EXPECT_EQ(Hof_Server(), stored);
  setenv(kServerVariable, "http://127.0.0.1:9", 1);
  Read_Server_Setting(store);
  ASSERT_TRUE(Hof_Server());
  EXPECT_EQ(Hof_Server()->port, 9);
  unsetenv(kServerVariable);
}

// A connection state the test sets, counting what was asked.
class FakeConnection : public ConnectionControl {
 public:
  bool live = false, offline = false, checked_before = false;
  int checks = 0, online_requests = 0;
  bool Check_Internet_Connection() override {
    ++checks;
    checked_before = true;
    return live;
  }
  bool IsOffline() const override { return checked_before && offline; }
  bool SetGlobalOnline() override {
    ++online_requests;
    return false;
  }
};

TEST(SendingRule, BothValuesOfTheAlwaysConnectedOption) {
  struct Case {
    bool always_connected, live, offline, checked_before;
    bool sends;
    int checks, online_requests;
  };
  const Case cases[] = {
      // Not always connected: the live connection decides, asked every time.
      {false, true, false, false, true, 1, 0},
      {false, false, false, false, false, 1, 0},  // no connection: nothing is sent
      {false, false, true, true, false, 1, 0},
      // Always connected: sent in any case, never asking for the live state.
      {true, false, false, false, true, 0, 0},
      {true, false, true, false, true, 0, 0},  // offline never read before a check: no switch
      {true, false, true, true, true, 0, 1},   // last seen offline: asked to go online, sent anyway
      {true, true, false, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    FakeConnection fake;
    fake.live = c.live;
    fake.offline = c.offline;
    fake.checked_before = c.checked_before;
    EXPECT_EQ(May_Send(fake, c.always_connected), c.sends) << c.always_connected << c.live << c.offline;
    EXPECT_EQ(fake.checks, c.checks);
    EXPECT_EQ(fake.online_requests, c.online_requests);
  }
}

TEST(SendingRule, TheSystemMonitorNeverSwitchesTheSystemAndReachesThisMachine) {
  NetworkMonitorConnection monitor(*Parse_Server("http://127.0.0.1:8080"));
  EXPECT_FALSE(monitor.IsOffline());  // nothing read yet
  EXPECT_FALSE(monitor.SetGlobalOnline());
  // A server on this machine counts as reachable without any route out.
  EXPECT_TRUE(monitor.Check_Internet_Connection());
  EXPECT_FALSE(monitor.SetGlobalOnline());
}

TEST(SendingRule, AChecksWaitingCallbackTurnsWhileItWaitsAndCanGiveItUp) {
  // A name under .invalid never resolves: whether the lookup fails at once or
  // takes its time, the check answers no connection, and a waiting callback
  // that gives up ends it within a few turns.
  NetworkMonitorConnection monitor(*Parse_Server("http://brivale-test.invalid:8080"));
  int turns = 0;
  monitor.Set_While_Waiting([&] { return ++turns < 3; });
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(monitor.Check_Internet_Connection());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_LE(turns, 3);
  // A server on this machine is still reached with a callback set.
  NetworkMonitorConnection here(*Parse_Server("http://127.0.0.1:8080"));
  here.Set_While_Waiting([] { return true; });
  EXPECT_TRUE(here.Check_Internet_Connection());
}

std::string Result_Text(const std::string& name, const std::string& score, const std::string& level,
                        const std::string& difficulty) {
  return name + "\r\n" + score + "\r\n" + level + "\r\n\r\n" + difficulty + "\r\n\r\n\r\n";
}

TEST(InternetTable, ValuesFromAnywhereAreCutAndClampedToTheirRanges) {
  InternetTables table{};
  table[0][1].Score = 77;  // kept where a line does not convert
  table[0][1].Level = 5;
  std::string text;
  text += Result_Text(std::string(10000, 'N'), "1234", "7", "1");
  text += Result_Text("Bad numbers", "lots", "12x", "");
  text += Result_Text("Negative", "-50", "-3", "-1");
  text += Result_Text("Too big", "99999999999", "400", "9");
  text += Result_Text("Biggest", "2147483647", "36", "2");
  for (int i = 5; i < 30; ++i) text += Result_Text("R" + std::to_string(i), "10", "1", "0");
  EXPECT_TRUE(Read_Internet_Table(text, table));
  EXPECT_EQ(table[0][0].Name, std::string(40, 'N'));
  EXPECT_EQ(table[0][0].Score, 1234);
  EXPECT_EQ(table[0][1].Score, 77);
  EXPECT_EQ(table[0][1].Level, 5);
  EXPECT_EQ(table[0][2].Score, 0);
  EXPECT_EQ(table[0][2].Level, 0);
  EXPECT_EQ(table[0][2].Difficulty, 0);
  EXPECT_GE(table[0][3].Score, 0);  // beyond 32 bits: the old value, never negative
  EXPECT_EQ(table[0][3].Level, 36);
  EXPECT_EQ(table[0][3].Difficulty, 2);
  EXPECT_EQ(table[0][4].Score, 2147483647);
  EXPECT_EQ(table[1][14].Name, "R29");
}

TEST(InternetTable, GarbageAndShortTablesFailButOverwriteWhatWasRead) {
  InternetTables table{};
  table[1][0].Name = "Old";
  std::string text;
  for (int i = 0; i < 29; ++i) text += Result_Text("R" + std::to_string(i), "10", "1", "0");
  EXPECT_FALSE(Read_Internet_Table(text, table));
  EXPECT_EQ(table[0][0].Name, "R0");
  EXPECT_EQ(table[1][13].Name, "R28");
  EXPECT_EQ(table[1][14].Name, "");

  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += char((i * 7919) & 0xFF);
  InternetTables g{};
  Read_Internet_Table(garbage, g);  // whatever it counts, every value stays in its range
  for (const auto& mode : g)
    for (const HallOfFameEntry& e : mode) {
      EXPECT_LE(e.Name.size(), 40u);
      EXPECT_GE(e.Score, 0);
      EXPECT_TRUE(e.Level >= 0 && e.Level <= 36);
      EXPECT_TRUE(e.Difficulty >= 0 && e.Difficulty <= 2);
    }
}

}  // namespace
