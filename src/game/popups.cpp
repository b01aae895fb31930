#include "game/popups.h"

#include <algorithm>
#include <initializer_list>

#include "common/conventions.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/rank_bonuses.h"
#include "game/single_random.h"
#include "gfx/drawing_switch.h"
#include "gfx/fonts.h"

std::array<cSpriteBitmaps, kPopupSlots + 1> PopupSheets;
std::array<cSprite, kPopupSlots + 1> PopupSprites;
std::array<std::string, kPopupSlots + 1> PopupTexts;

namespace {
constexpr int kPointsFont = 3;     // points won, and the knight texts
constexpr int kLossFont = 0;       // points lost: ":" is the minus sign, ";" a small "p"
constexpr int kCauldronFont = 8;
constexpr int kTextHeight = 23;
constexpr int kCastleWidth = 56;

struct TextLine {
  std::string text;
  int x, y, font;
};

bool Valid_Slot(int slot) { return slot >= 1 && slot <= kPopupSlots; }

int First_Free_Slot() {
  for (int s = 1; s <= kPopupSlots; ++s)
    if (!ScorePopups[s].Active) return s;
  return 0;
}

// The first free slot, or a random one taken over when all are in use.
int Any_Slot() {
  int s = First_Free_Slot();
  return s ? s : int(Int(Rnd_Single() * float(kPopupSlots))) + 1;
}

// A fresh record for a pop-up of the cell at the given size and place.
ScorePopup& Reset_Slot(int slot, int cell, int width, int height, int left, int top) {
  ScorePopup& p = ScorePopups[slot];
  p = ScorePopup{};
  p.Active = true;
  p.Cell = cell;
  p.Width = width;
  p.Height = height;
  p.Left = left;
  p.Top = top;
  return p;
}

// The picture of the slot: its size filled with the transparent magenta and
// the text drawn on it; the slot's sheet and sprite are made from it.
void Build_Picture(int slot, std::initializer_list<TextLine> lines) {
  std::string joined;
  for (const TextLine& line : lines) joined += (joined.empty() ? "" : "|") + line.text;
  PopupTexts[std::size_t(slot)] = joined;
  if (!Drawing.on) {
    PopupSheets[std::size_t(slot)] = {};
    return;
  }
  const ScorePopup& p = ScorePopups[slot];
  Surface picture(p.Width > 0 ? p.Width : 1, p.Height > 0 ? p.Height : 1, kMagenta);
  for (const TextLine& line : lines) Draw_Text(line.text, line.x, line.y, picture, line.font);
  PopupSheets[std::size_t(slot)].CreateFromBitmap(picture, 1, 1, kMagenta);
  PopupSprites[std::size_t(slot)].SpriteData(&PopupSheets[std::size_t(slot)]);
  PopupSprites[std::size_t(slot)].Create();
}

// Points won read "1,234p" in the points font; points lost read ":1<234;"
// (minus, digits, "p") in the number font.
TextLine Points_Text(std::int32_t points) {
  if (points >= 0) return {(points >= 1000 ? Format(points, "#\\,###") : std::to_string(points)) + "p", 2, -6, kPointsFont};
  std::int64_t lost = -std::int64_t(points);
  return {":" + (lost > 1000 ? Format(lost, "#\\<###") : std::to_string(lost)) + ";", 2, 0, kLossFont};
}

std::int32_t Bridge_Hold(std::int32_t points) {
  if (points > 1000) return 50;
  if (points > 400) return 40;
  if (points > 50 || points < 0) return 30;
  return 15;
}

// Without a font file every glyph is 0 wide and a text would measure less
// than nothing; it measures 0 then.
int Width_Of(const std::string& text, int font) { return std::max(0, Text_Width(text, font)); }

const char* Rank_Name(int rank) { return rank == 1 ? "Baron" : rank == 2 ? "Lord" : "Knight"; }
}  // namespace

int Collecting_Popup(int cell) {
  for (int s = 1; s <= kPopupSlots; ++s) {
    const ScorePopup& p = ScorePopups[s];
    // A pop-up that waits out its delay is hidden at step 0 as well, but it
    // collects nothing: its delay is still running.
    if (p.Active && p.Cell == cell && p.Step == 0 && p.Delay == 0) return s;
  }
  return 0;
}

int Open_Collecting_Popup(int cell, std::int32_t points, bool item) {
  int slot = Any_Slot();
  ScorePopup& p = Reset_Slot(slot, cell, 0, kTextHeight, 0, 0);
  p.Points = points;
  p.ItemFlag = item;
  p.Hold = 15;
  PopupTexts[std::size_t(slot)].clear();
  return slot;
}

void Release_Bridge_Popup(int slot, std::int32_t figure_kind) {
  if (!Valid_Slot(slot)) return;
  ScorePopup& p = ScorePopups[slot];
  if (p.Points >= 0) {
    int rank = Rank_Of_Kind(figure_kind);
    if (rank == 1) {
      Game.PendingPoints += p.Points;
      p.Points *= 2;
    } else if (rank == 2) {
      Game.PendingPoints += 3 * p.Points;
      p.Points *= 4;
    }
  }
  TextLine line = Points_Text(p.Points);
  int text_width = Width_Of(line.text, line.font);
  const BoardCell& cell = Board[Is_Cell(p.Cell) ? p.Cell : 0];
  p.Width = text_width + 4;
  p.Height = kTextHeight;
  p.Hold = Bridge_Hold(p.Points);
  p.Left = std::int32_t(Int(cell.X + 19 - text_width / 2.0));
  p.Top = cell.Y + 9;
  Build_Picture(slot, {line});
  p.Step = 1;
}

void Add_Castle_Points(int cell, std::int32_t points, CastlePopup kind) {
  int slot = 0;
  for (int s = 1; s <= kPopupSlots && !slot; ++s)
    if (ScorePopups[s].Active && ScorePopups[s].Cell == cell && ScorePopups[s].Step == kPopupStartsNextFrame) slot = s;
  const BoardCell& c = Board[Is_Cell(cell) ? cell : 0];
  if (!slot) {
    slot = Any_Slot();
    Reset_Slot(slot, cell, kCastleWidth, kTextHeight, c.X - 9, c.Y + 9).Step = kPopupStartsNextFrame;
  }
  ScorePopup& p = ScorePopups[slot];
  p.Points += points;
  bool big = kind == CastlePopup::ChainBonus ? p.Points > 199 : p.Points >= 400;
  p.Hold = big ? 50 : 40;
  std::string text = std::to_string(p.Points) + "p";
  Build_Picture(slot, {{text, int(Int((kCastleWidth - Width_Of(text, kPointsFont)) / 2.0)), -6, kPointsFont}});
}

void Open_Split_Popup(int cell) {
  const BoardCell& c = Board[Is_Cell(cell) ? cell : 0];
  // Over a castle the knights reached in this chain the pop-up is lifted
  // clear of the bonus shown there, and higher still (and later) when the
  // cell above has a pop-up of its own.
  int top = c.Y - 2, delay = 10;
  if (c.Settled) {
    bool above = false;
    for (int s = 1; s <= kPopupSlots; ++s)
      if (ScorePopups[s].Active && ScorePopups[s].Cell == cell - 1) above = true;
    top = above ? c.Y - 67 : c.Y - 53;
    if (above) delay = 30;
  }
  int slot = Any_Slot();
  ScorePopup& p = Reset_Slot(slot, cell, 73, 46, c.X - 18, top);
  p.Delay = delay;
  p.Hold = 50;
  p.Step = kPopupStartsNextFrame;
  Build_Picture(slot, {{"Knight", 0, -6, kPointsFont}, {"Split", 10, 16, kPointsFont}});
}

void Open_Promotion_Popup(int cell, int lower_rank, int higher_rank) {
  const BoardCell& c = Board[Is_Cell(cell) ? cell : 0];
  int slot = Any_Slot();
  ScorePopup& p = Reset_Slot(slot, cell, 98, 46, c.X - 30, c.Y - 2);
  p.Hold = 60;
  p.Step = 1;
  bool from_baron = lower_rank == 1;
  bool to_lord = higher_rank == 2;
  Build_Picture(slot, {{Rank_Name(lower_rank), from_baron ? 14 : 12, -6, kPointsFont},
                       {std::string("to ") + Rank_Name(to_lord ? 2 : 1), to_lord ? 9 : 0, 19, kPointsFont}});
}

int Open_Cauldron_Popup(std::int32_t points) {
  int slot = Any_Slot();
  std::string text = ":" + std::to_string(points) + ";";
  int width = Width_Of(text, kCauldronFont) + 4;
  ScorePopup& p = Reset_Slot(slot, 0, width, kTextHeight, int(Int(514 - width / 2.0)), 525);
  p.Points = points;
  p.Delay = 2;
  p.Hold = 30;
  p.Step = 1;
  Build_Picture(slot, {{text, 2, 0, kCauldronFont}});
  return slot;
}

void Start_Due_Popups() {
  for (int s = 1; s <= kPopupSlots; ++s) {
    ScorePopup& p = ScorePopups[s];
    if (!p.Active) continue;
    if (p.Step == kPopupStartsNextFrame) p.Step = 1;
    if (p.Delay >= 1) {
      --p.Delay;
      p.Step = p.Delay == 0 ? 1 : 0;
    }
  }
}
