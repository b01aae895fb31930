// The server's parts that need no network: the rate limiter, the client's
// address behind proxies, the bans, the table built from the store with its
// padding, the page's escaping, the checks of names and scores, the command
// line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <map>

#include <nlohmann/json.hpp>

#include "common/conventions.h"
#include "server/client_address.h"
#include "server/html_page.h"
#include "server/moderation.h"
#include "server/db_password.h"
#include "server/metrics.h"
#include "server/options.h"
#include "server/replay_upload.h"
#include "server/rate_limiter.h"
#include "server/result_routes.h"
#include "server/results_json.h"
#include "server/table_cache.h"
#include "server/validation.h"

namespace hofd {
namespace {
using namespace std::chrono_literals;

TEST(RateLimiter, ABurstThenOneTokenEverySixSecondsAtTenAMinute) {
  RateLimiter limiter(10, 5);
  auto t = RateLimiter::Clock::time_point{} + 1h;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(limiter.Allow("a", t)) << i;
  EXPECT_FALSE(limiter.Allow("a", t));
  EXPECT_TRUE(limiter.Allow("b", t)) << "every address has its own bucket";
  EXPECT_FALSE(limiter.Allow("a", t + 5s));
  EXPECT_TRUE(limiter.Allow("a", t + 6s));
  EXPECT_FALSE(limiter.Allow("a", t + 6s));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(limiter.Allow("a", t + 1h)) << "refilled only up to the burst";
  EXPECT_FALSE(limiter.Allow("a", t + 1h));
}

TEST(RateLimiter, PastTheCapTheLeastRecentlyUsedAddressIsForgotten) {
  RateLimiter limiter(10, 1, 3);
  auto t = RateLimiter::Clock::time_point{} + 1h;
  for (std::string a : {"a", "b", "c"}) EXPECT_TRUE(limiter.Allow(a, t)) << a;
  EXPECT_FALSE(limiter.Allow("a", t)) << "a is used again: now b is the oldest";
  EXPECT_TRUE(limiter.Allow("d", t));
  EXPECT_EQ(limiter.Addresses(), 3u);
  // b was forgotten, so it has a full bucket again; a, c and d still have none.
  EXPECT_FALSE(limiter.Allow("a", t));
  EXPECT_TRUE(limiter.Allow("b", t)) << "b was the one evicted";  // evicts c, the oldest now
  EXPECT_FALSE(limiter.Allow("d", t));
  EXPECT_FALSE(limiter.Allow("a", t));
  EXPECT_TRUE(limiter.Allow("c", t)) << "c was evicted by b";  // evicts b
  EXPECT_EQ(limiter.Addresses(), 3u);

  // Many addresses never grow it past its cap, and the newest survive.
  RateLimiter big(10, 1, 1000);
  for (int i = 0; i < 50000; ++i) big.Allow("10.0." + std::to_string(i), t);
  EXPECT_EQ(big.Addresses(), 1000u);
  EXPECT_FALSE(big.Allow("10.0.49999", t)) << "the newest are kept";
  EXPECT_FALSE(big.Allow("10.0.49000", t));
  EXPECT_TRUE(big.Allow("10.0.48999", t)) << "the one before them was forgotten";
}

struct CidrCase {
  const char* range;
  const char* address;
  bool inside;
};

TEST(ClientAddress, RangesMatchIPv4AndIPv6) {
  const CidrCase cases[] = {
      {"127.0.0.1/32", "127.0.0.1", true},
      {"127.0.0.1/32", "127.0.0.2", false},
      {"127.0.0.1", "127.0.0.1", true},  // a bare address is a range of one
      {"10.0.0.0/8", "10.255.1.2", true},
      {"10.0.0.0/8", "11.0.0.0", false},
      {"10.1.2.3/8", "10.200.0.1", true},  // the host bits are cleared
      {"192.168.4.0/22", "192.168.7.255", true},
      {"192.168.4.0/22", "192.168.8.0", false},
      {"0.0.0.0/0", "203.0.113.9", true},
      {"0.0.0.0/0", "2001:db8::1", false},  // every IPv4 address, no IPv6 one
      {"127.0.0.1/32", "::ffff:127.0.0.1", true},  // IPv4 seen through an IPv6 socket
      {"::1/128", "::1", true},
      {"::1/128", "::2", false},
      {"::1/128", "127.0.0.1", false},
      {"2001:db8::/32", "2001:db8:ffff::1", true},
      {"2001:db8::/32", "2001:db9::1", false},
      {"2001:db8::/33", "2001:db8:7fff::1", true},
      {"2001:db8::/33", "2001:db8:8000::1", false},
      {"fe80::/10", "fe80::1%eth0", true},
      {"::/0", "2001:db8::1", true},
  };
  for (const CidrCase& c : cases) {
    auto range = Parse_Cidr(c.range);
    auto address = Parse_Ip(c.address);
    ASSERT_TRUE(range && address) << c.range << " " << c.address;
    EXPECT_EQ(range->Contains(*address), c.inside) << c.range << " " << c.address;
  }
  EXPECT_EQ(Parse_Cidr("10.1.2.3/8")->Text(), "10.0.0.0/8");
  EXPECT_EQ(Parse_Cidr("2001:DB8:0:0::1/32")->Text(), "2001:db8::/32");
  EXPECT_EQ(Parse_Cidr("::ffff:10.0.0.1")->Text(), "10.0.0.1/32");
  for (const char* bad : {"", "/8", "10.0.0.0/", "10.0.0.0/33", "10.0.0.0/-1", "::/129", "10.0.0/8", "10.0.0.0/8x",
                          "host.example.org", "1.2.3.4%eth0", "::1/ 8", "01.2.3.4", "1.2.3.4/8/8"})
    EXPECT_FALSE(Parse_Cidr(bad)) << bad;
}

struct ForwardCase {
  const char* what;
  const char* peer;
  std::vector<std::string> header;  // the X-Forwarded-For lines
  const char* client;
};

TEST(ClientAddress, TheForwardedForHeaderIsWalkedFromTheRightPastTrustedProxies) {
  std::vector<Cidr> trusted = {*Parse_Cidr("127.0.0.1/32"), *Parse_Cidr("::1/128"), *Parse_Cidr("10.0.0.0/8")};
  const ForwardCase cases[] = {
      {"no header", "127.0.0.1", {}, "127.0.0.1"},
      {"an untrusted peer's header is ignored", "198.51.100.7", {"203.0.113.5"}, "198.51.100.7"},
      {"one proxy", "127.0.0.1", {"203.0.113.5"}, "203.0.113.5"},
      {"IPv6 proxy and client", "::1", {"2001:db8::5"}, "2001:db8::5"},
      {"IPv4 peer seen as mapped IPv6", "::ffff:127.0.0.1", {"203.0.113.5"}, "203.0.113.5"},
      {"the right-most untrusted, not a forged left part", "127.0.0.1", {"1.1.1.1, 203.0.113.5"}, "203.0.113.5"},
      {"trusted hops are skipped", "127.0.0.1", {"1.1.1.1, 203.0.113.5, 10.0.0.2, 10.1.1.1"}, "203.0.113.5"},
      {"several header lines in order", "127.0.0.1", {"1.1.1.1", "203.0.113.5, 10.0.0.2"}, "203.0.113.5"},
      {"every hop trusted: the left-most", "127.0.0.1", {"10.0.0.3, 10.0.0.2"}, "10.0.0.3"},
      {"spaces and tabs around entries", "127.0.0.1", {" \t203.0.113.5 ,10.0.0.2 "}, "203.0.113.5"},
      {"IPv4 with a port", "127.0.0.1", {"203.0.113.5:4711"}, "203.0.113.5"},
      {"IPv6 in brackets with a port", "127.0.0.1", {"[2001:db8::5]:4711"}, "2001:db8::5"},
      {"IPv6 in brackets", "127.0.0.1", {"[2001:db8::5]"}, "2001:db8::5"},
      {"written canonically", "127.0.0.1", {"2001:DB8:0::5"}, "2001:db8::5"},
      {"garbage: the peer", "127.0.0.1", {"203.0.113.5, evil"}, "127.0.0.1"},
      {"unknown: the peer", "127.0.0.1", {"unknown"}, "127.0.0.1"},
      {"an empty entry: the peer", "127.0.0.1", {"203.0.113.5,,10.0.0.2"}, "127.0.0.1"},
      {"an empty header: the peer", "127.0.0.1", {""}, "127.0.0.1"},
      {"a host name: the peer", "127.0.0.1", {"client.example.org"}, "127.0.0.1"},
      {"an IPv6 address with a bare port: the peer", "127.0.0.1", {"2001:db8::5:4711:1:2:3:4:5"}, "127.0.0.1"},
      {"a bad port: the peer", "127.0.0.1", {"203.0.113.5:http"}, "127.0.0.1"},
      {"a bracket left open: the peer", "127.0.0.1", {"[2001:db8::5"}, "127.0.0.1"},
  };
  for (const ForwardCase& c : cases) EXPECT_EQ(Client_Address(c.peer, c.header, trusted), c.client) << c.what;
  EXPECT_EQ(Client_Address("127.0.0.1", {"203.0.113.5"}, {}), "127.0.0.1") << "no proxy trusted";
}

TEST(Moderation, BansNamedOnTheCommandLineAndTheAddressesTheyCover) {
  struct Case {
    const char* option;
    const char* value;
    const char* stored;  // nullptr: refused
  };
  const Case cases[] = {
      {"--player", "4242", "4242"},
      {"--player", "4242BV", "4242"},
      {"--player", "0042", "42"},
      {"--player", "x42", nullptr},
      {"--player", "", nullptr},
      {"--player", "-1", nullptr},
      {"--name", "Anna-Maria \xC3\x96st", "Anna-Maria \xC3\x96st"},
      {"--name", "  Anna ", "Anna"},  // names are stored trimmed
      {"--name", "", nullptr},
      {"--name", "Anna<b>", nullptr},
      {"--name", "Anna\xF0\x9F\x98\x80", nullptr},  // a character no name can have, not dropped
      {"--address", "203.0.113.9/24", "203.0.113.0/24"},
      {"--address", "2001:db8::1", "2001:db8::1/128"},
      {"--address", "nowhere", nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    auto ban = Ban_From_Option(c.option, c.value, error);
    if (!c.stored) {
      EXPECT_FALSE(ban) << c.option << " " << c.value;
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_TRUE(ban) << c.option << " " << c.value << ": " << error;
    EXPECT_EQ(ban->value, c.stored);
  }
  std::vector<Ban> bans = {{BanKind::Name, "203.0.113.9", {}},  // a name, not an address
                           {BanKind::Address, "198.51.100.0/24", {}},
                           {BanKind::Address, "2001:db8::/32", {}}};
  EXPECT_TRUE(Address_Banned(bans, "198.51.100.77"));
  EXPECT_TRUE(Address_Banned(bans, "2001:db8::9"));
  EXPECT_FALSE(Address_Banned(bans, "198.51.101.1"));
  EXPECT_FALSE(Address_Banned(bans, "203.0.113.9"));
}

// A store that holds its rows in memory, best first (equal scores: the
// higher id first, as the databases order them).
class ListStore : public Store {
 public:
  std::vector<StoredResult> rows;
  std::map<std::int64_t, std::vector<std::uint8_t>> replays;
  bool Put(const Result&) override { return false; }
  std::vector<StoredResult> Best(const BestQuery& q) override {
    std::vector<StoredResult> best;
    for (const StoredResult& r : rows) {
      if (r.mode != q.mode || int(best.size()) >= q.count) continue;
      if (q.verified_only && r.state != ReplayState::Verified) continue;
      if (q.below && std::pair{r.score, r.id} >= *q.below) continue;
      best.push_back(r);
    }
    return best;
  }
  std::optional<StoredResult> Find(std::int64_t player, std::int64_t game) override {
    for (const StoredResult& r : rows)
      if (r.player == player && r.game == game) return r;
    return std::nullopt;
  }
  std::optional<StoredResult> Get(std::int64_t id) override {
    for (const StoredResult& r : rows)
      if (r.id == id) return r;
    return std::nullopt;
  }
  bool Attach_Replay(std::int64_t id, std::int64_t score, const std::vector<std::uint8_t>& replay) override {
    StoredResult* r = Row_Of(id);
    if (!r || r->score != score || r->state != ReplayState::None) return false;
    r->state = ReplayState::Pending;
    replays[id] = replay;
    return true;
  }
  bool Reject_Unkept(std::int64_t id, std::int64_t score, const std::string& reason) override {
    StoredResult* r = Row_Of(id);
    if (!r || r->score != score || r->state != ReplayState::None) return false;
    r->state = ReplayState::Rejected;
    r->reason = reason;
    return true;
  }
  bool Set_Verdict(std::int64_t id, std::int64_t score, ReplayState state, const std::string& reason) override {
    StoredResult* r = Row_Of(id);
    if (!r || r->score != score || state == ReplayState::None || !replays.contains(id)) return false;
    r->state = state;
    r->reason = state == ReplayState::Rejected ? reason : std::string();
    return true;
  }
  std::optional<std::vector<std::uint8_t>> Replay(std::int64_t id) override {
    auto found = replays.find(id);
    if (found == replays.end()) return std::nullopt;
    return found->second;
  }
  std::vector<std::int64_t> Pending() override {
    std::vector<std::int64_t> ids;
    for (const StoredResult& r : rows)
      if (r.state == ReplayState::Pending) ids.push_back(r.id);
    return ids;
  }
  std::vector<StoredResult> All() override { return rows; }
  bool Remove(std::int64_t) override { return false; }
  bool Healthy() override { return true; }
  bool Add_Ban(const Ban&) override { return false; }
  bool Remove_Ban(const Ban&) override { return false; }
  std::vector<Ban> Bans() override { return {}; }

 private:
  StoredResult* Row_Of(std::int64_t id) {
    for (StoredResult& r : rows)
      if (r.id == id) return &r;
    return nullptr;
  }
};

StoredResult Row(std::string name, std::int64_t score, int mode) {
  StoredResult r;
  r.name = std::move(name);
  r.score = score;
  r.mode = mode;
  r.level = 9;
  return r;
}

TEST(TableBuild, StoredResultsKeepTheirPlaceAmongThePaddingInScoreOrder) {
  Randomize(7);
  DefaultResults defaults = Draw_Default_Results();
  ListStore store;
  std::int32_t above_all = defaults[0][0].Score + 1, between = defaults[0][5].Score, lowest = 1;
  store.rows = {Row("Top", above_all, 0), Row("Tie", between, 0), Row("Low", lowest, 0)};
  hof::Table table = Build_Table(store, defaults);
  EXPECT_EQ(table[0][0].name, "Top");
  EXPECT_EQ(table[0][6].name, "Tie") << "above the equal default, which follows it";
  EXPECT_EQ(table[0][7].score, between);
  EXPECT_EQ(table[0][7].name, "Wendra");
  EXPECT_EQ(table[0][14].name, "Low") << "a stored result is never pushed out by padding";
  // 12 defaults were kept: the best 12.
  EXPECT_EQ(table[0][13].score, defaults[0][11].Score);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(table[1][std::size_t(i)].score, defaults[1][std::size_t(i)].Score);
}

TEST(TableBuild, FifteenStoredLeaveNoPadding) {
  DefaultResults defaults = Draw_Default_Results();
  ListStore store;
  for (int i = 0; i < 20; ++i) store.rows.push_back(Row("P" + std::to_string(i), 100 - i, 1));
  hof::Table table = Build_Table(store, defaults);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(table[1][std::size_t(i)].name, "P" + std::to_string(i));
}

// A store whose reads can be made to fail or to wait, as a database that
// went away or answers slowly.
class UnsteadyStore : public ListStore {
 public:
  std::atomic<bool> failing{false};
  std::vector<StoredResult> Best(const BestQuery& query) override {
    {
      std::unique_lock lock(mutex_);
      ++waiting_;
      waited_.notify_all();
      open_.wait(lock, [&] { return gate_open_; });
      --waiting_;
    }
    if (failing) throw StoreError("postgresql: connection to server failed: No such file or directory");
    return ListStore::Best(query);
  }
  void Close_Gate() { std::lock_guard lock(mutex_); gate_open_ = false; }
  void Open_Gate() { std::lock_guard lock(mutex_); gate_open_ = true; open_.notify_all(); }
  void Wait_For_A_Reader() { std::unique_lock lock(mutex_); waited_.wait(lock, [&] { return waiting_ > 0; }); }

 private:
  std::mutex mutex_;
  std::condition_variable open_, waited_;
  bool gate_open_ = true;
  int waiting_ = 0;
};

TEST(TableCacheOutage, TheLastGoodTableIsServedAndTheReasonLoggedOncePerOutage) {
  UnsteadyStore store;
  store.rows = {Row("Before", 90000, 0)};
  std::vector<std::string> log;
  TableCache cache(store, Draw_Default_Results(), 1ms, [&](const std::string& line) { log.push_back(line); });
  std::shared_ptr<const Tables> good = cache.Current();
  EXPECT_EQ(good->table[0][0].name, "Before");

  store.failing = true;
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(3ms);  // past max_age and the retry pause
    ASSERT_NO_THROW(EXPECT_EQ(cache.Current(), good)) << i;
  }
  store.rows = {Row("After", 95000, 0)};
  cache.Changed();  // an upload during the outage cannot be shown yet
  EXPECT_EQ(cache.Current(), good);
  ASSERT_EQ(log.size(), 1u) << "one line per outage";
  EXPECT_NE(log[0].find("serving the last good one"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("No such file or directory"), std::string::npos) << "the database's reason: " << log[0];

  store.failing = false;
  std::this_thread::sleep_for(3ms);
  EXPECT_EQ(cache.Current()->table[0][0].name, "After");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find("answers again"), std::string::npos) << log[1];
}

TEST(TableCacheOutage, WithoutAnyGoodTableTheErrorReachesTheCaller) {
  UnsteadyStore store;
  store.failing = true;
  std::vector<std::string> log;
  TableCache cache(store, Draw_Default_Results(), 10s, [&](const std::string& line) { log.push_back(line); });
  EXPECT_THROW(cache.Current(), StoreError);
  EXPECT_THROW(cache.Current(), StoreError);
  EXPECT_EQ(log.size(), 1u);
  store.failing = false;
  EXPECT_NO_THROW(cache.Current());
}

TEST(TableCacheChange, ReadersKeepTheOldTablesWhileAnUploadRebuildsThem) {
  UnsteadyStore store;
  store.rows = {Row("Old", 90000, 0)};
  TableCache cache(store, Draw_Default_Results(), 1h, [](const std::string&) {});
  std::shared_ptr<const Tables> old = cache.Current();
  store.rows = {Row("New", 99000, 0)};
  store.Close_Gate();
  auto rebuilt = std::async(std::launch::async, [&] { cache.Changed(); });
  store.Wait_For_A_Reader();  // the rebuild is inside the database now
  auto read = std::async(std::launch::async, [&] { return cache.Current(); });
  ASSERT_EQ(read.wait_for(5s), std::future_status::ready) << "a reader waited for the rebuild";
  EXPECT_EQ(read.get(), old);
  store.Open_Gate();
  rebuilt.get();
  EXPECT_EQ(cache.Current()->table[0][0].name, "New") << "the upload's rebuild is served at once";
}

TEST(SqliteFile, CreatedReadableByItsOwnerOnlyInAPrivateFolder) {
  std::string folder = testing::TempDir() + "hofd-perm-" + std::to_string(getpid());
  std::filesystem::remove_all(folder);
  std::string db = folder + "/state/hof.sqlite";
  {
    auto store = Open_Store(db);
    Result r;
    r.name = "Anna";
    r.score = 100;
    r.player = 1;
    r.game = 1;
    ASSERT_TRUE(store->Put(r));
    for (std::string path : {db, db + "-wal", folder + "/state"}) {
      struct stat st {};
      ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
      EXPECT_EQ(st.st_mode & 0777, S_ISDIR(st.st_mode) ? 0700u : 0600u) << path;
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(DbPassword, AUriPasswordIsFoundAndHidden) {
  struct Case {
    std::string uri, hidden;
  };
  for (const Case& c : std::vector<Case>{
           {"postgresql://hof:s3cret@db.example/hof", "postgresql://hof:******@db.example/hof"},
           {"postgres://hof:p@ss@db/hof?sslmode=require", "postgres://hof:****@db/hof?sslmode=require"},
           {"postgresql:///hof?host=/run/pg&password=abc&user=hof", "postgresql:///hof?host=/run/pg&password=***&user=hof"},
           {"postgresql://hof@db/hof", "postgresql://hof@db/hof"},
           {"postgresql:///hof?host=/tmp/a:b@c", "postgresql:///hof?host=/tmp/a:b@c"},
       }) {
    std::string text = c.uri;
    EXPECT_EQ(Hide_Uri_Password(text.data()), c.hidden != c.uri) << c.uri;
    EXPECT_EQ(text, c.hidden);
  }
}

TEST(HtmlPage, NamesAreEscapedAndThePageHasNoScript) {
  Listing listing;
  listing[0][0].entry.name = "<script>alert('x')</script>&\"";
  std::string page = Html_Page(listing);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;"), std::string::npos);
  EXPECT_EQ(Html_Escaped("Anna-Maria \xC3\x96st"), "Anna-Maria \xC3\x96st");
}

// A listing of both modes: mode 0 has a verified, a pending and a rejected
// row over padding, mode 1 only padding.
Listing Mixed_Listing() {
  Listing listing;
  for (int mode = 0; mode < hof::kModes; ++mode)
    for (int i = 0; i < hof::kResultsPerMode; ++i)
      listing[std::size_t(mode)][std::size_t(i)] = {{"Wendra", 30000 - 1000 * i, 5, 1}, ReplayState::None, 0};
  listing[0][0] = {{"Arthur \xD6", 60000, 20, 1}, ReplayState::Verified, 12};
  listing[0][1] = {{"Quote\"Back\\slash\x01</script>", 50000, 19, 2}, ReplayState::Pending, 4711};
  listing[0][2] = {{"Bert", 40000, 18, 0}, ReplayState::Rejected, 4712};
  return listing;
}

TEST(ResultsJson, TheListedRowsWithTheirStatesAndNoIds) {
  std::string text = Results_Json(Mixed_Listing());
  nlohmann::json json = nlohmann::json::parse(text);
  ASSERT_EQ(json["modes"].size(), 2u);
  const auto& best = json["modes"][0]["results"];
  ASSERT_EQ(best.size(), 15u);
  EXPECT_EQ(best[0], nlohmann::json::parse(R"({"rank":1,"name":"Arthur Ö","score":60000,"level":20,"mode":0,
      "difficulty":1,"state":"verified","replay":"/brivale/replay/12"})"));
  EXPECT_EQ(best[1]["name"], "Quote\"Back\\slash\x01</script>") << "escaped, and read back as it was";
  EXPECT_EQ(best[1]["state"], "pending");
  EXPECT_EQ(best[2]["state"], "rejected");
  EXPECT_FALSE(best[1].contains("replay") || best[2].contains("replay")) << "only a verified row's replay is offered";
  EXPECT_EQ(best[3]["state"], "none");
  EXPECT_EQ(json["modes"][1]["mode"], 1);
  EXPECT_EQ(json["modes"][1]["results"][14]["rank"], 15);
  EXPECT_EQ(json["modes"][1]["results"][14]["mode"], 1);
  // The raw text: no control character and no row id outside the link.
  for (char c : text) EXPECT_FALSE((unsigned char)c < 0x20 && c != '\n') << int(c);
  EXPECT_EQ(text.find("4711"), std::string::npos) << "the pending row's id";
  EXPECT_EQ(text.find("4712"), std::string::npos) << "the rejected row's id";
}

TEST(HtmlPage, OnlyAVerifiedRowIsMarkedAndOffersItsReplay) {
  std::string page = Html_Page(Mixed_Listing());
  std::size_t arthur = page.find("Arthur \xC3\x96"), bert = page.find("Bert");
  ASSERT_NE(arthur, std::string::npos);
  ASSERT_NE(bert, std::string::npos);
  std::string arthur_row = page.substr(arthur, page.find("</tr>", arthur) - arthur);
  EXPECT_NE(arthur_row.find("class=\"verified\" title=\"Verified"), std::string::npos) << arthur_row;
  EXPECT_NE(arthur_row.find("href=\"/brivale/replay/12\""), std::string::npos) << arthur_row;
  std::size_t count = 0;
  for (std::size_t at = 0; (at = page.find("href=", at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, 1u) << "one link, the verified row's";
  EXPECT_EQ(page.find("4711"), std::string::npos);
  EXPECT_EQ(page.find("4712"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST(ResultRoutes, RowIdsAreReadStrictly) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> id;
  };
  for (const Case& c : {Case{"1", 1}, Case{"12", 12}, Case{"9223372036854775807", INT64_MAX}, Case{"", {}},
                        Case{"0", {}}, Case{"012", {}}, Case{"-1", {}}, Case{"+1", {}}, Case{" 1", {}}, Case{"1 ", {}},
                        Case{"1x", {}}, Case{"0x10", {}}, Case{"9223372036854775808", {}},
                        Case{"99999999999999999999", {}}, Case{"1.0", {}}})
    EXPECT_EQ(Row_Id_From_Path(c.text), c.id) << "\"" << c.text << "\"";
}

TEST(Options, TheTableOptionsAndTheStateListed) {
  ParsedOptions held = Parse_Options({"serve", "--hold-top", "3", "--verified-only", "--db", "x"});
  ASSERT_EQ(held.error, "");
  EXPECT_EQ(held.options.table.hold_top, 3);
  EXPECT_TRUE(held.options.table.verified_only);
  EXPECT_EQ(held.options.db, "x");
  ParsedOptions plain = Parse_Options({"serve"});
  EXPECT_EQ(plain.options.table.hold_top, 0);
  EXPECT_FALSE(plain.options.table.verified_only);
  EXPECT_EQ(Parse_Options({"serve", "--verified-only"}).error, "") << "a flag as the last argument";
  EXPECT_EQ(Parse_Options({"serve", "--hold-top", "15"}).options.table.hold_top, 15);
  ParsedOptions listed = Parse_Options({"list", "--state", "rejected"});
  ASSERT_EQ(listed.error, "");
  EXPECT_EQ(listed.options.list_state, ReplayState::Rejected);
  EXPECT_FALSE(Parse_Options({"list"}).options.list_state);
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"serve", "--hold-top", "16"}, {"serve", "--hold-top", "-1"}, {"serve", "--hold-top"},
           {"serve", "--hold-top", "x"}, {"list", "--hold-top", "3"}, {"list", "--verified-only"},
           {"list", "--state", "Verified"}, {"list", "--state"}, {"serve", "--state", "none"}}) {
    ParsedOptions parsed = Parse_Options(bad);
    EXPECT_FALSE(parsed.error.empty()) << ::testing::PrintToString(bad);
  }
}

TEST(TableBuild, PaddingRowsAreInStateNoneAndStoredRowsKeepTheirs) {
  DefaultResults defaults = Draw_Default_Results();
  ListStore store;
  StoredResult verified = Row("Ver", defaults[0][0].Score + 10, 0);
  verified.id = 7;
  verified.state = ReplayState::Verified;
  StoredResult pending = Row("Pen", defaults[0][0].Score + 5, 0);
  pending.id = 8;
  pending.state = ReplayState::Pending;
  store.rows = {verified, pending};
  Listing listing = Build_Listing(store, defaults);
  EXPECT_EQ(listing[0][0].id, 7);
  EXPECT_EQ(listing[0][0].state, ReplayState::Verified);
  EXPECT_EQ(listing[0][1].state, ReplayState::Pending);
  for (int i = 2; i < 15; ++i) {
    EXPECT_EQ(listing[0][std::size_t(i)].id, 0) << i;
    EXPECT_EQ(listing[0][std::size_t(i)].state, ReplayState::None) << i;
  }
  hof::Table table = Table_Of(listing);
  EXPECT_EQ(table[0][1].name, "Pen");
  Listing only = Build_Listing(store, defaults, {true, 0});
  EXPECT_EQ(only[0][0].entry.name, "Ver");
  EXPECT_EQ(only[0][1].entry.name, "Wendra") << "the pending row is not listed";
}

// An upload of `score` for a game of that mode and difficulty ending on `level`.
std::string Upload_Of(std::int64_t score, int mode, int difficulty, int level) {
  hof::Upload u;
  u.name = "Anna";
  u.score = score;
  u.code = hof::Check_Code(score, 1234567890);
  u.player = 4242;
  u.mode = mode;
  u.level = level;
  u.difficulty = difficulty;
  u.game = 99;
  return hof::Upload_Body(u);
}

constexpr const char* kOutOfRange = "the score is out of range for that level";

TEST(Validation, TheCeilingOfTheLevelIsAcceptedAndOnePointMoreIsRefused) {
  struct Case {
    int mode, difficulty, level;
  };
  for (Case c : {Case{0, 1, 7}, Case{1, 2, 1}, Case{0, 0, 36}, Case{1, 0, 20}, Case{1, 2, 36}}) {
    std::int64_t ceiling = Score_Ceiling(c.mode, c.difficulty, c.level);
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " difficulty " << c.difficulty << " level " << c.level
                                      << " ceiling " << ceiling);
    ASSERT_GT(ceiling, 0);
    EXPECT_LT(ceiling, std::int64_t(INT32_MAX)) << "scores fit the 32-bit table";
    Judgement at = Judge_Upload(Upload_Of(ceiling, c.mode, c.difficulty, c.level));
    EXPECT_TRUE(at.result) << at.refusal.reason;
    Judgement above = Judge_Upload(Upload_Of(ceiling + 1, c.mode, c.difficulty, c.level));
    EXPECT_FALSE(above.result);
    EXPECT_EQ(above.refusal.status, 422);
    EXPECT_EQ(above.refusal.reason, kOutOfRange);
  }
}

// What the coarse ceiling of 60,000 a level let through.
TEST(Validation, ForgedScoresTheOldCeilingLetThroughAreRefused) {
  for (int mode : {0, 1})
    for (int difficulty : {0, 1, 2}) {
      Judgement j = Judge_Upload(Upload_Of(180000, mode, difficulty, 3));
      EXPECT_EQ(j.refusal.reason, kOutOfRange) << "180,000 on level 3, mode " << mode << " difficulty " << difficulty;
    }
  for (int mode : {0, 1}) {
    Judgement j = Judge_Upload(Upload_Of(2160000, mode, 0, 36));
    EXPECT_EQ(j.refusal.reason, kOutOfRange) << "2,160,000 on level 36 of Easy, mode " << mode;
  }
}

// The invented results of the local Hall of Fame, which also pad the
// server's table, are results the server itself would take.
TEST(Validation, EveryInventedResultIsUnderItsCeiling) {
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    Randomize(seed);
    DefaultResults defaults = Draw_Default_Results();
    for (int mode = 0; mode < kDefaultResultModes; ++mode)
      for (const DefaultResult& r : defaults[std::size_t(mode)]) {
        Judgement j = Judge_Upload(Upload_Of(r.Score, mode, r.Difficulty, r.Level));
        EXPECT_TRUE(j.result) << "seed " << seed << ": " << r.Score << " on level " << r.Level << ", difficulty "
                              << r.Difficulty << ", mode " << mode << ": " << j.refusal.reason;
      }
  }
}

TEST(Options, TheVerificationsOptionsAndVerifyId) {
  ParsedOptions serve = Parse_Options({"serve", "--game-data", "/srv/data", "--verify-queue", "8", "--verify-workers",
                                       "3", "--verify-cpu-seconds", "5", "--verify-memory-mb", "256"});
  ASSERT_EQ(serve.error, "");
  EXPECT_EQ(serve.options.game_data, "/srv/data");
  EXPECT_EQ(serve.options.verify_queue, 8u);
  EXPECT_EQ(serve.options.verify_workers, 3);
  EXPECT_EQ(serve.options.verify_cpu_seconds, 5);
  EXPECT_EQ(serve.options.verify_memory_mb, 256);
  ParsedOptions defaults = Parse_Options({"serve"});
  EXPECT_EQ(defaults.options.game_data, "");
  EXPECT_EQ(defaults.options.verify_queue, 256u);
  EXPECT_EQ(defaults.options.verify_workers, 0) << "one per core";
  EXPECT_EQ(defaults.options.verify_cpu_seconds, 60);
  EXPECT_EQ(defaults.options.verify_memory_mb, 512);
  ParsedOptions verify = Parse_Options({"verify", "12", "--db", "y", "--game-data", "d", "--verify-cpu-seconds", "9"});
  ASSERT_EQ(verify.error, "");
  EXPECT_EQ(verify.options.command, Command::Verify);
  EXPECT_EQ(verify.options.verify_id, 12);
  EXPECT_EQ(verify.options.game_data, "d");
  EXPECT_EQ(verify.options.verify_cpu_seconds, 9);
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"verify"}, {"verify", "x"}, {"verify", "0"}, {"verify", "1", "--verify-queue", "3"},
           {"verify", "1", "--verify-workers", "2"}, {"list", "--game-data", "d"}, {"serve", "--verify-queue", "0"},
           {"serve", "--verify-workers", "0"}, {"serve", "--verify-cpu-seconds", "0"},
           {"serve", "--verify-memory-mb", "8"}, {"serve", "--verify-memory-mb", "lots"}}) {
    ParsedOptions parsed = Parse_Options(bad);
    EXPECT_FALSE(parsed.error.empty()) << ::testing::PrintToString(bad);
  }
}

TEST(ReplayUpload, TheQueryIsReadStrictly) {
  using Ids = std::optional<std::pair<std::int64_t, std::int64_t>>;
  EXPECT_EQ(Parse_Replay_Query("gid=12&player=34"), (Ids{{12, 34}}));
  EXPECT_EQ(Parse_Replay_Query("gid=-5&player=9223372036854775807"), (Ids{{-5, INT64_MAX}}));
  for (const char* bad : {"", "gid=1", "player=2&gid=1", "gid=1&player=2&x=3", "gid=&player=2", "gid=+1&player=2",
                          "gid=1&player=2 ", "gid=0x1&player=2", "gid=1&player=99999999999999999999",
                          "gid=1&&player=2", "gid%3D1&player=2", "GID=1&player=2"})
    EXPECT_EQ(Parse_Replay_Query(bad), std::nullopt) << bad;
}

TEST(Metrics, TheVerificationsQueueTimesAndOutcomes) {
  Metrics metrics;
  metrics.Set_Verify_Queue(3);
  metrics.Observe_Verification("verified", 0.4);
  metrics.Observe_Verification("stopped", 61);
  metrics.Observe_Verification("verified", 0.3);
  const std::string text = metrics.Text();
  for (const char* line : {"brivale_hofd_verify_queue_length 3\n", "brivale_hofd_verify_seconds_bucket{le=\"0.25\"} 0\n",
                           "brivale_hofd_verify_seconds_bucket{le=\"0.5\"} 2\n",
                           "brivale_hofd_verify_seconds_bucket{le=\"60\"} 2\n",
                           "brivale_hofd_verify_seconds_bucket{le=\"120\"} 3\n",
                           "brivale_hofd_verify_seconds_bucket{le=\"+Inf\"} 3\n", "brivale_hofd_verify_seconds_count 3\n",
                           "brivale_hofd_verify_seconds_sum 61.7\n",
                           "brivale_hofd_verifications_total{outcome=\"verified\"} 2\n",
                           "brivale_hofd_verifications_total{outcome=\"stopped\"} 1\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

TEST(Options, CommandsAndTheirRefusals) {
  ParsedOptions serve = Parse_Options({"serve", "--listen", "[::1]:9000", "--db", "x.sqlite", "--request-timeout", "3"});
  ASSERT_EQ(serve.error, "");
  EXPECT_EQ(serve.options.host, "::1");
  EXPECT_EQ(serve.options.port, 9000);
  EXPECT_EQ(serve.options.db, "x.sqlite");
  EXPECT_EQ(serve.options.limits.request_deadline, 3s);
  ParsedOptions defaults = Parse_Options({"serve"});
  EXPECT_EQ(defaults.options.host, "127.0.0.1");
  EXPECT_EQ(defaults.options.port, 8080);
  ParsedOptions proxied = Parse_Options({"serve", "--trust-proxy", "127.0.0.1/32", "--trust-proxy", "::1/128",
                                         "--rate-limit-addresses", "500"});
  ASSERT_EQ(proxied.error, "");
  ASSERT_EQ(proxied.options.trusted_proxies.size(), 2u);
  EXPECT_EQ(proxied.options.trusted_proxies[1].Text(), "::1/128");
  EXPECT_EQ(proxied.options.rate_limit_addresses, 500u);
  ParsedOptions ban = Parse_Options({"unban", "--db", "y", "--name", "Anna"});
  ASSERT_EQ(ban.error, "");
  EXPECT_EQ(ban.options.command, Command::Unban);
  EXPECT_TRUE((ban.options.ban == Ban{BanKind::Name, "Anna", {}}));
  ParsedOptions remove = Parse_Options({"remove", "12", "--db", "y"});
  ASSERT_EQ(remove.error, "");
  EXPECT_EQ(remove.options.remove_id, 12);
  ParsedOptions backup = Parse_Options({"backup", "copy.sqlite", "--db", "y", "--db-password-file", "p"});
  ASSERT_EQ(backup.error, "");
  EXPECT_EQ(backup.options.command, Command::Backup);
  EXPECT_EQ(backup.options.backup_file, "copy.sqlite");
  EXPECT_EQ(backup.options.db_password_file, "p");
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {}, {"start"}, {"serve", "--listen", "nohost"}, {"serve", "--listen", "1.2.3.4:70000"},
           {"serve", "--db"}, {"list", "--listen", "1.2.3.4:80"}, {"remove"}, {"remove", "x"}, {"backup"},
           {"backup", "--db", "x"}, {"serve", "--workers", "0"}, {"--version", "extra"},
           {"serve", "--trust-proxy", "localhost"}, {"list", "--trust-proxy", "127.0.0.1/32"}, {"ban"},
           {"ban", "--player", "1", "--name", "Anna"}, {"unban", "--address", "1.2.3.4/40"}, {"bans", "--player", "1"},
           {"serve", "--name", "Anna"}}) {
    ParsedOptions parsed = Parse_Options(bad);
    EXPECT_FALSE(parsed.error.empty()) << ::testing::PrintToString(bad);
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace hofd
