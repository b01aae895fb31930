/*
 * Reads a name field; all `length` bytes are consumed, even dropped ones, so the reader stays on
 * the next field.
 */
#include "persist/record_text.h"

#include "common/byte_reader.h"

std::string Read_Name(ByteReader& reader, std::size_t length) {
  std::string name;
  for (std::size_t i = 0; i < length; ++i) {
    char c = char(reader.U8());
    if (Is_Name_Character(c)) name += c;
  }
  return Trim_Spaces(name);
}
