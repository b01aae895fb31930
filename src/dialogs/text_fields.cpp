/*
 * Keeps each dialog slot's text fields in Dialogs.TextFields and draws them on that slot's dialog
 * surface. Every redraw goes through Draw_Text_Field, which repaints the background, applies the
 * caret rule and stores the shown text back in the record, so f.text carries the caret while the
 * field is focused. The editing functions strip the caret, edit, check length and width, then call
 * Change, which plays the typing sound and redraws to the screen with the caret. Focus moves on
 * presses, Tab and Enter; hovering only swaps the pointer through the host's hooks.
 */
#include "dialogs/text_fields.h"

#include "gfx/resources.h"
#include "dialogs/dialog_atlas.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_state.h"
#include "gfx/fonts.h"
#include "gfx/stage.h"

namespace {
constexpr Rect kBackgrounds[] = {dialog_atlas::TextFieldSmall, dialog_atlas::TextFieldMedium,
                                 dialog_atlas::TextFieldLarge};

// Null for an invalid slot or an index outside 0..kTextFields-1; the loops below skip a null.
TextFieldRecord* Field(int slot, int field) {
  if (!Valid_Dialog_Slot(slot) || field < 0 || field >= kTextFields) return nullptr;
  return &Dialogs.TextFields[std::size_t(slot)][std::size_t(field)];
}

// Removes at most one trailing caret; the text is taken by value, so the caller's copy is
// untouched.
std::string Without_Caret(std::string text) {
  if (!text.empty() && text.back() == kCaret) text.pop_back();
  return text;
}

// A text fits while its width (caret included) stays below the field's width less 14.
bool Fits(const TextFieldRecord& f, const std::string& with_caret) {
  return Text_Width(with_caret, kTextFieldFont) < f.width - 14;
}

// "*" admits every character; otherwise c must appear in the allowed string, so an empty set
// admits nothing.
bool Admits(const TextFieldRecord& f, unsigned char c) {
  return f.allowed == "*" || f.allowed.find(char(c)) != std::string::npos;
}

bool Inside(const TextFieldRecord& f, int x, int y) {
  return x >= f.screenX && x <= f.screenX + f.width && y >= f.screenY && y <= f.screenY + f.height;
}

void Redraw(int slot, int field, std::string text) { Draw_Text_Field(slot, field, text, true); }

// Stores a new text (without caret) in a focused field and shows it.
void Change(int slot, int field, const std::string& text) {
  Dialog_Sound(kSoundTyping);
  Redraw(slot, field, text + kCaret);
}
}  // namespace

int Add_Text_Field(int slot, int size, int x, int y, const std::string& allowed, int maxLength) {
  if (!Valid_Dialog_Slot(slot)) return -1;
  auto& fields = Dialogs.TextFields[std::size_t(slot)];
  for (int i = 0; i < kTextFields; ++i) {
    TextFieldRecord& f = fields[std::size_t(i)];
    if (f.inUse) continue;
    const cEasySprite& sprite = Resources.DialogSprites[std::size_t(slot)];
    f = TextFieldRecord{};
    f.relX = x, f.relY = y;
    f.screenX = sprite.x + x, f.screenY = sprite.y + y;
    f.height = kTextFieldHeight;
    f.inUse = true;
    f.allowed = allowed;
    f.maxLength = maxLength;
    if (size >= 0 && size <= 2) {
      const Rect& b = kBackgrounds[size];
      f.width = b.w;
      Blit(Resources.DialogSurfaces[std::size_t(slot)].Picture(), x, y, MiscBitmap.Picture(), b.x, b.y, b.w, b.h);
    }
    return i;
  }
  return -1;
}

void Draw_Text_Field(int slot, int field, std::string& text, bool toScreen) {
  TextFieldRecord* f = Field(slot, field);
  if (!f) return;
  Surface& surface = Resources.DialogSurfaces[std::size_t(slot)].Picture();
  // The record keeps only the width, so the background is found by it: width 151 picks the medium
  // picture.
  for (const Rect& b : kBackgrounds)
    if (b.w == f->width) Blit(surface, f->relX, f->relY, MiscBitmap.Picture(), b.x, b.y, b.w, b.h);
  // A focused "ab" becomes "ab|", and "ab|" stays as it is; an unfocused "ab|" becomes "ab".
  if (f->focused && (text.empty() || text.back() != kCaret)) text += kCaret;
  if (!f->focused) text = Without_Caret(text);
  Draw_Text(text, f->relX + 8, f->relY + 1, surface, kTextFieldFont);
  f->text = text;
  if (toScreen) Dialog_Area_To_Screen(slot, f->relX, f->relY, f->screenX, f->screenY, f->width, f->height);
}

int Focused_Text_Field(int slot) {
  for (int i = 0; i < kTextFields; ++i) {
    const TextFieldRecord* f = Field(slot, i);
    if (f && f->inUse && f->focused) return i;
  }
  return -1;
}

bool Type_Character(int slot, unsigned char character) {
  // Characters below 32 are control codes and are never typed.
  if (character < 32) return false;
  for (int i = 0; i < kTextFields; ++i) {
    TextFieldRecord* f = Field(slot, i);
    if (!f || !f->inUse || !f->focused || !Admits(*f, character)) continue;
    std::string text = Without_Caret(f->text);
    // A full field is skipped: with maxLength 5, "abcde" takes nothing more.
    if (int(text.size()) >= f->maxLength) continue;
    text += char(character);
    // Too wide ends the search with no change.
    if (!Fits(*f, text + kCaret)) return false;
    Change(slot, i, text);
    return true;
  }
  return false;
}

bool Erase_Character(int slot) {
  for (int i = 0; i < kTextFields; ++i) {
    TextFieldRecord* f = Field(slot, i);
    // A size of 0 or 1 means an empty text or a lone caret, so there is nothing to erase.
    if (!f || !f->inUse || !f->focused || f->text.size() <= 1) continue;
    std::string text = Without_Caret(f->text);
    if (!text.empty()) text.pop_back();
    Change(slot, i, text);
    return true;
  }
  return false;
}

bool Paste_Text(int slot, const std::string& clipboard) {
  int i = Focused_Text_Field(slot);
  if (i < 0) return false;
  // Never null here, because Focused_Text_Field returned a valid index.
  TextFieldRecord& f = *Field(slot, i);
  // Trimming takes blanks and line breaks off both ends.
  const char* blanks = " \t\r\n";
  std::size_t first = clipboard.find_first_not_of(blanks);
  if (first == std::string::npos) return false;
  std::size_t last = clipboard.find_last_not_of(blanks);
  std::string trimmed = clipboard.substr(first, last - first + 1);
  // Here "*" is an ordinary character: only characters listed literally are taken.
  std::size_t run = trimmed.find_first_not_of(f.allowed);
  // With allowed "0123456789", the clipboard text "  12ab\n" is trimmed to "12ab"; the run stops
  // at 'a', so "12" is inserted.
  std::string insert = trimmed.substr(0, run);
  if (insert.empty()) return false;
  std::string text = Without_Caret(f.text) + insert;
  // Typing and pasting keep the same rule: the text may end up at most maxLength characters long.
  if (int(text.size()) > f.maxLength || !Fits(f, text + kCaret)) return false;
  Change(slot, i, text);
  return true;
}

void Hover_Text_Fields_At(int slot, int x, int y) {
  if (!Valid_Dialog_Slot(slot)) return;
  for (TextFieldRecord& f : Dialogs.TextFields[std::size_t(slot)]) {
    // Only a change of state calls a pointer hook, so moves that stay inside or outside a field
    // call nothing.
    if (!f.inUse || f.hover == Inside(f, x, y)) continue;
    f.hover = !f.hover;
    auto pointer = f.hover ? Dialog_Host.Text_Pointer : Dialog_Host.Arrow_Pointer;
    if (pointer) pointer();
  }
}

void Focus_Text_Field_At(int slot, int x, int y) {
  if (!Valid_Dialog_Slot(slot)) return;
  auto& fields = Dialogs.TextFields[std::size_t(slot)];
  int hit = -1;
  for (int i = 0; i < kTextFields; ++i) {
    if (fields[std::size_t(i)].inUse && Inside(fields[std::size_t(i)], x, y)) {
      hit = i;
      break;
    }
  }
  // A press in the field that already has the focus changes nothing and redraws nothing.
  if (hit >= 0 && fields[std::size_t(hit)].focused) return;
  for (int i = 0; i < kTextFields; ++i) {
    TextFieldRecord& f = fields[std::size_t(i)];
    // Only fields whose focus flips are redrawn; Draw_Text_Field then adds or strips the caret in
    // the stored text.
    if (!f.inUse || f.focused == (i == hit)) continue;
    f.focused = i == hit;
    Redraw(slot, i, f.text);
  }
}

bool Next_Text_Field(int slot, bool confirm_on_last) {
  int i = Focused_Text_Field(slot);
  if (i < 0) return false;
  auto& fields = Dialogs.TextFields[std::size_t(slot)];
  // The field is last when the next index is past the end or that field is not in use.
  bool last = i + 1 >= kTextFields || !fields[std::size_t(i + 1)].inUse;
  int next = i + 1;
  if (last) {
    if (confirm_on_last) {
      fields[std::size_t(i)].focused = false;
      Redraw(slot, i, fields[std::size_t(i)].text);
      return true;
    }
    next = 0;
    while (next < kTextFields && !fields[std::size_t(next)].inUse) ++next;
  }
  // A single field in use wraps to itself, so the focus stays; Tab always returns false.
  if (next == i) return false;
  fields[std::size_t(i)].focused = false;
  Redraw(slot, i, fields[std::size_t(i)].text);
  fields[std::size_t(next)].focused = true;
  Redraw(slot, next, fields[std::size_t(next)].text);
  return false;
}
