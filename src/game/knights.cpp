#include "game/knights.h"

#include <algorithm>

#include "common/conventions.h"
#include "game/board.h"
#include "game/bonus_items.h"
#include "game/bridges.h"
#include "game/game_state.h"
#include "game/hint_requests.h"
#include "game/popups.h"
#include "game/rank_bonuses.h"
#include "game/rule_sounds.h"
#include "game/run_tables.h"
#include "game/sparkle_starts.h"
#include "game/tick_state.h"

namespace {
constexpr int kCollapseHint = 9, kScoringHint = 5, kRankHint = 29;
constexpr std::int32_t kLeaveAlone = -1000;

int Rounded(float x) { return int(Round(double(x))); }

// The cell whose picture stands exactly at (x, y), or 0.
int Cell_At(float x, float y) {
  for (int k = 1; k <= kCellCount; ++k)
    if (float(Board[k].X) == x && float(Board[k].Y) == y) return k;
  return 0;
}

// The first step of a knight: it leaves its castle. True when it did.
bool Depart(const KnightMove& m) {
  int k = Cell_At(m.PosX, m.PosY);
  if (!k) return false;
  BoardCell& castle = Board[k];
  int rank = Rank_Of_Kind(m.Kind);
  if (castle.DepartureCount == 1) Open_Split_Popup(k);
  ++castle.DepartureCount;
  // A lone knight at the meeting point of two bridges becomes two knights.
  if (castle.DepartureCount > 1 && !Is_Knight_Group(castle.Content) && rank >= 0) {
    ++Game.KnightsByRank[std::size_t(rank)];
    Tick.KnightsPanelChanged = true;
  }
  if (castle.Settled) {
    std::int32_t bonus = Chain_Bonus(rank);
    Add_Castle_Points(k, bonus, CastlePopup::ChainBonus);
    Game.PendingPoints += bonus;
  }
  if (Is_Knight_Group(castle.Content)) {
    --castle.Knights;
    if (castle.Knights == 0) {
      castle.Content = kBrownCastle;
      castle.Emptied = true;
    }
  }
  castle.Dirty = true;
  return true;
}

// The figure's centre is over the crystal of each collecting pop-up it
// passes: the pop-up starts to show and the crystal goes at once.
void Pass_Crystals(const KnightMove& m) {
  float cx = m.PosX + 20, cy = m.PosY + 17;
  bool knight = m.Kind != kCollapseMove;
  for (int s = 1; s <= kPopupSlots; ++s) {
    ScorePopup& p = ScorePopups[s];
    if (!p.Active || p.Step != 0 || p.Delay != 0 || !Is_Cell(p.Cell)) continue;
    BoardCell& crystal = Board[p.Cell];
    if (cx < float(crystal.X + 11) || cx > float(crystal.X + 29) || cy < float(crystal.Y + 10) ||
        cy > float(crystal.Y + 24))
      continue;
    crystal.Fresh = false;
    crystal.Flashing = false;
    crystal.FadeTimer = kLeaveAlone;
    crystal.Dirty = true;
    if (crystal.Item != 0) {
      if (knight) Take_Item(p.Cell);
      else if (!p.ItemFlag) Destroy_Item(p.Cell);
    }
    Release_Bridge_Popup(s, m.Kind);
    Raise_Hint(kScoringHint, 9, Rounded(cx + 9 * m.DX), Rounded(m.PosY + 9 * m.DY));
  }
}

// Reached or passed the target along each moving axis.
bool Has_Arrived(const KnightMove& m) {
  bool x = m.DX > 0 ? m.PosX >= float(m.TargetX) : m.DX < 0 ? m.PosX <= float(m.TargetX) : true;
  bool y = m.DY > 0 ? m.PosY >= float(m.TargetY) : m.DY < 0 ? m.PosY <= float(m.TargetY) : true;
  return x && y;
}

// Knights of two ranks meet on castle t: the lower rank is raised.
void Promote(int t, int castle_rank, int rank) {
  BoardCell& castle = Board[t];
  Open_Promotion_Popup(t, std::min(castle_rank, rank), std::max(castle_rank, rank));
  auto& by_rank = Game.KnightsByRank;
  if (castle_rank < rank) {
    by_rank[std::size_t(castle_rank)] -= castle.Knights;
    by_rank[std::size_t(rank)] += castle.Knights;
    castle.Content = kKnightCastle + rank;
  } else {
    --by_rank[std::size_t(rank)];
    ++by_rank[std::size_t(castle_rank)];
  }
  Tick.KnightsPanelChanged = true;
  // The bubble points into the castle itself, not above it.
  Raise_Hint_At_Cell(kRankHint, 40, t);
}

void Save_Knight(int t, int rank) {
  --Game.KnightsByRank[std::size_t(rank)];
  ++Game.KnightsSaved[std::size_t(rank)];
  Tick.KnightsPanelChanged = true;
  // The bonus was paid when the bridge was found; the pop-up only shows it.
  Add_Castle_Points(t, Rank_Bonus(rank), CastlePopup::WhiteCastle);
  Request_Lone_Sound(kSoundKnightSaved, 80);
  White_Castle_Burst(t, rank);
}

// The knight of move m reaches its target. True when it took an empty castle.
bool Arrive(const KnightMove& m) {
  int t = Cell_At(float(m.TargetX), float(m.TargetY));
  int rank = Rank_Of_Kind(m.Kind);
  if (!t || rank < 0) return false;
  BoardCell& castle = Board[t];
  if (castle.Content == kBrownCastle) {
    castle.Content = kKnightCastle + rank;
    ++castle.Knights;
    castle.Arrived = true;
    castle.Dirty = true;
    return true;
  }
  if (Is_Knight_Group(castle.Content)) {
    int castle_rank = castle.Content - kKnightCastle;
    if (castle_rank != rank) Promote(t, castle_rank, rank);
    ++castle.Knights;
    castle.Dirty = true;
  } else if (castle.Content == kWhiteCastle) {
    Save_Knight(t, rank);
  }
  return false;
}

// One step of every active move; true when a knight left or took a castle.
bool Step_All() {
  bool changed = false;
  for (int s = 1; s <= kKnightMoveSlots; ++s) {
    KnightMove& m = KnightMoves[s];
    if (!m.Active) continue;
    if (m.Kind != kCollapseMove && !m.Departed && Depart(m)) changed = true;
    Start_Trail_Sparkle(m);
    m.PosX += m.DX;
    m.PosY += m.DY;
    if (m.Kind == kCollapseMove)
      Raise_Hint(kCollapseHint, 7, Rounded(m.PosX + 20 + 7 * m.DX), Rounded(m.PosY + 7 + 7 * m.DY));
    Pass_Crystals(m);
    if (!Has_Arrived(m)) continue;
    m.Active = false;
    m.Departed = false;
    if (m.Kind != kCollapseMove && Arrive(m)) changed = true;
  }
  return changed;
}
}  // namespace

void Knight_Pass() {
  for (;;) {
    bool changed = Step_All();
    for (int k = 1; k <= kCellCount; ++k) {
      Board[k].Settled = false;
      Board[k].DepartureCount = 0;
    }
    if (!changed) break;
    for (int k = 1; k <= kCellCount; ++k) {
      if (!Board[k].Arrived) continue;
      Board[k].Arrived = false;
      Board[k].Settled = true;
    }
    Check_Bridges(true);
  }
  Start_Due_Popups();
}
