// The server's parts that need no network: the rate limiter, the table
// built from the store with its padding, the page's escaping, the checks of
// names and scores, the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <future>

#include "common/conventions.h"
#include "server/html_page.h"
#include "server/db_password.h"
#include "server/options.h"
#include "server/rate_limiter.h"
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

// A store that holds its rows in memory, best first.
class ListStore : public Store {
 public:
  std::vector<StoredResult> rows;
  bool Put(const Result&) override { return false; }
  std::vector<StoredResult> Best(int mode, int count) override {
    std::vector<StoredResult> best;
    for (const StoredResult& r : rows)
      if (r.mode == mode && int(best.size()) < count) best.push_back(r);
    return best;
  }
  std::vector<StoredResult> All() override { return rows; }
  bool Remove(std::int64_t) override { return false; }
  bool Healthy() override { return true; }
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
  std::vector<StoredResult> Best(int mode, int count) override {
    {
      std::unique_lock lock(mutex_);
      ++waiting_;
      waited_.notify_all();
      open_.wait(lock, [&] { return gate_open_; });
      --waiting_;
    }
    if (failing) throw StoreError("postgresql: connection to server failed: No such file or directory");
    return ListStore::Best(mode, count);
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
  hof::Table table;
  table[0][0].name = "<script>alert('x')</script>&\"";
  std::string page = Html_Page(table);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;"), std::string::npos);
  EXPECT_EQ(Html_Escaped("Anna-Maria \xC3\x96st"), "Anna-Maria \xC3\x96st");
}

TEST(Validation, NamesOfTheNameFieldOnly) {
  EXPECT_TRUE(Valid_Name("Anna-Maria \xD6st"));
  EXPECT_TRUE(Valid_Name("\xE5\xE4\xF6\xC5\xC4\xD6 J. 42"));
  EXPECT_TRUE(Valid_Name(std::string(40, 'x')));
  EXPECT_FALSE(Valid_Name(std::string(41, 'x')));
  EXPECT_FALSE(Valid_Name(""));
  for (std::string bad : std::vector<std::string>{"a&b", "a<b", "a'b", "a_b", std::string("a\0b", 3), "a\xFF", "\xC3\x96"})
    EXPECT_FALSE(Valid_Name(bad)) << bad;
}

TEST(Validation, TheCeilingGrowsWithTheLevel) {
  EXPECT_EQ(Score_Ceiling(1), 60000);
  EXPECT_EQ(Score_Ceiling(36), 36 * 60000);
  EXPECT_LT(Score_Ceiling(36), std::int64_t(INT32_MAX)) << "scores fit the 32-bit table";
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
           {"serve", "--db"}, {"list", "--listen", "1.2.3.4:80"}, {"remove"}, {"remove", "x"}, {"backup"}, {"backup", "--db", "x"},
           {"serve", "--workers", "0"}, {"--version", "extra"}}) {
    ParsedOptions parsed = Parse_Options(bad);
    EXPECT_FALSE(parsed.error.empty()) << ::testing::PrintToString(bad);
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace hofd
