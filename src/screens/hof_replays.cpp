/*
 * Keeps one RowOffer per mode and place in file-wide state. Note_Hof_Replay_Row fills it as the
 * list draws each row, and Forget_Hof_Replay_Rows empties it whenever the list is cleared or drawn
 * again. Mouse handling maps a point to a row through Hof_Row_At and then consults the offers.
 * Hover relights one mark at a time, press remembers the row, and release on that same row stores
 * its offer as the click. The screen's action reads that click through
 * Take_Clicked_Hof_Replay_Row. The mark sheet is loaded on first use; its cell 1 is the plain mark
 * and cell 2 the lit one.
 */
#include "screens/hof_replays.h"

#include <array>

#include "dialogs/dialog_host.h"
#include "gfx/pictures.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "core/program_folder.h"
#include "persist/hall_of_fame.h"
#include "screens/form_window.h"

HofReplayLookup Hof_Replays;

namespace {
constexpr int kFirstRowY = 164, kRowHeight = 19;
constexpr int kRowTop = 3;  // the glyphs' ink starts this far below a row's y
// The columns each table takes, from the rank to the end of the score.
constexpr int kTableLeft[kHallOfFameModes] = {90, 432}, kTableRight[kHallOfFameModes] = {370, 709};
constexpr int kMarkGap = 5, kMarkDrop = 7, kMarkSize = 14;

struct RowOffer {
  bool offered = false;
  // The mark's top left is kMarkGap right of the name's end and kMarkDrop below the row's y.
  int x = 0, y = 0;  // the mark
  HofReplayRow row;
};

struct ReplayRowsState {
  std::array<std::array<RowOffer, kHallOfFamePlaces>, kHallOfFameModes> rows;
  cSpriteBitmaps marks;
  // Minus one means no row; Offer turns it into nullptr.
  int lit_mode = -1, lit_row = -1;
  int held_mode = -1, held_row = -1;
  std::optional<HofReplayRow> clicked;
};
ReplayRowsState Rows;

cSpriteBitmaps& Marks() {
  // Loaded only while the sheet is empty; every draw checks Valid_Cell before using a cell.
  if (Rows.marks.Empty()) Rows.marks.CreateFromFile(Program_Path("images/replaymk.bmp"), 2, 1, "", kMagenta);
  return Rows.marks;
}

RowOffer* Offer(int mode, int row) {
  if (mode < 0 || mode >= kHallOfFameModes || row < 0 || row >= kHallOfFamePlaces) return nullptr;
  RowOffer& offer = Rows.rows[std::size_t(mode)][std::size_t(row)];
  // A row that offers no replay reads as absent, so hover and press ignore it.
  return offer.offered ? &offer : nullptr;
}

// The mark on the Stage and the window, lit or plain. The list's background
// goes under it first, since the lit mark is larger than the plain one.
void Draw_Mark(const RowOffer& offer, bool lit) {
  Surface& stage = Stage.Picture();
  const Surface& clean = Resources.HofListBackground.Picture();
  constexpr int kListX = 90, kListY = 169;
  // The background picture starts at the list's corner (90,169) on the Stage, so a mark at
  // (300,190) takes its background from (210,21).
  Blit(stage, offer.x, offer.y, clean, offer.x - kListX, offer.y - kListY, kMarkSize, kMarkSize);
  if (Marks().Valid_Cell(lit ? 2 : 1)) Marks().TransparentDraw(stage, offer.x, offer.y, lit ? 2 : 1, false);
  if (Form) Blit(Form->Window(), offer.x, offer.y, stage, offer.x, offer.y, kMarkSize, kMarkSize);
}

void Light(int mode, int row) {
  // Relighting the row already lit is skipped, so moving within a row does not redraw its mark.
  if (mode == Rows.lit_mode && row == Rows.lit_row) return;
  // The previous mark goes back to plain first. A mode and row of -1 then leave nothing lit.
  if (const RowOffer* before = Offer(Rows.lit_mode, Rows.lit_row)) Draw_Mark(*before, false);
  Rows.lit_mode = mode, Rows.lit_row = row;
  if (const RowOffer* now = Offer(mode, row)) Draw_Mark(*now, true);
}
}  // namespace

void Forget_Hof_Replay_Rows() {
  // This also drops a click that has not been taken yet.
  for (auto& table : Rows.rows) table.fill(RowOffer{});
  Rows.lit_mode = Rows.lit_row = Rows.held_mode = Rows.held_row = -1;
  Rows.clicked.reset();
}

void Note_Hof_Replay_Row(int mode, int row, int name_end, int y, const std::optional<KeptReplay>& replay,
                         const std::string& player) {
  Note_Hof_Replay_Row(mode, row, name_end, y,
                      replay ? std::optional<HofReplayRow>(HofReplayRow{*replay, player}) : std::nullopt);
}

void Note_Hof_Replay_Row(int mode, int row, int name_end, int y, const std::optional<HofReplayRow>& offered) {
  if (mode < 0 || mode >= kHallOfFameModes || row < 0 || row >= kHallOfFamePlaces) return;
  RowOffer& offer = Rows.rows[std::size_t(mode)][std::size_t(row)];
  // Cleared first, so a row redrawn without a replay stops offering one.
  offer = RowOffer{};
  if (!offered) return;
  offer.offered = true;
  offer.x = name_end + kMarkGap;
  offer.y = y + kMarkDrop;
  offer.row = *offered;
  // Drawn on the Stage only; the list copies each finished row to the window.
  if (Marks().Valid_Cell(1)) Marks().TransparentDraw(Stage.Picture(), offer.x, offer.y, 1, false);
}

bool Hof_Row_At(int x, int y, int& mode, int& row) {
  // For example, y=200 gives (200-164-3)/19 = 1, the second place. The check on y below is needed
  // because the division rounds toward zero, so y from 149 to 166 would also give 0.
  const int r = (y - kFirstRowY - kRowTop) / kRowHeight;
  if (y < kFirstRowY + kRowTop || r >= kHallOfFamePlaces) return false;
  // A point in the gap between the two tables (x from 371 to 431) belongs to no table.
  for (int m = 0; m < kHallOfFameModes; ++m)
    if (x >= kTableLeft[m] && x <= kTableRight[m]) {
      mode = m, row = r;
      return true;
    }
  return false;
}

void Hover_Hof_Replay_Rows(int x, int y) {
  int mode = -1, row = -1;
  // A point over a row without an offer counts as none, which unlights the previous mark.
  if (!Hof_Row_At(x, y, mode, row) || !Offer(mode, row)) mode = row = -1;
  Light(mode, row);
}

bool Press_Hof_Replay_Row(int x, int y) {
  int mode = -1, row = -1;
  if (!Hof_Row_At(x, y, mode, row) || !Offer(mode, row)) return false;
  Rows.held_mode = mode, Rows.held_row = row;
  Dialog_Sound(kSoundButtonPress);
  return true;
}

void Release_Hof_Replay_Row(int x, int y) {
  int mode = -1, row = -1;
  // The click counts only when the release falls on the held mode and row and that row still
  // offers a replay. The hold is cleared either way, so a release elsewhere cancels it.
  const bool same = Hof_Row_At(x, y, mode, row) && mode == Rows.held_mode && row == Rows.held_row;
  if (const RowOffer* offer = same ? Offer(mode, row) : nullptr) Rows.clicked = offer->row;
  Rows.held_mode = Rows.held_row = -1;
}

bool Hof_Replay_Row_Clicked() { return Rows.clicked.has_value(); }

std::optional<HofReplayRow> Take_Clicked_Hof_Replay_Row() {
  // Moved out and reset, so each click is handed over once.
  std::optional<HofReplayRow> clicked = std::move(Rows.clicked);
  Rows.clicked.reset();
  return clicked;
}
