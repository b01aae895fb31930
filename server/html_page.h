// The page players open in a browser: both tables in the game's colours,
// plain HTML and CSS, no script. A verified result is marked, with a link to
// download its replay.
#pragma once

#include <string>
#include <string_view>

#include "server/table_build.h"

namespace hofd {

// `text` (UTF-8) with & < > " ' written as character references.
std::string Html_Escaped(std::string_view text);
// The whole page, UTF-8.
std::string Html_Page(const Listing& listing);

}  // namespace hofd
