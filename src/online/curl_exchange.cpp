// The HTTP exchange with the Hall of Fame server through libcurl's multi
// interface, so that the caller's waiting callback keeps the window turning.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "online/hof_protocol.h"
#include "online/net_linked.h"

namespace online {

namespace {
using SteadyClock = std::chrono::steady_clock;

// curl_global_init must run only once in the program; call_once guarantees that across threads.
void Init_Curl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl aborts the transfer when a write callback returns fewer bytes than it was given, so the
// full count is returned even when some bytes are dropped.
size_t Keep_Answer(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<std::pair<Answer*, std::size_t>*>(user);
  const std::size_t bytes = size * count;
  Answer& answer = *state->first;
  // received counts every byte, even those past the cap, so the caller can tell that the kept
  // answer was cut short.
  answer.received += bytes;
  // Example: with a cap of 10 and 8 bytes kept, a 5-byte chunk appends 2 bytes and adds 5 to
  // received.
  const std::size_t room = state->second > answer.kept.size() ? state->second - answer.kept.size() : 0;
  answer.kept.append(data, std::min(bytes, room));
  return bytes;  // all of it taken: what is beyond the cap is dropped
}

// Owns the header list and frees it when Curl_Exchange returns, after the easy handle has been
// cleaned up.
struct CurlList {
  curl_slist* list = nullptr;
  void Add(const char* line) { list = curl_slist_append(list, line); }
  ~CurlList() { curl_slist_free_all(list); }
};

long Elapsed_Ms(SteadyClock::time_point since) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - since).count());
}
}  // namespace

Answer Curl_Exchange(const std::string& url, bool post, std::string_view content_type, std::string_view body,
                     const WhileWaiting& waiting, const TransferLimits& limits) {
  Init_Curl();
  Answer answer;
  std::pair<Answer*, std::size_t> sink{&answer, limits.most_kept};
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (!easy || !multi) {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    return answer;
  }
  // libcurl keeps only a pointer to the POSTFIELDS data, so the body must outlive the transfer.
  const std::string data(body);
  CurlList headers;
  // A header with an empty value removes libcurl's default Accept header.
  headers.Add("Accept:");  // no accepted types
  // curl_slist_append copies the line, so the temporary string may go; for a GET the Content-Type
  // header is removed.
  headers.Add(post ? ("Content-Type: " + std::string(content_type)).c_str() : "Content-Type:");
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, std::string(hof::kClientName).c_str());
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data.c_str());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(data.size()));
  // Setting a body makes the request a POST, so for a GET the method name is replaced.
  if (!post) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Keep_Answer);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_ms);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.total_ms);
  // Keeps libcurl from using signals for its timeouts.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Redirects are not followed; a redirect status comes back as the answer.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_multi_add_handle(multi, easy);

  const auto start = SteadyClock::now();
  auto last_call = start;
  bool stopped = false;
  int running = 1;
  while (running > 0) {
    // A multi error ends the loop without marking it stopped, so finished messages are still read.
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running == 0) break;
    // A guard beside libcurl's own limit, in case it ever misses it.
    if (Elapsed_Ms(start) > limits.total_ms + 1000) {
      stopped = true;
      break;
    }
    // Waits for socket activity for at most waiting_every_ms, so the waiting callback can be asked
    // about that often.
    curl_multi_poll(multi, nullptr, 0, limits.waiting_every_ms, nullptr);
    if (waiting && Elapsed_Ms(last_call) >= limits.waiting_every_ms) {
      last_call = SteadyClock::now();
      // A false answer abandons the transfer: nothing is marked complete and no status is read.
      if (!waiting()) {
        stopped = true;
        break;
      }
    }
  }
  if (!stopped) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
        answer.complete = message->data.result == CURLE_OK;
    // The HTTP status is read only for a transfer libcurl finished with CURLE_OK, so an HTTP error
    // still counts as complete and carries its status.
    if (answer.complete) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
  }
  // The handle is taken off the multi handle before either one is cleaned up.
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  return answer;
}

}  // namespace online
