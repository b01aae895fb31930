/*
 * Sends the Hall of Fame exchanges through whatever Net_Calls provides, and keeps a fetched table
 * in the global InternetHallOfFame. When no calls can be had, Exchange and Post_Bytes return a
 * default Answer, which is not complete, so every caller treats it as a failed exchange. Get_Table
 * fetches the text and hands it to Read_Internet_Table. That function reads it through
 * hof::Read_Table and then bounds each entry before storing it.
 */
#include "online/hof_transfer.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "online/hof_protocol.h"
#include "online/net_calls.h"

namespace online {

InternetTables InternetHallOfFame;

namespace {
constexpr std::int32_t kMostLevel = 36;
constexpr std::int32_t kMostDifficulty = 2;
}  // namespace

Answer Exchange(const ServerAddress& server, std::string_view path, bool post, std::string_view body,
                const WhileWaiting& waiting, const TransferLimits& limits) {
  const NetCalls* net = Net_Calls();
  // The form content type is passed for GETs too; NetCalls sends it only with a POST. Post_Bytes
  // is the way to send any other type.
  return net ? net->exchange(server.Url(path), post, hof::kFormContentType, body, waiting, limits) : Answer{};
}

Answer Post_Bytes(const ServerAddress& server, std::string_view path, std::string_view content_type,
                  std::string_view body, const WhileWaiting& waiting, const TransferLimits& limits) {
  const NetCalls* net = Net_Calls();
  return net ? net->exchange(server.Url(path), true, content_type, body, waiting, limits) : Answer{};
}

bool Post_Form(const ServerAddress& server, std::string_view path, std::string_view body,
               const WhileWaiting& waiting, const TransferLimits& limits) {
  Answer answer = Exchange(server, path, true, body, waiting, limits);
  return answer.complete && answer.kept.find(hof::kAccepted) != std::string::npos;
}

bool Read_Internet_Table(std::string_view text, InternetTables& table) {
  hof::Table read;
  // The read starts from the current entries, so rows and fields the text does not supply keep
  // their old values.
  for (std::size_t m = 0; m < read.size(); ++m)
    for (std::size_t p = 0; p < read[m].size(); ++p) {
      const HallOfFameEntry& e = table[m][p];
      read[m][p] = {e.Name, e.Score, e.Level, e.Difficulty};
    }
  const int results = hof::Read_Table(text, read);
  for (std::size_t m = 0; m < read.size(); ++m)
    for (std::size_t p = 0; p < read[m].size(); ++p) {
      const hof::TableEntry& e = read[m][p];
      HallOfFameEntry& entry = table[m][p];
      entry.Name = e.name.substr(0, hof::kNameLength);
      // Scores are raised to at least 0, and levels and difficulties are clamped, whatever the
      // text held.
      entry.Score = std::max<std::int32_t>(e.score, 0);
      entry.Level = std::clamp<std::int32_t>(e.level, 0, kMostLevel);
      entry.Difficulty = std::clamp<std::int32_t>(e.difficulty, 0, kMostDifficulty);
    }
  return results == hof::kModes * hof::kResultsPerMode;
}

bool Get_Table(const ServerAddress& server, std::string_view path, InternetTables& table,
               const WhileWaiting& waiting, const TransferLimits& limits) {
  static std::mt19937 random{std::random_device{}()};
  const double r = std::uniform_real_distribution<double>(0.0, 1.0)(random);
  // r is below 1, so the number runs from 0 to 999999998, and Encode_Form turns "?" into "%3F".
  const std::string data = hof::Encode_Form("?" + std::to_string(std::int64_t(r * 999999999)));
  Answer answer = Exchange(server, path, false, data, waiting, limits);
  if (!answer.complete) return false;
  return Read_Internet_Table(answer.kept, table);
}

}  // namespace online
