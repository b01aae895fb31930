// The server's web page in headless Chromium: both tables are shown, and a
// name holding HTML (put into the database behind the server's back, since
// uploads refuse such names) is shown as text, never run or parsed as markup.
// The screenshot is kept as hofd-page.png in the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <httplib.h>

#include <fstream>
#include <regex>

#include "hofd_process.h"
#include "support/require.h"
#include "server/store.h"

namespace {
const std::string kHostile = "<script>document.title='owned'</script><b>Mallory</b>";

std::string Chromium() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (std::filesystem::exists(path)) return path;
  return {};
}

// Runs headless Chromium on `url` with `what` (--dump-dom, --screenshot=...)
// and gives its standard output.
std::string Run_Chromium(const std::string& chromium, const std::string& home, const std::string& what,
                         const std::string& url, const std::string& window = "1024,1000") {
  std::string command = "HOME=" + home + " timeout 60 " + chromium +
                        " --headless --no-sandbox --disable-gpu --disable-dev-shm-usage --no-first-run"
                        " --hide-scrollbars --window-size=" + window + " " +
                        what + " " + url + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

TEST(HofdPage, TheTablesAreShownAndAHostileNameIsPlainText) {
  std::string chromium = Chromium();
  if (chromium.empty()) BRIVALE_SKIP_UNLESS_REQUIRED() << "chromium (scripts/setup installs it)";
  hofd_test::TempFolder folder;
  const std::string db = folder.Path() + "/hof.sqlite";
  {
    auto store = hofd::Open_Store(db);
    hofd::Result hostile;
    hostile.name = kHostile;
    hostile.score = 99999;
    hostile.player = 1;
    hostile.game = 1;
    hostile.level = 36;
    hostile.difficulty = 2;
    ASSERT_TRUE(store->Put(hostile));
    hofd::Result arthur = hostile;
    arthur.name = "Arthur Pendragon";
    arthur.score = 54321;
    arthur.game = 2;
    arthur.mode = 1;
    ASSERT_TRUE(store->Put(arthur));
    // Arthur's result is verified: marked, with its replay to download.
    std::int64_t id = store->Find(arthur.player, arthur.game)->id;
    ASSERT_TRUE(store->Attach_Replay(id, arthur.score, {1, 2, 3}));
    ASSERT_TRUE(store->Set_Verdict(id, arthur.score, hofd::ReplayState::Verified, ""));
  }
  hofd_test::HofdProcess server(db);
  ASSERT_TRUE(server.Running()) << server.Log();
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";

  std::string dom = Run_Chromium(chromium, folder.Path(), "--dump-dom", url);
  ASSERT_NE(dom.find("</html>"), std::string::npos) << "no page from Chromium:\n" << dom.substr(0, 500);
  EXPECT_NE(dom.find("Arthur Pendragon"), std::string::npos);
  EXPECT_NE(dom.find("&lt;script&gt;document.title='owned'&lt;/script&gt;&lt;b&gt;Mallory&lt;/b&gt;"),
            std::string::npos)
      << "the hostile name is not shown as text";
  EXPECT_EQ(dom.find("<b>Mallory"), std::string::npos) << "the name became markup";
  EXPECT_EQ(dom.find("<title>owned"), std::string::npos) << "the name's script ran";
  EXPECT_EQ(dom.find("<script"), std::string::npos) << "the page carries a script";
  EXPECT_TRUE(std::regex_search(dom, std::regex("Arthur Pendragon<span class=\"verified\"[^>]*>[^<]*</span><a class="
                                                "\"replay\" href=\"/brivale/replay/[0-9]+\"")))
      << "the verified result's mark and link";

  std::string shot = std::filesystem::current_path().string() + "/hofd-page.png";
  std::filesystem::remove(shot);
  Run_Chromium(chromium, folder.Path(), "--screenshot=" + shot, url);
  EXPECT_TRUE(std::filesystem::exists(shot)) << "no screenshot";
  EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0, 10000u);
}
// A legal name of 40 letters without a space, on a phone 390 px wide: the
// page must not be wider than the screen. The page has no script, so the
// test measures a copy of it with one line of script added, which writes
// the document's scroll width and the viewport's width into the title.
TEST(HofdPage, ALongNameWrapsAndThePageFitsAPhone) {
  std::string chromium = Chromium();
  if (chromium.empty()) BRIVALE_SKIP_UNLESS_REQUIRED() << "chromium (scripts/setup installs it)";
  hofd_test::TempFolder folder;
  const std::string db = folder.Path() + "/hof.sqlite";
  const std::string long_name = "Maximiliandelacroixvonwendrahohenstaufen";
  ASSERT_EQ(long_name.size(), 40u);
  {
    auto store = hofd::Open_Store(db);
    for (int mode = 0; mode < 2; ++mode) {
      hofd::Result r;
      r.name = long_name;
      r.score = 2147483;  // a wide score as well
      r.player = 1;
      r.game = mode + 1;
      r.mode = mode;
      r.level = 36;
      r.difficulty = 1;
      ASSERT_TRUE(store->Put(r));
    }
  }
  hofd_test::HofdProcess server(db);
  ASSERT_TRUE(server.Running()) << server.Log();
  httplib::Client client("127.0.0.1", server.Port());
  auto page = client.Get("/");
  ASSERT_TRUE(page && page->status == 200);
  ASSERT_NE(page->body.find(long_name), std::string::npos);

  // Headless Chromium's window is at least 500 px wide, so the phone is a
  // 390 px frame holding the page (srcdoc: the page's origin is the
  // wrapper's, and its one added line of script writes the widths there).
  std::string measured = page->body;
  std::size_t body_end = measured.rfind("</body>");
  ASSERT_NE(body_end, std::string::npos);
  measured.insert(body_end,
                  "<script>parent.document.title = 'W=' + document.documentElement.scrollWidth + ' V=' + "
                  "window.innerWidth;</script>");
  std::string escaped;
  for (char c : measured) escaped += c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
  std::string file = folder.Path() + "/phone.html";
  std::ofstream(file) << "<!DOCTYPE html><html><head><title>-</title></head><body style=\"margin:0;background:#888\">"
                         "<iframe style=\"border:0;display:block\" width=\"390\" height=\"1400\" srcdoc=\""
                      << escaped << "\"></iframe></body></html>";
  std::string dom = Run_Chromium(chromium, folder.Path(), "--dump-dom", "file://" + file, "600,1400");
  std::smatch widths;
  ASSERT_TRUE(std::regex_search(dom, widths, std::regex("<title>W=([0-9]+) V=([0-9]+)</title>")))
      << "no measure from Chromium:\n" << dom.substr(0, 300);
  int content = std::stoi(widths[1]), viewport = std::stoi(widths[2]);
  EXPECT_EQ(viewport, 390);
  EXPECT_LE(content, viewport) << "the page is wider than a 390 px phone";

  // The phone's view, kept for a look (the grey beside it is the wrapper).
  std::string shot = std::filesystem::current_path().string() + "/hofd-page-phone.png";
  std::filesystem::remove(shot);
  Run_Chromium(chromium, folder.Path(), "--screenshot=" + shot, "file://" + file, "600,1400");
  EXPECT_TRUE(std::filesystem::exists(shot)) << "no screenshot";
}
}  // namespace
