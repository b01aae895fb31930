#include "screens/in_game_help.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/timing.h"
#include "game/game_state.h"
#include "game/hints.h"
#include "game/rule_sounds.h"
#include "gfx/fonts.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/hand.h"
#include "loop/loop_state.h"
#include "loop/piece_handling.h"
#include "screens/form_window.h"

HintBubbleState HintBubble;

namespace {
constexpr char kLineEnd = '\xA4';  // "¤" in Windows-1252
constexpr int kHintFont = 4;
constexpr int kCloseWidth = 62, kCloseHeight = 29;
constexpr int kCloseNormalX = 383, kCloseLitX = 445, kClosePressedX = 507, kCloseSourceY = 667;
constexpr int kCooldownFrames = 50;
constexpr int kPickHint = 3;
constexpr int kRightmostBubbleX = 475;  // further right a bubble is pushed back to 472
constexpr int kAnchorAboveTip = 145;    // a raised hint's bubble stands this far above its point

// A picture from the misc sheet drawn inside the bubble, and how far it
// pushes the text right and down.
struct BubblePicture {
  int Hint, SourceX, SourceY, Width, Height, PlaceX, PlaceY, ShiftX, ShiftY;
};
constexpr BubblePicture kBubblePictures[] = {
    {4, 171, 632, 120, 82, 12, 15, 118, 0},  {7, 292, 632, 91, 80, 12, 20, 92, 3},
    {25, 114, 665, 56, 72, 27, 21, 76, 3},   {26, 0, 665, 56, 72, 27, 21, 76, 3},
    {27, 57, 665, 56, 72, 27, 21, 78, 1},
};

// Hints placed at a fixed spot at frame 25 of the second.
struct FixedHint {
  int Hint, X, Y;
};
constexpr FixedHint kFrame25Hints[] = {{7, 450, 385}, {11, 275, 165}, {13, 255, 95}, {15, 215, 28}};

std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

void Draw_Close_Button(int source_x) {
  Blit(Stage.Picture(), HintBubble.CloseX, HintBubble.CloseY, MiscBitmap.Picture(), source_x, kCloseSourceY,
       kCloseWidth, kCloseHeight);
  Add_Dirty_Rect(HintBubble.CloseX, HintBubble.CloseY, kCloseWidth, kCloseHeight);
}

// Draws the lines of the text (each ends at "¤"); a last piece without its
// "¤" is drawn as a line of its own rather than dropped.
void Draw_Hint_Lines(std::string_view text, int x, int y, int t) {
  int n = 0;
  for (char c : text)
    if (c == kLineEnd) ++n;
  int line_y = y + t + 42 - 8 * n;
  while (!text.empty()) {
    std::size_t end = text.find(kLineEnd);
    Draw_Text(text.substr(0, end), x, line_y, Stage.Picture(), kHintFont);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    line_y += 22 - n;
  }
}

bool Takes_Part(const HintRecord& hint) {
  return (hint.Level == Game.Level || hint.Triggered) && hint.TimesLeft >= 1;
}

// Hint 4 counts seconds of carrying a turnable piece over the map; once it
// has shown it waits for the player's own rotations on the first two levels
// and is retired for good after that.
bool Rotate_Hint_Step(HintRecord& hint) {
  if (LoopRun.FrameInSecond != 1 || !Game.Carrying || Hand.CarriedShape == 1 || GameInput.MouseX >= 530)
    return false;
  Hints[kPickHint].TimesLeft = 0;
  if (--hint.TimesLeft > 0) return false;
  Show_InGameHelp(kRotateHint, GameInput.MouseX - 60, GameInput.MouseY - 150);
  if (Game.Level > 2) {
    hint.TimesLeft = 0;
    RotateHintDone = true;
  } else {
    hint.TimesLeft = -15;
  }
  return true;
}

// Whether hint h showed this frame.
bool Offer_Hint(int h) {
  HintRecord& hint = Hints[std::size_t(h)];
  if (!Takes_Part(hint)) return false;
  const int frame = LoopRun.FrameInSecond;
  auto show_at = [h](int x, int y) {
    Show_InGameHelp(h, x, y);
    return true;
  };
  switch (h) {
    case 0: return frame == 20 && show_at(120, 115);
    case 1: return Hints[0].TimesLeft == 0 && show_at(335, 230);
    case 2: return Hints[1].TimesLeft == 0 && show_at(270, 35);
    case 3:
      if (frame != 1 || Game.Carrying || Hints[2].TimesLeft != 0) return false;
      return --hint.TimesLeft == 0 && show_at(400, 80);
    case 4: return Rotate_Hint_Step(hint);
    case 14: return Hints[13].TimesLeft == 0 && show_at(440, 295);
    default: break;
  }
  for (const FixedHint& fixed : kFrame25Hints)
    if (fixed.Hint == h) return frame == 25 && show_at(fixed.X, fixed.Y);
  if (!hint.Triggered) return false;
  if (hint.Delay > 0) {
    --hint.Delay;
    return false;
  }
  Show_Hint_At_Anchor(h, hint.AnchorX, hint.AnchorY);
  return true;
}

// Draws the bubble of `hint` at (x, y) with its tail on the given side: a
// bubble above the screen's top is turned below its point (unless its
// Style keeps it), and one beyond an edge is pushed back.
void Show_Bubble(int hint, int x, int y, bool tail_right) {
  HintRecord& record = Hints[std::size_t(hint)];
  int offset = 0;
  int cell = tail_right ? kBubbleDownRight : kBubbleDownLeft;
  if (y < 0 && !record.Style) {
    y += 165;
    cell = tail_right ? kBubbleUpRight : kBubbleUpLeft;
    offset = 40;
  }
  if (y < 0) y = 5;
  if (x < 0) x = 5;
  if (x > kRightmostBubbleX) x = 472;

  cBitmap& background = Resources.HintBackground;
  if (background.Width() != kHintBubbleWidth || background.Height() != kHintBubbleHeight)
    background.CreateAtSize(kHintBubbleWidth, kHintBubbleHeight);
  Blit(background.Picture(), 0, 0, Stage.Picture(), x, y, kHintBubbleWidth, kHintBubbleHeight);
  if (Resources.HintBubbles.Valid_Cell(cell)) Resources.HintBubbles.TransparentDraw(Stage.Picture(), x, y, cell, false);

  int shift_x = 0, shift_y = 0;
  for (const BubblePicture& p : kBubblePictures) {
    if (p.Hint != hint) continue;
    Blit(Stage.Picture(), x + p.PlaceX, y + offset + p.PlaceY, MiscBitmap.Picture(), p.SourceX, p.SourceY, p.Width,
         p.Height);
    shift_x = p.ShiftX;
    shift_y = p.ShiftY;
  }

  HintBubble = {x, y, x + 243, y + (offset == 0 ? 1 : offset) + 68, false, cell};
  Draw_Close_Button(kCloseNormalX);

  std::string_view text = Trimmed(record.Text);
  int n = 0;
  for (char c : text)
    if (c == kLineEnd) ++n;
  Draw_Hint_Lines(text, x + shift_x + 14, y, offset + shift_y + (n == 5 ? 3 : 0));

  if (record.TimesLeft > 0) --record.TimesLeft;
  Add_Dirty_Rect(x, y, kHintBubbleWidth, kHintBubbleHeight);
  Flags.InGameHelpShown = true;
  record.Triggered = false;
  record.Shown = 200;
}
}  // namespace

void Show_InGameHelp(int hint, int x, int y) {
  if (hint < 0 || hint >= kHintCount) return;
  if (x == kDefaultHintX) x = 238;
  if (y == kDefaultHintX) y = 224;
  Show_Bubble(hint, x, y, Hints[std::size_t(hint)].Style);
}

void Show_Hint_At_Anchor(int hint, int x, int y) {
  if (hint < 0 || hint >= kHintCount) return;
  const bool style = Hints[std::size_t(hint)].Style;
  if (!style && x - kLeftTailX > kRightmostBubbleX)
    Show_Bubble(hint, x - kRightTailX, y - kAnchorAboveTip, true);
  else
    Show_Bubble(hint, x - kLeftTailX, y - kAnchorAboveTip, style);
}

void Select_Hint() {
  if (!Options.ShowHints || Flags.InGameHelpShown || Game.HintCooldown != 0) return;
  for (int h = 0; h <= kLastUsedHint; ++h)
    if (Offer_Hint(h)) return;
}

void Serve_Hint_Bubble() {
  if (!Flags.InGameHelpShown) return;
  const int mx = GameInput.MouseX, my = GameInput.MouseY;
  bool inside = mx >= HintBubble.CloseX && mx < HintBubble.CloseX + kCloseWidth && my >= HintBubble.CloseY &&
                my < HintBubble.CloseY + kCloseHeight;
  // While the bubble is up the loop ends only on deactivation, so a request
  // to close the window takes the bubble down first (without a sound).
  const bool quitting = Form && Form->Quit_Requested();
  if (quitting || (inside && GameInput.LeftClick)) {
    if (!quitting) {
      Draw_Close_Button(kClosePressedX);
      Request_Sound(kSoundButtonPress);
      // The window's events wait for the frame's end: a key pressed now is
      // read where every other input of the frame is (and recorded there).
      Wait(50, false);
    }
    Blit(Stage.Picture(), HintBubble.X, HintBubble.Y, Resources.HintBackground.Picture());
    Add_Dirty_Rect(HintBubble.X, HintBubble.Y, kHintBubbleWidth, kHintBubbleHeight);
    Flags.InGameHelpShown = false;
    HintBubble.CloseLit = false;
    if (Game.Level >= 2) Game.HintCooldown = kCooldownFrames;
    return;
  }
  if (inside != HintBubble.CloseLit) {
    HintBubble.CloseLit = inside;
    Draw_Close_Button(inside ? kCloseLitX : kCloseNormalX);
  }
}
