// The game's side of the online Hall of Fame: where the server is, whether a
// request may be sent, and reading a table text that came from anywhere;
// then, against a server on this machine, a result's replay sent and
// fetched, and the rows' proofs read from a hof.json that may be anything.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/text_encoding.h"
#include "online/connection_control.h"
#include "online/hof_protocol.h"
#include "online/hof_transfer.h"
#include "online/replay_transfer.h"
#include "online/row_proofs.h"
#include "online/server_setting.h"
#include "support/fake_hof_server.h"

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
    // ASSERT rather than EXPECT, so that a wrong validity ends the test before the fields of an
    // empty optional are read.
    ASSERT_EQ(server.has_value(), c.valid) << c.text;
    if (!server) continue;
    EXPECT_EQ(server->scheme, c.scheme) << c.text;
    EXPECT_EQ(server->host, c.host) << c.text;
    EXPECT_EQ(server->port, c.port) << c.text;
  }
  // Url puts the brackets back around an IPv6 host and appends the given path, so the stored host
  // "::1" comes out as "[::1]:9000" again in the full address.
  EXPECT_EQ(Parse_Server("http://[::1]:9000")->Url("/brivale/hof_data.txt"), "http://[::1]:9000/brivale/hof_data.txt");
}

TEST(ServerSetting, TheEnvironmentOverridesTheStoreWhichOverridesTheBuildsDefault) {
  const auto stored = Parse_Server("http://stored.example:81");
  const auto env = Parse_Server("https://env.example");
  const auto packaged = Parse_Server("http://hof.packager.example");
  // An empty optional: the expected choice whenever no server may be used at all.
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
  // Choose_Server takes the environment text (nullptr when the variable is unset), the stored
  // Server= value (nullopt when the key is missing) and the build's default, in falling order; an
  // unparsable text falls through to the next source, while a text that is present but empty
  // yields no server instead of falling through.
  for (const Case& c : cases) EXPECT_EQ(Choose_Server(c.environment, c.stored, c.built_in), c.chosen) << c.what;

  // With nothing set the game has the build's default: none, unless a
  // packager gave one.
  SettingsStore store;
  // Cleared first so that whatever the test run's own environment holds cannot decide the first
  // choice.
  unsetenv(kServerVariable);
  Read_Server_Setting(store);
  // Read_Server_Setting keeps its choice where Hof_Server returns it; with neither environment nor
  // store set it must equal whatever Default_Server parses to, which may be no server.
  EXPECT_EQ(Hof_Server(), Parse_Server(Default_Server()));
  // Parse replaces the store's contents; the Server key of the [Online] section is what is read,
  // beside an unrelated [Options] section.
  store.Parse("[Options]\nFull Screen=False\n[Online]\nServer=http://stored.example:81\n");
  Read_Server_Setting(store);
  EXPECT_EQ(Hof_Server(), stored);
  // Port 9 differs from the stored 81, so seeing it proves the environment won; the last argument
  // 1 lets setenv overwrite an existing value.
  setenv(kServerVariable, "http://127.0.0.1:9", 1);
  Read_Server_Setting(store);
  // ASSERT so that ->port is never read from an empty optional.
  ASSERT_TRUE(Hof_Server());
  EXPECT_EQ(Hof_Server()->port, 9);
  // Cleared again so that later tests start without the override.
  unsetenv(kServerVariable);
}

// A connection state the test sets, counting what was asked.
class FakeConnection : public ConnectionControl {
 public:
  // Inputs the cases set: live is what a check returns, offline what IsOffline reports, but only
  // once checked_before is true.
  bool live = false, offline = false, checked_before = false;
  // Counters the cases compare: how often the live state was asked and how often a switch to
  // online was requested.
  int checks = 0, online_requests = 0;
  bool Check_Internet_Connection() override {
    ++checks;
    checked_before = true;
    return live;
  }
  // Mirrors a state known only after a check: with checked_before false, offline is never
  // reported, whatever offline holds.
  bool IsOffline() const override { return checked_before && offline; }
  bool SetGlobalOnline() override {
    ++online_requests;
    // Always answers that the switch did not happen, so May_Send's answer cannot rest on the
    // switch succeeding.
    return false;
  }
};

TEST(SendingRule, BothValuesOfTheAlwaysConnectedOption) {
  struct Case {
    bool always_connected, live, offline, checked_before;
    bool sends;
    int checks, online_requests;
  };
  // Without the option, exactly one check is made and its answer decides; with it, the answer is
  // true with no check, and SetGlobalOnline is requested only when IsOffline reports true, as in
  // the sixth case and not the fifth.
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
    // The streamed booleans print as 0 and 1 digits, naming the failing case.
    EXPECT_EQ(May_Send(fake, c.always_connected), c.sends) << c.always_connected << c.live << c.offline;
    EXPECT_EQ(fake.checks, c.checks);
    EXPECT_EQ(fake.online_requests, c.online_requests);
  }
}

TEST(SendingRule, TheSystemMonitorNeverSwitchesTheSystemAndReachesThisMachine) {
  NetworkMonitorConnection monitor(*Parse_Server("http://127.0.0.1:8080"));
  EXPECT_FALSE(monitor.IsOffline());  // nothing read yet
  // SetGlobalOnline answers false here and again after a check: this monitor never switches the
  // system's state.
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
  // turns counts the callback's calls; it returns true on the first two and false on the third,
  // which tells the check to give up.
  int turns = 0;
  monitor.Set_While_Waiting([&] { return ++turns < 3; });
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(monitor.Check_Internet_Connection());
  // Two seconds bounds the whole check, so neither a slow lookup nor a loop that ignores the
  // callback's false can pass.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // At most three calls: once the callback has answered false it is not called again.
  EXPECT_LE(turns, 3);
  // A server on this machine is still reached with a callback set.
  NetworkMonitorConnection here(*Parse_Server("http://127.0.0.1:8080"));
  // A callback that never gives up must not keep a check on this machine from succeeding.
  here.Set_While_Waiting([] { return true; });
  EXPECT_TRUE(here.Check_Internet_Connection());
}

// One row of the table text as Read_Internet_Table reads it: name, score and level lines, an empty
// line, the difficulty, then three empty lines, seven CRLF-ended lines per row.
std::string Result_Text(const std::string& name, const std::string& score, const std::string& level,
                        const std::string& difficulty) {
  return name + "\r\n" + score + "\r\n" + level + "\r\n\r\n" + difficulty + "\r\n\r\n\r\n";
}

TEST(InternetTable, ValuesFromAnywhereAreCutAndClampedToTheirRanges) {
  // Value-initialised, so every entry starts with zeros and empty names; only mode 0, place 1 gets
  // values that must survive a bad line.
  InternetTables table{};
  table[0][1].Score = 77;  // kept where a line does not convert
  table[0][1].Level = 5;
  std::string text;
  // A 10000-character name is cut to its first 40 characters.
  text += Result_Text(std::string(10000, 'N'), "1234", "7", "1");
  // "lots" and "12x" do not convert, so the 77 and 5 set beforehand stay in place.
  text += Result_Text("Bad numbers", "lots", "12x", "");
  // Negative numbers are clamped up to 0 in every field.
  text += Result_Text("Negative", "-50", "-3", "-1");
  // A score past 32 bits keeps the old value, 0 here, hence only the not-negative check; level 400
  // is clamped to 36 and difficulty 9 to 2.
  text += Result_Text("Too big", "99999999999", "400", "9");
  // 2147483647 is the largest 32-bit signed value and is kept as it stands.
  text += Result_Text("Biggest", "2147483647", "36", "2");
  // Rows 5 to 29 complete the 30 rows, 15 per mode: row i lands in mode i / 15 at place i % 15, so
  // R29 ends at mode 1, place 14.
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
  // Mode 1's first row is among those the short text reaches: R15 lands there.
  table[1][0].Name = "Old";
  std::string text;
  // Only 29 rows, one short of the 30 that both modes need.
  for (int i = 0; i < 29; ++i) text += Result_Text("R" + std::to_string(i), "10", "1", "0");
  // The read fails, yet the rows it did read are already stored: R0 at mode 0, place 0 and R28 at
  // mode 1, place 13.
  EXPECT_FALSE(Read_Internet_Table(text, table));
  EXPECT_EQ(table[0][0].Name, "R0");
  EXPECT_EQ(table[1][13].Name, "R28");
  // Place 14 of mode 1, which no row reached, keeps its initial empty name.
  EXPECT_EQ(table[1][14].Name, "");

  std::string garbage;
  // An odd multiplier modulo 256 gives each byte value exactly once in every 256 bytes, CR, LF and
  // zero included, in no row order.
  for (int i = 0; i < 4096; ++i) garbage += char((i * 7919) & 0xFF);
  InternetTables g{};
  // The return value is ignored: however many rows the garbage yields, each field must stay inside
  // its range.
  Read_Internet_Table(garbage, g);  // whatever it counts, every value stays in its range
  for (const auto& mode : g)
    for (const HallOfFameEntry& e : mode) {
      EXPECT_LE(e.Name.size(), 40u);
      EXPECT_GE(e.Score, 0);
      EXPECT_TRUE(e.Level >= 0 && e.Level <= 36);
      EXPECT_TRUE(e.Difficulty >= 0 && e.Difficulty <= 2);
    }
}

// ---- A result's replay and the proofs, against a server on this machine ----

ServerAddress At(const FakeHofServer& server) { return *Parse_Server(server.Url()); }

// A port on this machine where nothing listens any longer.
int hofd_closed_port() {
  int port = 0;
  {
    // The server lives only within this block; its destructor stops the listening, and the port
    // number is all that is kept.
    FakeHofServer gone;
    port = gone.Port();
  }
  return port;
}

std::vector<std::uint8_t> Bytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // Multiplying by 131 and folding in the upper bits gives bytes that vary along the buffer,
  // starting with a zero at index 0, so the body is binary.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t((i * 131) ^ (i >> 8));
  return bytes;
}

TEST(ReplayExchange, TheReplayGoesAsItsBytesWithItsIdsAndTheAnswerTellsKeptUnknownAndRefused) {
  // One server answers all cases; Set changes its answer for the replay path before each post.
  FakeHofServer server;
  const std::vector<std::uint8_t> replay = Bytes(70000);  // binary, with zero bytes
  struct Case {
    int status;
    ReplaySent sent;
  };
  // Statuses map onto ReplaySent: 200 and 202 mean kept, 404 unknown, and each other listed 4xx or
  // 5xx status refused.
  const Case cases[] = {
      {202, ReplaySent::Kept},    {200, ReplaySent::Kept},    {404, ReplaySent::Unknown},
      {409, ReplaySent::Refused}, {413, ReplaySent::Refused}, {422, ReplaySent::Refused},
      {429, ReplaySent::Refused}, {503, ReplaySent::Refused},
  };
  for (const Case& c : cases) {
    // The reason body has two lines, so the answer's line shows that only the text before the
    // first CRLF is kept.
    server.Set("POST", std::string(hof::kReplayPath), {c.status, "its reason\r\nmore", "text/plain"});
    // Game id 4711 and player 99 are the ids that must turn up in the query; the last argument
    // stays null throughout.
    const ReplayAnswer answer = Post_Replay(At(server), 4711, 99, replay, nullptr);
    EXPECT_EQ(answer.sent, c.sent) << c.status;
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.line, "its reason");
  }
  // Every case posted once, so the server logged exactly one request per case.
  const auto sent = server.Requests_To(std::string(hof::kReplayPath));
  ASSERT_EQ(sent.size(), std::size(cases));
  EXPECT_EQ(sent[0].method, "POST");
  // The ids travel as the gid and player query parameters, the replay as the raw body with the
  // replay content type, unchanged byte for byte.
  EXPECT_EQ(sent[0].Query("gid"), "4711");
  EXPECT_EQ(sent[0].Query("player"), "99");
  EXPECT_EQ(sent[0].content_type, hof::kReplayContentType);
  EXPECT_EQ(sent[0].body, std::string(replay.begin(), replay.end()));
}

TEST(ReplayExchange, NoServerAndAReplayOverTheLimit) {
  // Nothing listens: no answer, at once.
  const ReplayAnswer none = Post_Replay(*Parse_Server("http://127.0.0.1:" + std::to_string(hofd_closed_port())), 1,
                                        2, Bytes(10), nullptr);
  EXPECT_EQ(none.sent, ReplaySent::NoAnswer);
  // One byte over 1 MiB is never sent; 1 MiB itself is.
  FakeHofServer server;
  // The server is told to keep replays, so the post at the limit is expected back as kept without
  // a Set for its path.
  server.Keep_Replays();
  // One byte past kMostReplayBody is turned down as TooLarge before any request is made: the
  // server's log stays empty.
  EXPECT_EQ(Post_Replay(At(server), 1, 2, Bytes(hof::kMostReplayBody + 1), nullptr).sent, ReplaySent::TooLarge);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(Post_Replay(At(server), 1, 2, Bytes(hof::kMostReplayBody), nullptr).sent, ReplaySent::Kept);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].body.size(), hof::kMostReplayBody);
}

TEST(ReplayDownload, OnlyAWholeAnswerOfAtMostOneMebibyteWithStatus200IsAReplay) {
  FakeHofServer server;
  struct Case {
    const char* what;
    int status;
    std::size_t size;
    bool taken;
  };
  // Only a 200 answer whose body holds 0 to kMostReplayBody bytes gives a value; a larger 200 body
  // or any other status gives none.
  const Case cases[] = {
      {"a replay", 200, 5000, true},
      {"exactly the limit", 200, hof::kMostReplayBody, true},
      {"one byte over the limit", 200, hof::kMostReplayBody + 1, false},
      {"far over the limit", 200, 8 * hof::kMostReplayBody, false},
      {"not verified", 404, 5000, false},
      {"a failing server", 500, 5000, false},
      {"an empty answer", 200, 0, true},  // empty bytes: the caller finds no replay in them
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes = Bytes(c.size);
    // The body is the Bytes pattern of the case's size, so a returned value can be compared with
    // exactly what was served.
    server.Set("GET", "/brivale/replay/12", {c.status, std::string(bytes.begin(), bytes.end()), std::string(hof::kReplayContentType)});
    const auto got = Get_Replay(At(server), "/brivale/replay/12", nullptr);
    ASSERT_EQ(got.has_value(), c.taken) << c.what;
    if (got) {
      EXPECT_EQ(*got, bytes) << c.what;
    }
  }
  // With nothing listening, the download gives no value.
  EXPECT_FALSE(Get_Replay(*Parse_Server("http://127.0.0.1:" + std::to_string(hofd_closed_port())),
                          "/brivale/replay/12", nullptr));
}

// The table text's rows the proofs are read against: mode 0's first row is
// Ann's 900, mode 1's third is Östen's 800 (Windows-1252 in the table, UTF-8
// in hof.json).
InternetTables Proof_Table() {
  InternetTables table{};
  for (int m = 0; m < 2; ++m)
    for (int p = 0; p < 15; ++p) table[std::size_t(m)][std::size_t(p)] = {"P" + std::to_string(p), 1, 500 - p, 1};
  table[0][0] = {"Ann", 20, 900, 2};
  // One Windows-1252 byte in the name; Proof_Json converts it, so the JSON carries it as UTF-8 and
  // the reader has to match the two forms.
  table[1][2] = {"\xD6sten", 9, 800, 0};
  return table;
}

using Json = nlohmann::json;

// hof.json for that table: every row "pending", but those two "verified"
// with replays 12 and 7.
Json Proof_Json(const InternetTables& table) {
  // An object with "modes", an array of groups, each with its "mode" number and a "results" array
  // of rows carrying rank (place + 1), name, score, level, mode, difficulty and state.
  Json modes = Json::array();
  for (int m = 0; m < 2; ++m) {
    Json results = Json::array();
    for (int p = 0; p < 15; ++p) {
      const HallOfFameEntry& e = table[std::size_t(m)][std::size_t(p)];
      Json row = {{"rank", p + 1},      {"name", Windows1252_To_Utf8(e.Name)}, {"score", e.Score},
                  {"level", e.Level},   {"mode", m},                        {"difficulty", e.Difficulty},
                  {"state", "pending"}};
      results.push_back(row);
    }
    modes.push_back({{"mode", m}, {"results", results}});
  }
  // Only these two rows become verified with a replay path; every other row stays pending without
  // one.
  modes[0]["results"][0]["state"] = "verified";
  modes[0]["results"][0]["replay"] = "/brivale/replay/12";
  modes[1]["results"][2]["state"] = "verified";
  modes[1]["results"][2]["replay"] = "/brivale/replay/7";
  return {{"modes", modes}};
}

// One marked row: its mode, its place 0 to 14, and the replay id read from its path.
struct Mark {
  int mode, place;
  std::int64_t id;
  // Defaulted equality lets whole vectors of marks be compared in a single EXPECT_EQ.
  bool operator==(const Mark&) const = default;
};

// Walks modes, then places, so marks come out in that order, which the expected vectors follow.
std::vector<Mark> Marks_Of(const RowProofs& proofs) {
  std::vector<Mark> marks;
  for (int m = 0; m < 2; ++m)
    for (int p = 0; p < 15; ++p) {
      const RowProof& proof = proofs[std::size_t(m)][std::size_t(p)];
      // An unmarked row must equal a default RowProof, so no stray replay id is left behind a row
      // that was not verified.
      if (proof.verified) marks.push_back({m, p, proof.replay_id});
      else EXPECT_EQ(proof, RowProof{}) << "an unmarked row keeps no id";
    }
  return marks;
}

TEST(RowProofs, OnlyAVerifiedRowOfTheSamePlaceNameAndScoreIsMarked) {
  const InternetTables table = Proof_Table();
  // Each case changes Ann's row or its group: losing only her mark leaves Östen's, giving second.
  const std::vector<Mark> both = {{0, 0, 12}, {1, 2, 7}}, second = {{1, 2, 7}}, none;
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    std::vector<Mark> marks;
  };
  // Returns a reference into the JSON, so each change edits Ann's row in place.
  auto first_row = [](Json& j) -> Json& { return j["modes"][0]["results"][0]; };
  // Ann's row is marked only with state exactly "verified", the same name, an integer score equal
  // to hers, an integer rank equal to place + 1, row and group modes matching, and a replay path
  // of /brivale/replay/ with a positive id of at most 18 digits and no leading zero; a second
  // claim to her place, by a repeated row or group, loses the mark.
  const Case cases[] = {
      {"as the server sends it", [](Json&) {}, both},
      {"rejected", [&](Json& j) { first_row(j)["state"] = "rejected"; }, second},
      {"pending with a replay", [&](Json& j) { first_row(j)["state"] = "pending"; }, second},
      {"state in capitals", [&](Json& j) { first_row(j)["state"] = "VERIFIED"; }, second},
      {"another name", [&](Json& j) { first_row(j)["name"] = "Anna"; }, second},
      {"the name cut short", [&](Json& j) { first_row(j)["name"] = "An"; }, second},
      {"another score", [&](Json& j) { first_row(j)["score"] = 901; }, second},
      {"the score as text", [&](Json& j) { first_row(j)["score"] = "900"; }, second},
      {"the score as a fraction", [&](Json& j) { first_row(j)["score"] = 900.0; }, second},
      {"a huge score", [&](Json& j) { first_row(j)["score"] = 1e300; }, second},
      {"the largest unsigned score", [&](Json& j) { first_row(j)["score"] = UINT64_MAX; }, second},
      {"another rank", [&](Json& j) { first_row(j)["rank"] = 2; }, second},
      {"rank 0", [&](Json& j) { first_row(j)["rank"] = 0; }, second},
      {"rank 16", [&](Json& j) { first_row(j)["rank"] = 16; }, second},
      {"a negative rank", [&](Json& j) { first_row(j)["rank"] = -15; }, second},
      {"a huge rank", [&](Json& j) { first_row(j)["rank"] = INT64_MAX; }, second},
      {"the rank as text", [&](Json& j) { first_row(j)["rank"] = "1"; }, second},
      {"no rank", [&](Json& j) { first_row(j).erase("rank"); }, second},
      {"the row of the other mode", [&](Json& j) { first_row(j)["mode"] = 1; }, second},
      {"the group of mode 2", [&](Json& j) { j["modes"][0]["mode"] = 2; }, second},
      {"a group without a mode", [&](Json& j) { j["modes"][0].erase("mode"); }, second},
      {"the groups swapped", [&](Json& j) { std::swap(j["modes"][0]["mode"], j["modes"][1]["mode"]); }, none},
      {"no replay", [&](Json& j) { first_row(j).erase("replay"); }, second},
      {"the replay as a number", [&](Json& j) { first_row(j)["replay"] = 12; }, second},
      {"replay id 0", [&](Json& j) { first_row(j)["replay"] = "/brivale/replay/0"; }, second},
      {"a leading zero", [&](Json& j) { first_row(j)["replay"] = "/brivale/replay/012"; }, second},
      {"a path beyond", [&](Json& j) { first_row(j)["replay"] = "/brivale/replay/12/../../etc"; }, second},
      {"another host", [&](Json& j) { first_row(j)["replay"] = "http://elsewhere/brivale/replay/12"; }, second},
      {"a query", [&](Json& j) { first_row(j)["replay"] = "/brivale/replay/12?x=1"; }, second},
      {"nineteen digits", [&](Json& j) { first_row(j)["replay"] = "/brivale/replay/1234567890123456789"; }, second},
      {"eighteen digits", [&](Json& j) { first_row(j)["replay"] = "/brivale/replay/123456789012345678"; },
       {{0, 0, 123456789012345678}, {1, 2, 7}}},
      {"a row that is no object", [&](Json& j) { first_row(j) = Json::array({1, "Ann", 900}); }, second},
      {"two rows claim the place", [&](Json& j) { j["modes"][0]["results"].push_back(first_row(j)); }, second},
      {"a third group repeats the first",
       [&](Json& j) { j["modes"].push_back(j["modes"][0]); }, second},
      {"rows beyond the fifteenth",
       [&](Json& j) {
         // 500 extra verified rows ranked 16 to 515 carry no other fields; ranks past 15 are
         // passed over, so both marks remain.
         for (int i = 0; i < 500; ++i) j["modes"][0]["results"].push_back({{"rank", 16 + i}, {"state", "verified"}});
       },
       both},
      {"results is an object", [&](Json& j) { j["modes"][0]["results"] = Json::object(); }, second},
      {"modes is an object", [&](Json& j) { j["modes"] = Json::object({{"mode", 0}}); }, none},
      {"no modes", [&](Json& j) { j.erase("modes"); }, none},
      {"an array at the top", [&](Json& j) { j = Json::array({j}); }, none},
  };
  for (const Case& c : cases) {
    // A fresh JSON for every case, so the changes never pile up.
    Json json = Proof_Json(table);
    c.change(json);
    // Read_Row_Proofs reads the dumped text, not a parsed value, and checks its rows against the
    // table.
    EXPECT_EQ(Marks_Of(Read_Row_Proofs(json.dump(), table)), c.marks) << c.what;
  }

  // Texts that are no such JSON at all.
  const std::string whole = Proof_Json(table).dump();
  // Each of these texts yields no marks: empty, null, unbalanced or cut short, followed by
  // garbage, nested thousands of brackets deep, longer than kMostResultsJson, or holding bytes
  // that are no UTF-8.
  const std::string texts[] = {
      "",
      "null",
      "{",
      whole.substr(0, whole.size() / 2),  // cut short
      whole + "garbage",
      std::string(60000, '['),             // deep nesting, within the size limit
      std::string(30000, '[') + std::string(30000, ']'),
      std::string(kMostResultsJson + 1, ' ') + whole.substr(0, 10),
      "{\"modes\":[{\"mode\":0,\"results\":[{\"rank\":1,\"name\":\"\xff\xfe\",\"score\":900}]}]}",  // no UTF-8
  };
  for (const std::string& text : texts)
    EXPECT_EQ(Marks_Of(Read_Row_Proofs(text, table)), none) << text.substr(0, 60);
  // The whole text, padded past the limit, marks nothing either.
  EXPECT_EQ(Marks_Of(Read_Row_Proofs(whole + std::string(kMostResultsJson, ' '), table)), none);
}

TEST(RowProofs, TheFetchMarksOnlyFromAWhole200Answer) {
  const InternetTables table = Proof_Table();
  FakeHofServer server;
  const std::string json = Proof_Json(table).dump();
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool read;
    std::size_t marks;
  };
  // Get_Row_Proofs returns true for a 200 answer within the size limit, even when its garbage
  // marks nothing; another status or an overlong body returns false.
  const Case cases[] = {
      {"the server's proofs", 200, json, true, 2},
      {"an older server", 404, "not here", false, 0},
      {"a failing server", 500, json, false, 0},
      {"garbage", 200, std::string(5000, '\x01'), true, 0},
      {"far too long", 200, json + std::string(2 * kMostResultsJson, ' '), false, 0},
  };
  for (const Case& c : cases) {
    server.Set("GET", std::string(hof::kResultsJsonPath), {c.status, c.body, "application/json"});
    RowProofs proofs{};
    proofs[0][5] = {true, 99};  // what was there before goes in any case
    // Marks_Of counts only verified rows, so zero marks after a failed fetch shows that the
    // earlier mark at mode 0, place 5 was cleared as well.
    EXPECT_EQ(Get_Row_Proofs(At(server), table, proofs, nullptr), c.read) << c.what;
    EXPECT_EQ(Marks_Of(proofs).size(), c.marks) << c.what;
  }
  // The download path for id 12 is the same path the proofs read 12 from, so a marked row's id
  // leads straight back to its replay.
  EXPECT_EQ(Replay_Download_Path(12), "/brivale/replay/12");
}

}  // namespace
