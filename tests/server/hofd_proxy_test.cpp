// brivale-hofd behind a real nginx started from the shipped recipe
// (server/nginx-hofd.conf): clients on different loopback addresses reach
// the server through the proxy and keep their own upload share; TLS answers
// the same bytes as the server; a forged X-Forwarded-For gains nothing.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "hofd_process.h"
#include "nginx_process.h"
#include "online/hof_protocol.h"

namespace hofd_test {
namespace {

hof::Upload Upload(std::int64_t game) {
  hof::Upload u;
  u.name = "Proxied";
  u.score = 1000 + game;
  u.code = hof::Check_Code(u.score, 1234567890);
  u.player = 77;
  u.mode = 0;
  u.level = 3;
  u.difficulty = 1;
  u.game = game;
  return u;
}

bool Accepted(const httplib::Result& r) {
  return r && r->status == 200 && r->body.find(hof::kAccepted) != std::string::npos;
}

class ProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // scripts/setup installs nginx: without it the setup is broken, not the test moot.
    ASSERT_FALSE(Nginx_Binary().empty()) << "nginx is not installed (scripts/setup installs the Debian package nginx)";
    server_ = std::make_unique<HofdProcess>(folder_.Path() + "/hof.sqlite",
                                            std::vector<std::string>{"--trust-proxy", "127.0.0.1/32",
                                                                     "--uploads-per-minute", "1", "--upload-burst", "1"});
    ASSERT_GT(server_->Port(), 0) << server_->Log();
    nginx_ = std::make_unique<NginxProcess>(server_->Port());
    ASSERT_TRUE(nginx_->Running()) << nginx_->Error();
  }
  // A client of nginx's plain port from its own loopback address.
  std::unique_ptr<httplib::Client> Client_From(const std::string& address) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", nginx_->Http_Port());
    client->set_interface(address);
    client->set_read_timeout(10, 0);
    return client;
  }
  static httplib::Result Send(httplib::Client& c, std::int64_t game, const httplib::Headers& headers = {}) {
    return c.Post(std::string(hof::kUploadPath), headers, hof::Upload_Body(Upload(game)),
                  std::string(hof::kFormContentType).c_str());
  }

  TempFolder folder_;
  std::unique_ptr<HofdProcess> server_;
  std::unique_ptr<NginxProcess> nginx_;
};

TEST_F(ProxyTest, ClientsBehindNginxHaveTheirOwnShareAndCannotForgeAnother) {
  auto first = Client_From("127.0.0.2"), second = Client_From("127.0.0.3");
  EXPECT_TRUE(Accepted(Send(*first, 1)));
  auto again = Send(*first, 2);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 429) << "127.0.0.2 used its share";
  auto forged = Send(*first, 3, {{"X-Forwarded-For", "198.51.100.1"}});
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 429) << "nginx appends the real address, and that is the one counted";
  EXPECT_TRUE(Accepted(Send(*second, 4))) << "another client behind the same proxy has its own share";

  // Straight to the server, from a peer it does not trust, the header is ignored.
  httplib::Client direct("127.0.0.1", server_->Port());
  direct.set_interface("127.0.0.4");
  EXPECT_TRUE(Accepted(Send(direct, 5, {{"X-Forwarded-For", "198.51.100.2"}})));
  auto direct_again = Send(direct, 6, {{"X-Forwarded-For", "198.51.100.3"}});
  ASSERT_TRUE(direct_again);
  EXPECT_EQ(direct_again->status, 429) << "still 127.0.0.4's share";

  std::string log = server_->Log();
  for (const char* client : {" 127.0.0.2 \"POST\"", " 127.0.0.3 \"POST\"", " 127.0.0.4 \"POST\""})
    EXPECT_NE(log.find(client), std::string::npos) << client << "\n" << log;
  for (const char* never : {" 127.0.0.1 \"POST\"", " 198.51.100."})
    EXPECT_EQ(log.find(never), std::string::npos) << never << "\n" << log;
}

TEST_F(ProxyTest, TheTlsRecipeServesTheSameTableAndTakesUploads) {
  httplib::Client direct("127.0.0.1", server_->Port());
  auto plain = direct.Get(std::string(hof::kTablePath));
  ASSERT_TRUE(plain && plain->status == 200);

  httplib::SSLClient tls("127.0.0.1", nginx_->Tls_Port());
  tls.set_ca_cert_path(nginx_->Certificate().c_str());
  tls.enable_server_certificate_verification(true);
  tls.set_read_timeout(10, 0);
  auto table = tls.Get(std::string(hof::kTablePath));
  ASSERT_TRUE(table) << httplib::to_string(table.error()) << "\n" << nginx_->Error_Log();
  EXPECT_EQ(table->status, 200);
  EXPECT_EQ(table->body, plain->body) << "the table's bytes pass the proxy unchanged";
  EXPECT_EQ(table->get_header_value("Content-Type"), "text/plain; charset=windows-1252");

  auto upload = tls.Post(std::string(hof::kUploadPath), hof::Upload_Body(Upload(1)),
                         std::string(hof::kFormContentType).c_str());
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->status, 200);
  EXPECT_EQ(upload->body, std::string(hof::kAccepted) + "\n");
  hof::Table read;
  ASSERT_EQ(hof::Read_Table(direct.Get(std::string(hof::kTablePath))->body, read), 30);
  bool listed = false;
  for (const hof::TableEntry& e : read[0]) listed = listed || (e.name == "Proxied" && e.score == 1001);
  EXPECT_TRUE(listed);
  EXPECT_NE(server_->Log().find(" 127.0.0.1 \"GET\""), std::string::npos) << "the direct client";

  // Checked against the system's authorities alone, the certificate is
  // refused: the answers above really came through TLS with it.
  httplib::SSLClient strict("127.0.0.1", nginx_->Tls_Port());
  strict.enable_server_certificate_verification(true);
  auto refused = strict.Get("/healthz");
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error(), httplib::Error::SSLServerVerification);
}

// nginx lets the replay's path alone carry a long body: a replay of nearly
// 1 MiB reaches the server (which answers for itself: there is no result of
// that game), and a long body on any other path is refused by nginx.
TEST_F(ProxyTest, OnlyTheReplayPathCarriesALongBodyThroughTheProxy) {
  auto client = Client_From("127.0.0.5");
  const std::string long_body(hof::kMostReplayBody - 1024, 'x');
  auto replay = client->Post(hof::Replay_Upload_Path(77, 88), long_body, std::string(hof::kReplayContentType).c_str());
  ASSERT_TRUE(replay) << httplib::to_string(replay.error());
  EXPECT_EQ(replay->status, 404) << replay->body;
  EXPECT_NE(server_->Log().find("\"POST\" \"/brivale/replay\" 404"), std::string::npos) << server_->Log();
  auto other = client->Post(std::string(hof::kUploadPath), std::string(64 * 1024, 'x'),
                            std::string(hof::kFormContentType).c_str());
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 413);
  EXPECT_EQ(server_->Log().find("\"POST\" \"/brivale/reghof.asp\""), std::string::npos) << "nginx refused it";
}

TEST(NginxRecipe, TheDocsShowTheTestedRecipe) {
  std::ifstream recipe_file(NGINX_RECIPE), docs_file(ONLINE_DOC);
  std::stringstream recipe, docs;
  recipe << recipe_file.rdbuf();
  docs << docs_file.rdbuf();
  ASSERT_FALSE(recipe.str().empty());
  // The docs indent the file by four spaces, as Markdown shows code.
  std::string indented = "    ";
  for (char c : recipe.str()) {
    indented += c;
    if (c == '\n') indented += "    ";
  }
  indented.resize(indented.size() - 4);
  for (std::size_t at = indented.find("    \n"); at != std::string::npos; at = indented.find("    \n", at))
    indented.replace(at, 5, "\n");
  EXPECT_NE(docs.str().find(indented), std::string::npos) << "docs/ONLINE.md shows server/nginx-hofd.conf as it is";
}

}  // namespace
}  // namespace hofd_test
