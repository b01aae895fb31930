// Text fields on dialogs: a background picture, the text in font 4 and a
// caret "|" at the end while the field has the focus. Only characters of the
// field's allowed set are taken, up to its maximum length and only while the
// text (with its caret) stays narrower than the field less 14 pixels.
#pragma once

#include <string>

constexpr int kTextFieldHeight = 32;
constexpr int kTextFieldFont = 4;
constexpr char kCaret = '|';

// Takes the slot's first free field; size 0, 1, 2 is a field 52, 151 or 354
// wide whose background is drawn at (x, y) on the dialog surface. Returns the
// field's index, or -1 when all six are in use.
int Add_Text_Field(int slot, int size, int x, int y, const std::string& allowed, int maxLength);

// Stores `text`, applies the caret rule (a focused field's text ends in the
// caret, an unfocused one's does not), redraws the field on the dialog
// surface and hands the resulting text back in `text`. With toScreen the
// field is copied to the stage and the window.
void Draw_Text_Field(int slot, int field, std::string& text, bool toScreen);

// Editing of the slot's focused field. Each returns whether the field
// changed (a change plays the typing sound and reaches the screen).
bool Type_Character(int slot, unsigned char character);
bool Erase_Character(int slot);
// Inserts the leading run of allowed characters of the trimmed clipboard
// text, whole or not at all.
bool Paste_Text(int slot, const std::string& clipboard);

// Focus by a press at screen point (x, y): a press in an unfocused field
// focuses it alone; a press outside every field takes the focus away.
void Focus_Text_Field_At(int slot, int x, int y);

// The pointer moved to (x, y): over a field in use the pointer becomes the
// text pointer; leaving the field brings the arrow back.
void Hover_Text_Fields_At(int slot, int x, int y);

// Tab (confirm_on_last = false) and Enter (confirm_on_last = true, for a
// dialog with button 1 or 6 or a single button): the focus moves to the next
// field in use, wrapping to the first. Enter on the last field in use takes
// the focus away and returns true: the dialog's result is then 2.
bool Next_Text_Field(int slot, bool confirm_on_last);
// The field of the slot that has the focus, or -1.
int Focused_Text_Field(int slot);
