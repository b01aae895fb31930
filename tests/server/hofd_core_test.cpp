// The server's parts that need no network: the rate limiter, the table
// built from the store with its padding, the page's escaping, the checks of
// names and scores, the command line.
#include <gtest/gtest.h>

#include "common/conventions.h"
#include "server/html_page.h"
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
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {}, {"start"}, {"serve", "--listen", "nohost"}, {"serve", "--listen", "1.2.3.4:70000"},
           {"serve", "--db"}, {"list", "--listen", "1.2.3.4:80"}, {"remove"}, {"remove", "x"},
           {"serve", "--workers", "0"}, {"--version", "extra"}}) {
    ParsedOptions parsed = Parse_Options(bad);
    EXPECT_FALSE(parsed.error.empty()) << ::testing::PrintToString(bad);
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace hofd
