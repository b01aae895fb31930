/*
 * Converts between UTF-8 and Windows-1252. Bytes below 0x80 and 0xA0..0xFF keep their code point,
 * and kHighControls maps 0x80..0x9F both ways. Each direction drops what the other cannot hold
 * instead of substituting a character.
 */
#include "common/text_encoding.h"

namespace {
// Code points of 0x80..0x9F in Windows-1252 (0 where the code page has none).
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code points passed in all fit three bytes; 0xE4, for example, becomes C3 A4.
void Append_Utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}
}  // namespace

std::string Utf8_To_Windows1252(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char lead = utf8[i];
    // 110xxxxx takes one extra byte, 1110xxxx two and 11110xxx three; a continuation byte or 0xF8
    // and up gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    // A sequence cut short by the end of the text is skipped one byte at a time.
    if (extra < 0 || i + std::size_t(extra) >= utf8.size()) {
      ++i;  // a stray byte: skip it
      continue;
    }
    // The mask keeps the lead's payload bits: 0x1F for one extra byte, 0x0F for two, 0x07 for
    // three.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = utf8[i + std::size_t(k)];
      if ((c & 0xC0) != 0x80) { valid = false; break; }
      cp = (cp << 6) | (c & 0x3F);
    }
    // On a bad continuation only the lead is skipped, so the next byte is tried as a new lead.
    i += valid ? std::size_t(extra) + 1 : 1;
    if (!valid) continue;
    // U+0080..U+009F are not copied here and match no table entry, so they are dropped.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(char(cp));
      continue;
    }
    // Anything else is dropped unless the table holds it; U+20AC becomes 0x80.
    for (int k = 0; k < 32; ++k)
      if (kHighControls[k] == cp) { out.push_back(char(0x80 + k)); break; }
  }
  return out;
}

std::string Windows1252_To_Utf8(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // A byte whose table entry is 0 produces nothing.
    if (c < 0x80) out.push_back(char(c));
    else if (c < 0xA0) { if (kHighControls[c - 0x80]) Append_Utf8(out, kHighControls[c - 0x80]); }
    else Append_Utf8(out, c);
  }
  return out;
}
