/*
 * Adds and reads a dialog's player-name text field through the shared text-field records.
 * Add_Name_Field creates the field empty and focused. Take_Name_Field later takes the focus from
 * the slot's first field in use, redraws it without caret and returns its text trimmed of spaces.
 */
#include "screens/name_field.h"

#include "dialogs/dialog_state.h"
#include "dialogs/text_fields.h"
#include "common/player_name.h"

namespace {
constexpr int kFieldSize = 1;
}  // namespace

int Add_Name_Field(int slot, int x, int y) {
  const int field = Add_Text_Field(slot, kFieldSize, x, y, std::string(kNameCharacters), int(kPlayerNameLength));
  // When no field was free, nothing is focused or drawn.
  if (field < 0) return -1;
  Dialogs.TextFields[std::size_t(slot)][std::size_t(field)].focused = true;
  std::string text;
  Draw_Text_Field(slot, field, text, false);
  return field;
}

std::string Take_Name_Field(int slot) {
  if (!Valid_Dialog_Slot(slot)) return {};
  for (int i = 0; i < kTextFields; ++i) {
    TextFieldRecord& f = Dialogs.TextFields[std::size_t(slot)][std::size_t(i)];
    if (!f.inUse) continue;
    if (f.focused) {
      f.focused = false;
      std::string text = f.text;
      Draw_Text_Field(slot, i, text, true);
    }
    return Trim_Spaces(f.text);
  }
  return {};
}
