/*
 * These tests exercise the text fields inside dialog slot 1. Add_Text_Field reserves a record and
 * paints its background, and Draw_Text_Field adds or strips a trailing caret "|" depending on
 * focus. Type_Character, Erase_Character and Paste_Text edit only the focused field and play the
 * typing sound only when the text changes. Focus moves through presses, Tab and Enter, and
 * hovering swaps the pointer. Esc and Enter results are derived from which form buttons are
 * visible.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/dialog_build.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_keys.h"
#include "dialogs/text_fields.h"
#include "gfx/fonts.h"
#include "support/dialog_fixture.h"

namespace {
// Only unaccented letters are allowed, so '&', control characters and spaces are refused.
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

class TextFields : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Every font-4 glyph 5 wide: each advances the text by 4 pixels.
    Fonts.FontWidths[4].fill(5);
    int x = 0, y = 0;
    // Screen positions of fields are offsets from this origin, so a field at (116, 120) appears on
    // screen at (326, 270).
    Build_Dialog(1, 380, 260, true, x, y);  // at (210, 150)
  }
  TextFieldRecord& Field(int i) { return Dialogs.TextFields[1][std::size_t(i)]; }
  // A focused field of the slot holding `text`.
  int Focused(const std::string& text, int max_length, const std::string& allowed = kLetters) {
    int i = Add_Text_Field(1, 1, 116, 120, allowed, max_length);
    Field(i).focused = true;
    // The copy is passed because Draw_Text_Field rewrites its string argument by adding or
    // removing the caret.
    std::string t = text;
    Draw_Text_Field(1, i, t, false);
    return i;
  }

};

TEST_F(TextFields, AddingTakesTheFirstFreeFieldAndDrawsItsBackground) {
  int i = Add_Text_Field(1, 1, 116, 120, kLetters, 40);
  EXPECT_EQ(i, 0);
  EXPECT_EQ((std::array<int, 6>{Field(0).relX, Field(0).relY, Field(0).screenX, Field(0).screenY, Field(0).width,
                                Field(0).height}),
            (std::array<int, 6>{116, 120, 326, 270, 151, 32}));
  EXPECT_TRUE(Field(0).inUse);
  EXPECT_FALSE(Field(0).focused);
  // The pixel at the field's far corner comes from a sheet point 150 across and 31 down from its
  // top-left source, which matches width 151 and height 32.
  EXPECT_EQ(Source_Of(Dialog(1).At(116, 120)), (Source{false, 268, 445}));
  EXPECT_EQ(Source_Of(Dialog(1).At(116 + 150, 120 + 31)), (Source{false, 418, 476}));

  struct Size {
    int size, width;
    Source corner;
  };
  // Size 0 gives a 52-pixel field and size 2 a 354-pixel field. Each one takes the next free
  // record, so they get indices 1 and 2.
  for (Size s : {Size{0, 52, {false, 0, 77}}, Size{2, 354, {false, 219, 489}}}) {
    int k = Add_Text_Field(1, s.size, 10, 60, "*", 5);
    EXPECT_EQ(Field(k).width, s.width);
    EXPECT_EQ(Source_Of(Dialog(1).At(10, 60)), s.corner);
  }
  EXPECT_EQ(Field(3).width, 0) << "unused before";
  // This call takes record 3. An unknown size paints nothing and leaves width at 0, but screenX is
  // still 210 + 30.
  int other = Add_Text_Field(1, 7, 30, 40, "*", 5);  // an unknown size places the field only
  EXPECT_EQ(Field(other).width, 0);
  EXPECT_EQ(Field(other).screenX, 240);
  Add_Text_Field(1, 1, 0, 0, "*", 5);
  Add_Text_Field(1, 1, 0, 0, "*", 5);
  // Records 0 to 5 are now filled, so a seventh request returns -1.
  EXPECT_EQ(Add_Text_Field(1, 1, 0, 0, "*", 5), -1) << "six fields at most";
}

TEST_F(TextFields, TheCaretFollowsTheFocus) {
  int i = Add_Text_Field(1, 1, 116, 120, kLetters, 40);
  struct Case {
    bool focused;
    std::string in, out;
  };
  // A focused field gains exactly one caret, and an empty one becomes just "|". An unfocused field
  // loses its caret.
  const Case cases[] = {{true, "Ann", "Ann|"}, {true, "Ann|", "Ann|"}, {true, "", "|"},
                        {false, "Ann|", "Ann"}, {false, "Ann", "Ann"}, {false, "|", ""}};
  for (const Case& c : cases) {
    Field(i).focused = c.focused;
    std::string text = c.in;
    Draw_Text_Field(1, i, text, false);
    EXPECT_EQ(text, c.out) << c.in;
    EXPECT_EQ(Field(i).text, c.out) << c.in;
  }
}

TEST_F(TextFields, DrawingToTheScreenCopiesTheFieldToStageAndWindow) {
  int i = Add_Text_Field(1, 1, 116, 120, kLetters, 40);
  std::string text = "x";
  Draw_Text_Field(1, i, text, true);
  EXPECT_EQ(Source_Of(Stage.Picture().At(326, 270)), (Source{false, 268, 445}));
  EXPECT_EQ(Source_Of(window_.At(326 + 150, 270 + 31)), (Source{false, 418, 476}));
  EXPECT_EQ(window_.At(325, 270), kBlack);
}

TEST_F(TextFields, TypingTakesOnlyAllowedCharactersUpToTheLengthAndWidth) {
  struct Case {
    const char* name;
    std::string text;
    int max_length;
    unsigned char typed;
    std::string after;
  };
  const Case cases[] = {
      {"an allowed letter", "Ann|", 40, 'e', "Anne|"},
      {"not in the allowed set", "Ann|", 40, '&', "Ann|"},
      {"a control character", "Ann|", 40, 7, "Ann|"},
      {"the field is full", "ABCD|", 4, 'e', "ABCD|"},
      // 34 letters and the caret are 140 pixels: the 35th would reach 137 = 151 - 14.
      {"the text would be too wide", std::string(33, 'a') + "|", 40, 'b', std::string(33, 'a') + "|"},
      {"the last letter that fits", std::string(32, 'a') + "|", 40, 'b', std::string(32, 'a') + "b|"},
  };
  // The slot's fields and the recorded sounds are reset for each case, so Focused always gets
  // record 0 and each case sees only its own sound.
  for (const Case& c : cases) {
    Dialogs.TextFields[1] = {};
    Sounds().clear();
    int i = Focused(c.text, c.max_length);
    bool changed = Type_Character(1, c.typed);
    EXPECT_EQ(Field(i).text, c.after) << c.name;
    // The return value is true exactly when the text changed, and kSoundTyping plays only in that
    // case.
    EXPECT_EQ(changed, c.after != c.text) << c.name;
    EXPECT_EQ(Sounds(), changed ? std::vector<int>{kSoundTyping} : std::vector<int>{}) << c.name;
  }
}

TEST_F(TextFields, AFullFortyCharacterFieldRefusesTyping) {
  // At width 354 the field has room for 40 glyphs, so the refusal comes from max_length alone.
  int i = Add_Text_Field(1, 2, 10, 100, "*", 40);  // the large field is wide enough for 40
  Field(i).focused = true;
  std::string text = std::string(40, 'a');
  Draw_Text_Field(1, i, text, false);
  EXPECT_FALSE(Type_Character(1, 'a'));
  EXPECT_EQ(Field(i).text, std::string(40, 'a') + "|");
  Dialogs.TextFields[1] = {};
  i = Focused(std::string(3, 'a'), 40, "*");
  EXPECT_TRUE(Type_Character(1, '&')) << "\"*\" admits any character";
}

TEST_F(TextFields, TypingGoesToTheFocusedFieldOnly) {
  int first = Add_Text_Field(1, 1, 10, 60, kLetters, 40);
  int second = Focused("", 40);
  EXPECT_TRUE(Type_Character(1, 'Z'));
  EXPECT_EQ(Field(first).text, "");
  EXPECT_EQ(Field(second).text, "Z|");
  // Typing also redraws the field on the window, so its corner matches the Stage at (326, 270).
  EXPECT_EQ(window_.At(Field(second).screenX, Field(second).screenY), Stage.Picture().At(326, 270));
  Field(second).focused = false;
  EXPECT_FALSE(Type_Character(1, 'Z'));
}

TEST_F(TextFields, BackspaceErasesTheCharacterBeforeTheCaret) {
  int i = Focused("Ann", 40);
  EXPECT_TRUE(Erase_Character(1));
  EXPECT_EQ(Field(i).text, "An|");
  EXPECT_EQ(Sounds(), std::vector<int>{kSoundTyping});
  Dialogs.TextFields[1] = {};
  i = Focused("", 40);
  // Erasing when only the caret is left returns false and leaves "|" in place.
  EXPECT_FALSE(Erase_Character(1)) << "only the caret is left";
  EXPECT_EQ(Field(i).text, "|");
}

TEST_F(TextFields, PastingTakesTheLeadingRunOfAllowedCharactersWholeOrNotAtAll) {
  struct Case {
    const char* name;
    std::string before, clipboard, allowed;
    int max_length;
    std::string after;
  };
  // The clipboard is trimmed first, then its leading run of allowed characters is taken. That run
  // is refused whole if it would pass max_length or the field's width: "Jo" plus "abc" makes 5,
  // which is over 4, so nothing is added.
  const Case cases[] = {
      {"stops at the first other character", "", "ab&cd", kLetters, 40, "ab|"},
      {"trimmed first", "Jo", "  \tanne \r\n", kLetters, 40, "Joanne|"},
      {"nothing allowed at the start", "Jo", "&ab", kLetters, 40, "Jo|"},
      {"too long for the field", "Jo", "abc", kLetters, 4, "Jo|"},
      {"exactly the maximum length", "Jo", "ab", kLetters, 4, "Joab|"},
      {"too wide for the field", "", std::string(34, 'a'), kLetters, 40, "|"},
      {"\"*\" is an ordinary character here", "", "ab", "*", 40, "|"},
      {"empty clipboard", "Jo", "", kLetters, 40, "Jo|"},
  };
  for (const Case& c : cases) {
    Dialogs.TextFields[1] = {};
    Sounds().clear();
    int i = Focused(c.before, c.max_length, c.allowed);
    bool changed = Paste_Text(1, c.clipboard);
    EXPECT_EQ(Field(i).text, c.after) << c.name;
    // A paste reports a change exactly when the typing sound played and the text differs from the
    // old text with its caret.
    EXPECT_EQ(changed, !Sounds().empty()) << c.name;
    EXPECT_EQ(changed, c.after != c.before + "|") << c.name;
  }
}

TEST_F(TextFields, APressFocusesOneFieldAndAPressOutsideTakesTheFocusAway) {
  int a = Add_Text_Field(1, 1, 10, 60, kLetters, 40);   // screen (220, 210)
  int b = Add_Text_Field(1, 1, 10, 120, kLetters, 40);  // screen (220, 270)
  // Hit-testing includes the edge one past the width and height: 220 + 151 and 270 + 32 still
  // select b.
  Focus_Text_Field_At(1, 220 + 151, 270 + 32);  // the far corner of b counts
  EXPECT_FALSE(Field(a).focused);
  EXPECT_TRUE(Field(b).focused);
  EXPECT_EQ(Field(b).text, "|");
  // Focusing a takes the focus and the caret away from b.
  Focus_Text_Field_At(1, 225, 215);
  EXPECT_TRUE(Field(a).focused);
  EXPECT_FALSE(Field(b).focused);
  EXPECT_EQ(Field(b).text, "");
  // A press outside every field clears the focus, so Focused_Text_Field returns -1.
  Focus_Text_Field_At(1, 700, 500);
  EXPECT_EQ(Focused_Text_Field(1), -1);
  EXPECT_EQ(Field(a).text, "");
}

TEST_F(TextFields, ThePointerOverAFieldIsTheTextPointer) {
  // The vector is static so that the lambdas below, which capture nothing, can still record into
  // it.
  static std::vector<char> pointers;
  pointers.clear();
  Dialog_Host.Text_Pointer = [] { pointers.push_back('I'); };
  Dialog_Host.Arrow_Pointer = [] { pointers.push_back('A'); };
  int i = Add_Text_Field(1, 1, 10, 60, kLetters, 40);  // screen (220, 210)
  Hover_Text_Fields_At(1, 300, 220);
  EXPECT_TRUE(Field(i).hover);
  // The pointer hooks are called only when the hover state changes, so staying over the field adds
  // no entry.
  Hover_Text_Fields_At(1, 310, 225);  // still over it: no change
  // Row 243 is past the field's last hit row, 210 + 32 = 242, so the hover ends here.
  Hover_Text_Fields_At(1, 300, 243);
  EXPECT_FALSE(Field(i).hover);
  EXPECT_EQ(pointers, (std::vector<char>{'I', 'A'}));
}

TEST_F(TextFields, TabWrapsAndEnterOnTheLastFieldConfirms) {
  int a = Add_Text_Field(1, 1, 10, 60, kLetters, 40);
  int b = Add_Text_Field(1, 1, 10, 120, kLetters, 40);
  Field(a).focused = true;
  // Tab returns false and moves the focus to the next field.
  EXPECT_FALSE(Next_Text_Field(1, false));
  EXPECT_EQ(Focused_Text_Field(1), b);
  EXPECT_FALSE(Next_Text_Field(1, false));
  EXPECT_EQ(Focused_Text_Field(1), a) << "Tab wraps to the first field";
  EXPECT_FALSE(Next_Text_Field(1, true));
  EXPECT_EQ(Focused_Text_Field(1), b) << "Enter moves on like Tab";
  // Enter on the last field returns true, clears the focus and strips b's caret.
  EXPECT_TRUE(Next_Text_Field(1, true)) << "Enter on the last field confirms";
  EXPECT_EQ(Focused_Text_Field(1), -1);
  EXPECT_EQ(Field(b).text, "");
  EXPECT_FALSE(Next_Text_Field(1, false)) << "nothing focused, nothing moves";
}

TEST_F(TextFields, EscAndEnterFollowTheVisibleButtons) {
  struct Case {
    std::vector<int> visible;
    int escape, enter;
  };
  const Case cases[] = {
      {{1}, 1, 2},            // a dialog whose only button is OK
      {{13}, 8192, 1},        // close alone
      {{3, 0}, 1, 0},         // leave game?
      {{9, 8}, 256, 0},       // yes / no
      {{14, 13, 12}, 8192, 0},
      {{5, 6, 15, 0}, 1, 64}, // select player
      {{1, 0}, 1, 2},
      {{7}, 1, 1},            // a single button of any kind
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    // The buttons are reset from a default DialogsState before the case's buttons are marked
    // visible, so earlier cases leave nothing behind.
    Dialogs.FormButtons[1] = DialogsState().FormButtons[1];
    for (int b : c.visible) Dialogs.FormButtons[1][std::size_t(b)].visible = true;
    EXPECT_EQ(Escape_Result(1), c.escape) << c.visible.size();
    EXPECT_EQ(Enter_Result(1), c.enter) << c.visible.size();
    // Enter_Confirms is true exactly when Enter_Result is nonzero.
    EXPECT_EQ(Enter_Confirms(1), c.enter != 0);
  }
}
}  // namespace
