/*
 * Turns results into the upload form and back, and the table into CR LF text and back, for both
 * the game and the server. An upload is built by Upload_Form_Text, and Encode_Form then runs over
 * the whole text. Parse_Upload reverses this by splitting on "&" first and decoding each value
 * with Decode_Form_Value, so only the separators stay raw. Check_Code and Check_Code_Matches build
 * and test the code field from the score. Write_Table and Read_Table share the seven-line layout,
 * and Whole_Number is the one number reader, refusing any text it does not consume whole.
 */
#include "online/hof_protocol.h"

#include <charconv>
#include <vector>

namespace hof {
namespace {
constexpr char kHex[] = "0123456789ABCDEF";
constexpr char kCrLf[] = "\r\n";

// Bytes left unescaped. "&", "/" and "=" are among them, so the separators survive when the whole
// form text is encoded at once.
bool Kept_As_Is(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '&' || c == '/' ||
         c == '=';
}

// The value of one hex digit of either case, or -1 for anything else.
int Hex_Value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A whole decimal number, with an optional minus sign.
template <class Number>
std::optional<Number> Whole_Number(std::string_view text) {
  Number value{};
  if (text.empty()) return std::nullopt;
  // from_chars takes an optional minus but no plus sign or spaces. A value beyond Number's range
  // is an error, so "99999999999" read as an int is refused.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Used where a minus sign must be refused, which Whole_Number alone would accept.
bool All_Digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The fields of the form, in the order they are sent.
constexpr std::string_view kFields[] = {"name", "score", "code", "player", "gametype", "level", "diff", "gid", "ver"};
constexpr std::size_t kFieldCount = std::size(kFields);

// A ParsedUpload with no upload and `reason` as its refusal.
ParsedUpload Refused(std::string reason) {
  ParsedUpload parsed;
  parsed.refusal = std::move(reason);
  return parsed;
}
}  // namespace

std::string Encode_Form(std::string_view text) {
  // Only spaces are trimmed. A text of spaces alone, or an empty one, encodes to an empty string.
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string encoded;
  // Three bytes per input byte is the most "%XX" can take.
  encoded.reserve(text.size() * 3);
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == ' ') {
      encoded += '+';
    } else if (Kept_As_Is(c)) {
      encoded += ch;
    } else {
      // For example, "!" (0x21) becomes "%21" and a space becomes "+", so " a b! " becomes
      // "a+b%21".
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

std::optional<std::string> Decode_Form_Value(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%') {
      // A "%" needs two more characters. For "%4" at the end, i + 2 equals the size and the value
      // is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      int high = Hex_Value(text[i + 1]), low = Hex_Value(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      decoded += static_cast<char>(high * 16 + low);
      // Together with the loop's ++i, this steps past the "%" and both digits.
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::string Check_Code(std::int64_t score, std::int64_t random_digits) {
  // For example, score 1234 gives 8638, so the code is "8638", then the ten random digits, then
  // "417". Score 12 gives "84", which is shorter than four digits and is kept whole.
  std::string product = std::to_string(score * kCheckMultiplier);
  return product.substr(0, 4) + std::to_string(random_digits) + std::string(kCheckSuffix);
}

bool Check_Code_Matches(std::int64_t score, std::string_view code) {
  if (score < 0) return false;
  std::string head = std::to_string(score * kCheckMultiplier).substr(0, 4);
  constexpr std::size_t kRandomLength = 10;
  // The head's length varies with the score, so the whole length is checked against it: 4 + 10 + 3
  // = 17 for score 1234.
  if (code.size() != head.size() + kRandomLength + kCheckSuffix.size()) return false;
  if (code.substr(0, head.size()) != head || code.substr(code.size() - kCheckSuffix.size()) != kCheckSuffix)
    return false;
  std::string_view digits = code.substr(head.size(), kRandomLength);
  // All_Digits runs first, so a sign inside the ten digits is refused.
  if (!All_Digits(digits)) return false;
  auto random = Whole_Number<std::int64_t>(digits);
  return random && *random >= kRandomDigitsLow && *random <= kRandomDigitsHigh;
}

std::string Upload_Form_Text(const Upload& u) {
  // Values are not encoded here; Upload_Body encodes the whole text.
  return "name=" + u.name + "&score=" + std::to_string(u.score) + "&code=" + u.code +
         "&player=" + std::to_string(u.player) + std::string(kPlayerSuffix) + "&gametype=" + std::to_string(u.mode) +
         "&level=" + std::to_string(u.level) + "&diff=" + std::to_string(u.difficulty) +
         "&gid=" + std::to_string(u.game) + "&ver=" + u.version;
}

std::string Upload_Body(const Upload& upload) { return Encode_Form(Upload_Form_Text(upload)); }

ParsedUpload Parse_Upload(std::string_view body) {
  if (body.size() > kMostBody) return Refused("the body is longer than " + std::to_string(kMostBody) + " bytes");
  std::vector<std::string_view> pairs;
  // Splits at every "&". A trailing "&" gives an empty last pair, and an empty body gives one
  // empty pair, so the count check below refuses both.
  for (std::size_t start = 0;;) {
    std::size_t end = body.find('&', start);
    pairs.push_back(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (pairs.size() != kFieldCount)
    return Refused("expected " + std::to_string(kFieldCount) + " fields, found " + std::to_string(pairs.size()));
  std::array<std::string, kFieldCount> values;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    std::size_t equals = pairs[i].find('=');
    std::string_view key = pairs[i].substr(0, equals);
    // Keys must match kFields position by position. A value may itself hold "=", since only the
    // first one splits.
    if (equals == std::string_view::npos || key != kFields[i])
      return Refused("field " + std::to_string(i + 1) + " must be \"" + std::string(kFields[i]) + "\"");
    auto value = Decode_Form_Value(pairs[i].substr(equals + 1));
    if (!value) return Refused("field \"" + std::string(kFields[i]) + "\" is not form-encoded");
    values[i] = std::move(*value);
  }
  Upload u;
  u.name = values[0];
  u.code = values[2];
  u.version = values[8];
  std::string_view player = values[3];
  // "42BV" leaves "42". "BV" alone is refused because the id would be empty.
  if (player.size() <= kPlayerSuffix.size() || player.substr(player.size() - kPlayerSuffix.size()) != kPlayerSuffix)
    return Refused("the player field lacks its suffix");
  player.remove_suffix(kPlayerSuffix.size());
  auto score = Whole_Number<std::int64_t>(values[1]);
  auto player_id = All_Digits(player) ? Whole_Number<std::int64_t>(player) : std::nullopt;
  auto mode = Whole_Number<int>(values[4]);
  auto level = Whole_Number<int>(values[5]);
  auto difficulty = Whole_Number<int>(values[6]);
  auto game = Whole_Number<std::int64_t>(values[7]);
  // All fields are converted before any is judged, and the refusals then come in this fixed order.
  if (!score) return Refused("the score is not a number");
  if (!player_id) return Refused("the player id is not a number");
  if (!mode || !level || !difficulty) return Refused("the game type, level or difficulty is not a number");
  if (!game) return Refused("the game id is not a number");
  u.score = *score;
  u.player = *player_id;
  u.mode = *mode;
  u.level = *level;
  u.difficulty = *difficulty;
  u.game = *game;
  ParsedUpload parsed;
  parsed.upload = std::move(u);
  return parsed;
}

std::string Write_Table(const Table& table) {
  std::string text;
  for (const auto& mode : table)
    for (const TableEntry& e : mode) {
      text += e.name.substr(0, kNameLength) + kCrLf;
      text += std::to_string(e.score) + kCrLf;
      text += std::to_string(e.level) + kCrLf;
      text += kCrLf;
      text += std::to_string(e.difficulty) + kCrLf;
      text += kCrLf;
      text += kCrLf;
    }
  return text;
}

int Read_Table(std::string_view text, Table& table) {
  int results = 0;
  std::size_t at = 0;
  // The next line, up to the next CR LF; none when there is no CR LF.
  auto next_line = [&]() -> std::optional<std::string_view> {
    // A last line without CR LF is never returned, so its bytes are not read.
    std::size_t end = text.find(kCrLf, at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(at, end - at);
    at = end + 2;
    return line;
  };
  for (;;) {
    auto name = next_line();
    if (!name) return results;
    int index = results++;
    // The n-th result counted lands in mode n / 15, place n % 15, so result 17 is mode 1, place 2.
    // Results from 30 on get no entry but are still counted.
    TableEntry* entry = index < kModes * kResultsPerMode
                            ? &table[std::size_t(index / kResultsPerMode)][std::size_t(index % kResultsPerMode)]
                            : nullptr;
    if (entry) entry->name = std::string(name->substr(0, kNameLength));
    for (int line = 2; line <= kLinesPerResult; ++line) {
      auto value = next_line();
      if (!value) return results;
      std::int32_t* field = !entry        ? nullptr
                            : line == 2   ? &entry->score
                            : line == 3   ? &entry->level
                            : line == 5   ? &entry->difficulty
                                          : nullptr;
      // A line that does not convert leaves the field as it was.
      if (field)
        if (auto number = Whole_Number<std::int32_t>(*value)) *field = *number;
    }
  }
}

std::string Replay_Upload_Path(std::int64_t game, std::int64_t player) {
  // Game 5 and player 9 give "/brivale/replay?gid=5&player=9".
  return std::string(kReplayPath) + "?gid=" + std::to_string(game) + "&player=" + std::to_string(player);
}

}  // namespace hof
