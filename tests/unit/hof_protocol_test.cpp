// What the game and the Hall of Fame server say to each other: the form
// encoding, the check code, the upload form and the table text.
#include <gtest/gtest.h>

#include "online/hof_protocol.h"

namespace {
using namespace hof;

// The cases pin down the encoding: letters, digits and the form's own `=`, `&` and `/` stay as
// they are, and inner spaces become `+`. Spaces at either end are dropped, so an input of only
// spaces encodes to nothing. Every other byte becomes `%` with two upper-case hex digits, bytes
// above 0x7F included.
TEST(HofProtocol, EncodeFormKeepsLettersDigitsAndSeparatorsAndEscapesTheRest) {
  struct Case {
    std::string text, encoded;
  };
  const Case cases[] = {
      {"Jean-Luc \xD6stberg", "Jean%2DLuc+%D6stberg"},  // hyphen, space, a Windows-1252 letter
      {"  Anna  ", "Anna"},                               // spaces around go
      {"a b  c", "a+b++c"},
      {"name=A&score=5/x", "name=A&score=5/x"},           // the form's own separators stay
      {"J.R. 3", "J%2ER%2E+3"},
      {std::string("\x05\x7F\xFF", 3), "%05%7F%FF"},
      {"   ", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Encode_Form(c.text), c.encoded) << c.text;
}

// Decoding accepts lower-case hex (`%d6`) and yields a NUL byte for `%00`. A `%` without exactly
// two hex digits after it makes the whole value nullopt, not a partly decoded string.
TEST(HofProtocol, DecodeFormValueIsTheReverseAndRefusesBrokenEscapes) {
  EXPECT_EQ(Decode_Form_Value("Jean%2DLuc+%D6stberg"), "Jean-Luc \xD6stberg");
  EXPECT_EQ(Decode_Form_Value("%d6%00x"), std::string("\xD6\0x", 3));
  for (const char* broken : {"%", "%4", "a%G1", "%%41", "x%1"}) EXPECT_EQ(Decode_Form_Value(broken), std::nullopt) << broken;
}

// The expected products are seven times the score: 123456 × 7 = 864192 gives "8641", while 100 × 7
// = 700 and 0 are shorter than four digits and are used whole.
TEST(HofProtocol, CheckCodeTakesFourDigitsOfTheProductThenTheRandomDigitsThenTheSuffix) {
  EXPECT_EQ(Check_Code(123456, 1234567890), "8641" "1234567890" "417");  // 864192
  EXPECT_EQ(Check_Code(100, 1000000000), "700" "1000000000" "417");       // a short product: all its digits
  EXPECT_EQ(Check_Code(0, 1999999999), "0" "1999999999" "417");

  struct Case {
    std::int64_t score;
    std::string code;
    bool matches;
  };
  // A code matches only with the right product prefix, exactly ten random digits within
  // 1000000000..1999999999, and the suffix 417 with nothing after it. 123457 still matches because
  // 864199 shares the first four digits with 864192.
  const Case cases[] = {
      {123456, "86411234567890417", true},
      {100, "7001000000000417", true},
      {123457, "86411234567890417", true},   // 864199: the same four digits
      {123456, "86421234567890417", false},  // another product
      {123456, "86410999999999417", false},  // random digits below the range
      {123456, "86412000000000417", false},  // above it
      {123456, "86411234567890418", false},  // another suffix
      {123456, "8641123456789417", false},   // nine random digits
      {123456, "864112345678a0417", false},
      {-5, "-3512345678904170", false},
      {100, "70010000000004170", false},     // one character too many
  };
  for (const Case& c : cases) EXPECT_EQ(Check_Code_Matches(c.score, c.code), c.matches) << c.score << " " << c.code;
}

// Fixed random digits keep the check code, and so the whole expected body, the same on every run.
Upload Sample() {
  Upload u;
  u.name = "Jean-Luc \xD6stberg";
  u.score = 123456;
  u.code = Check_Code(u.score, 1234567890);
  u.player = 987654;
  u.mode = 1;
  u.level = 12;
  u.difficulty = 2;
  u.game = 55555;
  return u;
}

// The fields come in a fixed order, and "BV" is joined to the player id. The ver value comes from
// the writer, not from Upload. Upload_Body differs from the plain text only in the encoded name,
// because the separators survive encoding.
TEST(HofProtocol, TheUploadFormHasItsFieldsInOrderWithThePlayerSuffixJoined) {
  EXPECT_EQ(Upload_Form_Text(Sample()),
            "name=Jean-Luc \xD6stberg&score=123456&code=86411234567890417&player=987654BV&gametype=1&level=12"
            "&diff=2&gid=55555&ver=1602wendra");
  EXPECT_EQ(Upload_Body(Sample()),
            "name=Jean%2DLuc+%D6stberg&score=123456&code=86411234567890417&player=987654BV&gametype=1&level=12"
            "&diff=2&gid=55555&ver=1602wendra");
}

// A round trip through the body must give back every field, plus the version the writer added.
TEST(HofProtocol, ParseUploadReadsWhatTheGameSends) {
  ParsedUpload parsed = Parse_Upload(Upload_Body(Sample()));
  ASSERT_TRUE(parsed.upload) << parsed.refusal;
  const Upload& u = *parsed.upload;
  const Upload s = Sample();
  EXPECT_EQ(u.name, s.name);
  EXPECT_EQ(u.score, s.score);
  EXPECT_EQ(u.code, s.code);
  EXPECT_EQ(u.player, s.player);
  EXPECT_EQ(u.mode, s.mode);
  EXPECT_EQ(u.level, s.level);
  EXPECT_EQ(u.difficulty, s.difficulty);
  EXPECT_EQ(u.game, s.game);
  EXPECT_EQ(u.version, "1602wendra");
}

TEST(HofProtocol, ParseUploadRefusesAMalformedForm) {
  const std::string good = Upload_Body(Sample());
  // Swaps the first occurrence of `from` in the good body to build one fault per case.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string body = good;
    body.replace(body.find(from), from.size(), to);
    return body;
  };
  // Each case must give no upload and a non-empty refusal. Appending kMostBody bytes exceeds the
  // limit whatever the good body's length is.
  const std::pair<std::string, std::string> cases[] = {
      {"missing field", with("&diff=2", "")},
      {"repeated field", with("&diff=2", "&level=12")},
      {"fields out of order", with("gametype=1&level=12", "level=12&gametype=1")},
      {"an extra field", good + "&extra=1"},
      {"player without suffix", with("987654BV", "987654")},
      {"player suffix alone", with("987654BV", "BV")},
      {"player id not a number", with("987654BV", "98x654BV")},
      {"score not a number", with("score=123456", "score=12a")},
      {"empty score", with("score=123456", "score=")},
      {"level not a number", with("level=12", "level=1 2")},
      {"game id not a number", with("gid=55555", "gid=")},
      {"broken escape", with("%D6", "%Z6")},
      {"no equals sign", with("&gametype=1", "&gametype1")},
      {"body too long", good + std::string(kMostBody, 'x')},
      {"empty body", ""},
  };
  for (const auto& [what, body] : cases) {
    ParsedUpload parsed = Parse_Upload(body);
    EXPECT_FALSE(parsed.upload) << what;
    EXPECT_FALSE(parsed.refusal.empty()) << what;
  }
  // A NUL or any other byte decodes: judging the name is the server's part.
  ParsedUpload nul = Parse_Upload(with("Jean%2DLuc+%D6stberg", "A%00B"));
  ASSERT_TRUE(nul.upload) << nul.refusal;
  EXPECT_EQ(nul.upload->name, std::string("A\0B", 3));
}

// Entry (m, i) gets score 1000 × (15 − i) + m, level i + 1 and difficulty (i + m) % 3. For
// example, mode 1, i = 3 gives "P1_3", 12001, level 4, difficulty 1.
Table Numbered_Table() {
  Table table;
  for (int m = 0; m < kModes; ++m)
    for (int i = 0; i < kResultsPerMode; ++i)
      table[std::size_t(m)][std::size_t(i)] = {"P" + std::to_string(m) + "_" + std::to_string(i),
                                               1000 * (15 - i) + m, i + 1, (i + m) % 3};
  return table;
}

// One result is seven CR LF-ended lines: the name, the score, the level, an empty line, the
// difficulty and two empty lines.
std::string Result_Text(const std::string& name, int score, int level, int difficulty) {
  return name + "\r\n" + std::to_string(score) + "\r\n" + std::to_string(level) + "\r\n\r\n" +
         std::to_string(difficulty) + "\r\n\r\n\r\n";
}

TEST(HofProtocol, TheTableTextHasSevenLinesPerResultModeZeroFirst) {
  std::string text = Write_Table(Numbered_Table());
  EXPECT_EQ(text.substr(0, Result_Text("P0_0", 15000, 1, 0).size()), Result_Text("P0_0", 15000, 1, 0));
  std::size_t lines = 0;
  // Each step starts two bytes past the last match, so every CR LF is counted once; 30 results
  // make 210 lines.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 30u * 7u);
  std::string mode_zero;
  const Table table = Numbered_Table();
  for (const TableEntry& e : table[0]) mode_zero += Result_Text(e.name, e.score, e.level, e.difficulty);
  EXPECT_EQ(text.find(Result_Text("P1_0", 15001, 1, 1)), mode_zero.size()) << "mode 1 right after mode 0's 15";
}

TEST(HofProtocol, ReadTableCountsResultsAsTheGameDoes) {
  const std::string full = Write_Table(Numbered_Table());
  const std::string one = Result_Text("X", 1, 1, 0);
  struct Case {
    const char* what;
    std::string text;
    int counted;
  };
  // A result counts once its name line has ended in CR LF. The find offset plus 7 covers
  // "P1_14\r\n" and plus 3 adds "100", so that cut still counts 30, while a cut inside the name
  // counts 29. Extra results beyond 30 are counted too.
  const Case cases[] = {
      {"30 results", full, 30},
      {"29 results", full.substr(0, full.size() - Result_Text("P1_14", 1001, 15, 0).size()), 29},
      {"31 results", full + one, 31},
      {"30 without the last CR LF", full.substr(0, full.size() - 2), 30},
      {"cut inside result 30 after its name", full.substr(0, full.find("P1_14") + 7 + 3), 30},
      {"cut inside result 30's name", full.substr(0, full.find("P1_14") + 3), 29},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    Table table;
    EXPECT_EQ(Read_Table(c.text, table), c.counted) << c.what;
  }

  // Read as far as it goes: what was read is stored, what was not stays.
  Table table;
  table[1][14] = {"old", 77, 7, 1};
  // The name line is complete and stored, but the score line "100" has no CR LF, so the old score
  // 77 stays.
  Read_Table(full.substr(0, full.find("P1_14") + 7 + 3), table);  // "P1_14\r\n100" and no CR LF after it
  EXPECT_EQ(table[1][14].name, "P1_14");
  EXPECT_EQ(table[1][14].score, 77) << "a line without CR LF after it is not read";
  EXPECT_EQ(table[0][0].score, 15000);
  EXPECT_EQ(table[1][13].level, 14);

  // A field that does not convert keeps the old value; a long name is cut.
  Table kept;
  kept[0][0] = {"old", 5, 6, 2};
  // The 50-character name is stored as its first 40. "lots" and "hard" do not convert, so the
  // score 5 and difficulty 2 stay, while the level 7 is read.
  Read_Table(std::string(50, 'N') + "\r\nlots\r\n7\r\n\r\nhard\r\n\r\n\r\n", kept);
  EXPECT_EQ(kept[0][0].name, std::string(40, 'N'));
  EXPECT_EQ(kept[0][0].score, 5);
  EXPECT_EQ(kept[0][0].level, 7);
  EXPECT_EQ(kept[0][0].difficulty, 2);

  // A full read restores the values worked out for Numbered_Table.
  Table back;
  ASSERT_EQ(Read_Table(full, back), 30);
  EXPECT_EQ(back[1][3].name, "P1_3");
  EXPECT_EQ(back[1][3].score, 12001);
  EXPECT_EQ(back[1][3].difficulty, 1);
}
}  // namespace
