// The network calls built on libcurl and GIO (see net_calls.h).
#pragma once

#include "online/net_calls.h"

namespace online {

Answer Curl_Exchange(const std::string& url, bool post, std::string_view content_type, std::string_view body,
                     const WhileWaiting& waiting, const TransferLimits& limits);

ReachAnswer Monitor_Reach(const std::string& host, int port, const std::function<bool()>& waiting, int most_ms);

}  // namespace online
