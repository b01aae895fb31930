// The two exchanges with the Hall of Fame server, each one HTTP/1.0 request
// through libcurl: the upload of a result (a form POST, accepted when the
// answer says "Succeded") and the fetch of the table (a GET read into the
// Internet table). The request runs while the caller's `waiting` is called
// every few milliseconds, so the window keeps being drawn; it ends after
// the connection time-out or the whole-exchange limit, or as soon as
// `waiting` returns false (the program is closing).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "online/server_setting.h"
#include "persist/hall_of_fame.h"

namespace online {

// Called while a request runs; false stops it (it counts as failed).
using WhileWaiting = std::function<bool()>;

struct TransferLimits {
  long connect_ms = 5000;
  long total_ms = 10000;
  std::size_t most_kept = 256 * 1024;  // bytes of an answer kept; the rest is read and dropped
  int waiting_every_ms = 15;
};

// What came back: whether the exchange ran to its end, the answer's HTTP
// status (0 when it did not), its first bytes, and how many bytes arrived in
// all.
struct Answer {
  bool complete = false;
  long status = 0;
  std::string kept;
  std::size_t received = 0;
};

// One request: `body` is sent as a form (POST), or, for a GET, as its data
// with no content type. No proxy list, no accepted types.
Answer Exchange(const ServerAddress& server, std::string_view path, bool post, std::string_view body,
                const WhileWaiting& waiting, const TransferLimits& limits = {});
// A POST of `body` with the given content type.
Answer Post_Bytes(const ServerAddress& server, std::string_view path, std::string_view content_type,
                  std::string_view body, const WhileWaiting& waiting, const TransferLimits& limits = {});

// The upload: true when the answer contains "Succeded".
bool Post_Form(const ServerAddress& server, std::string_view path, std::string_view body,
               const WhileWaiting& waiting, const TransferLimits& limits = {});

using InternetTables = std::array<std::array<HallOfFameEntry, kHallOfFamePlaces>, kHallOfFameModes>;
// The table last fetched (name, score, level and difficulty of each entry).
extern InternetTables InternetHallOfFame;

// Reads a table text into `table` as far as it goes (also when it fails),
// names cut to 40 characters, scores to 0..2^31-1, levels to 0..36,
// difficulties to 0..2; true when exactly 30 results were read.
bool Read_Internet_Table(std::string_view text, InternetTables& table);

// The fetch: the GET carries "%3F" and up to nine random digits as its data;
// the answer is read into `table` when the exchange ran to its end.
bool Get_Table(const ServerAddress& server, std::string_view path, InternetTables& table,
               const WhileWaiting& waiting, const TransferLimits& limits = {});

}  // namespace online
