#include "game/bridges.h"

#include <algorithm>
#include <array>

#include "game/board.h"
#include "game/game_state.h"
#include "game/hint_requests.h"
#include "game/hints.h"
#include "game/items.h"
#include "game/popups.h"
#include "game/rank_bonuses.h"
#include "game/rule_sounds.h"
#include "game/rules_options.h"
#include "game/run_tables.h"

namespace {
constexpr int kLoneCrystalHint = 30;
constexpr int kOccupiedCastleHint = 28;
constexpr int kHintDelay = 7;
constexpr std::int32_t kPointsPerCrystal = 5;
constexpr std::int32_t kRemovalFrames = 32;
constexpr std::int32_t kPopupCrystalFrames = 200;
constexpr std::int32_t kLeaveAlone = -1000;
constexpr int kShieldClass = 11;
constexpr int kFullLives = 3;

// One of the three line directions. W is the end found walking `first`, X
// the end found walking `second`. A knight from W to X moves by (dx, dy) per
// frame, one from X to W by the opposite; 5.4706 is 31 pixels across for
// every 17 down.
struct LineDirection {
  Direction first, second;
  float dx, dy;
  bool collapse_from_w;  // a collapse starts at W (else at X)
  float collapse_dx, collapse_dy;
  int hint30_dx, hint30_dy;  // from W
  bool hint28_at_x;          // the occupied-castle hint points at X (else at W)
};
constexpr float kDiagonalX = 5.4706f;
constexpr LineDirection kDirections[3] = {
    {Direction::Up, Direction::Down, 0, 6, true, 0, 3, 20, 30, false},
    {Direction::UpLeft, Direction::DownRight, kDiagonalX, 3, true, kDiagonalX, 3, 51, 13, false},
    {Direction::UpRight, Direction::DownLeft, -kDiagonalX, 3, false, kDiagonalX, -3, -11, -20, true},
};

// Working data of one check.
struct CheckWork {
  std::array<std::int32_t, kCellCount + 1> LineCount{};  // 1 on a line, 2 on a waiting bridge
  std::array<std::int32_t, kCellCount + 1> CellPoints{};
  std::array<std::int32_t, kCellCount + 1> CellBridges{};
  std::array<bool, kCellCount + 1> ItemTaken{};
  int Bridges = 0;        // knight bridges and collapses
  int KnightBridges = 0;
  int KnightsMoving = 0;  // after arrivals: knight moves that have not left their castle yet
  int RaisedHint = 0;     // the hint raised last in this check
};

// The crystals of a line through a seed, and its ends (0 at the map edge).
struct Line {
  std::array<int, kColumnCount + 1> cells{};
  int n = 0;
  int w = 0, x = 0;
  bool open = false;  // runs into a free hex or an examined crystal: not a candidate
};

std::int32_t Content_Of(int cell) { return cell ? Board[cell].Content : kNoHex; }
bool Castle_End(int cell) { return cell && (Content_Of(cell) == kBrownCastle || Content_Of(cell) == kWhiteCastle); }
bool Knight_End(int cell) { return cell && Is_Knight_Group(Content_Of(cell)); }
bool White(int cell) { return Content_Of(cell) == kWhiteCastle; }

// Walks from the seed one way, adding crystals; returns the end cell.
int Walk(Line& line, int seed, Direction way) {
  int k = seed;
  for (;;) {
    int next = Neighbour(k, way);
    if (next == 0) return 0;
    std::int32_t c = Board[next].Content;
    if (c <= kNoHex || c >= kBrownCastle) return next;  // a hole, a castle or a knight group
    if (!Is_Crystal(c) || Board[next].Visited) {
      line.open = true;
      return 0;
    }
    if (line.n < int(line.cells.size())) line.cells[std::size_t(line.n++)] = next;
    k = next;
  }
}

Line Line_Through(int seed, const LineDirection& d) {
  Line line;
  line.cells[0] = seed;
  line.n = 1;
  line.w = Walk(line, seed, d.first);
  if (!line.open) line.x = Walk(line, seed, d.second);
  return line;
}

// All crystals other than the multi-coloured ones share one colour.
bool One_Coloured(const Line& line) {
  std::int32_t colour = 0;
  for (int i = 0; i < line.n; ++i) {
    std::int32_t c = Board[line.cells[std::size_t(i)]].Content;
    if (c == kMultiCrystal) continue;
    if (colour && c != colour) return false;
    colour = c;
  }
  return true;
}

int First_Free_Move() {
  for (int s = 1; s <= kKnightMoveSlots; ++s)
    if (!KnightMoves[s].Active) return s;
  return 0;
}

void Start_Move(int slot, std::int32_t kind, int from, int to, float dx, float dy) {
  KnightMove& m = KnightMoves[slot];
  m = KnightMove{};
  m.Active = true;
  m.Kind = kind;
  m.PosX = float(Board[from].X);
  m.PosY = float(Board[from].Y);
  m.TargetX = Board[to].X;
  m.TargetY = Board[to].Y;
  m.DX = dx;
  m.DY = dy;
}

class Check {
 public:
  explicit Check(bool after_arrival) : after_arrival_(after_arrival) {}

  void Run() {
    for (int k = 1; k <= kCellCount; ++k) Board[k].Visited = false;
    for (int v = 1; v <= kCellCount; ++v) {
      const BoardCell& cell = Board[v];
      bool seed = Is_Crystal(cell.Content) && (cell.Fresh || (Game.GameMode == kArcade && cell.MultiBridge));
      if (!seed) continue;
      keep_fresh_ = false;
      for (const LineDirection& d : kDirections) Examine(v, d);
      Board[v].Visited = true;
      if (!keep_fresh_) Board[v].Fresh = false;
    }
    if (after_arrival_ && work_.KnightBridges > 0) Count_Knights_Moving();
    for (int j = 1; j <= kCellCount; ++j) Settle_Cell(j);
    if (RulesOptions.ShowHints && work_.Bridges > 0 && work_.RaisedHint)
      Hints[std::size_t(work_.RaisedHint)].Triggered = false;
    if (work_.KnightBridges > 0) Request_Sound(kSoundKnightsMarch, 80);
    else if (work_.Bridges > 0) Request_Sound(kSoundCrystals);
  }

 private:
  void Examine(int v, const LineDirection& d) {
    Line line = Line_Through(v, d);
    if (line.open) return;
    bool used = false;
    if (line.n == 1) {
      Lone_Crystal_Hint(line, d);
    } else {
      int s = First_Free_Move();
      bool w_castle = Castle_End(line.w), x_castle = Castle_End(line.x);
      bool w_knight = Knight_End(line.w), x_knight = Knight_End(line.x);
      if (w_castle && x_knight) {
        if (s) Knight_Bridge(line, s, line.x, line.w, -d.dx, -d.dy);
        used = s != 0;
      } else if (w_knight && x_castle) {
        if (s) Knight_Bridge(line, s, line.w, line.x, d.dx, d.dy);
        used = s != 0;
      } else if (w_knight && x_knight) {
        Occupied_Castle_Hint(line, d);
        Waiting_Bridge(line, s, d);
        used = true;
      } else if (w_castle && x_castle && !(White(line.w) && White(line.x))) {
        Waiting_Bridge(line, s, d);
        used = true;
      }
    }
    if (!used)
      for (int i = 0; i < line.n; ++i) {
        std::int32_t& count = work_.LineCount[std::size_t(line.cells[std::size_t(i)])];
        if (count == 0) count = 1;
      }
  }

  // A crystal alone between a knight and a castle hints that two are needed.
  void Lone_Crystal_Hint(const Line& line, const LineDirection& d) {
    const HintRecord& lone = Hints[kLoneCrystalHint];
    if (!RulesOptions.ShowHints || lone.TimesLeft <= 0 || lone.Triggered || Hints[kOccupiedCastleHint].Triggered ||
        lone.Shown != 0)
      return;
    bool castles = Castle_End(line.w) && Castle_End(line.x) && !(White(line.w) && White(line.x));
    if (castles || (Knight_End(line.w) && Knight_End(line.x))) keep_fresh_ = true;
    if ((Knight_End(line.w) && Castle_End(line.x)) || (Castle_End(line.w) && Knight_End(line.x))) {
      HintRecord& hint = Hints[kLoneCrystalHint];
      hint.Triggered = true;
      hint.Delay = kHintDelay;
      hint.AnchorX = Board[line.w].X + d.hint30_dx;
      hint.AnchorY = Board[line.w].Y + d.hint30_dy;
      work_.RaisedHint = kLoneCrystalHint;
    }
  }

  // A bridge between two knight groups hints that a castle must be free.
  void Occupied_Castle_Hint(const Line& line, const LineDirection& d) {
    const HintRecord& hint = Hints[kOccupiedCastleHint];
    if (!RulesOptions.ShowHints || Game.HintCooldown != 0 || hint.TimesLeft <= 0 || hint.Triggered ||
        Hints[kLoneCrystalHint].Triggered || hint.Shown != 0)
      return;
    int at = d.hint28_at_x ? line.x : line.w;
    HintRecord& h = Hints[kOccupiedCastleHint];
    h.Triggered = true;
    h.Delay = kHintDelay;
    const HintPoint point = Hint_Point_Of_Cell(at);
    h.AnchorX = point.X;
    h.AnchorY = point.Y;
    work_.RaisedHint = kOccupiedCastleHint;
  }

  // The knights of `from` walk to castle `to` in slot s.
  void Knight_Bridge(const Line& line, int s, int from, int to, float dx, float dy) {
    std::int32_t kind = Board[from].Content + 3;
    Start_Move(s, kind, from, to, dx, dy);
    ++work_.Bridges;
    if (!One_Coloured(line)) {
      KnightMoves[s].Kind = kCollapseMove;  // the knight stays; the row breaks up
      Claim(line);
      return;
    }
    ++work_.KnightBridges;
    if (White(line.w) || White(line.x)) Game.PendingPoints += Rank_Bonus(Rank_Of_Kind(kind));
    for (int i = 0; i < line.n; ++i) {
      int j = line.cells[std::size_t(i)];
      Claim_Cell(j);
      Score(j, kPointsPerCrystal);
      ++work_.CellBridges[std::size_t(j)];
      const BoardCell& cell = Board[j];
      if (Is_Item_Kind(cell.Item) && !work_.ItemTaken[std::size_t(j)]) {
        // A shield pays only while lives are full; otherwise it gives a life.
        if (Game.Lives == kFullLives || ItemClass[std::size_t(cell.Item)] < kShieldClass)
          Score(j, ItemPoints[std::size_t(cell.Item)]);
        work_.ItemTaken[std::size_t(j)] = true;
      }
    }
  }

  // A line between two castles or two knight groups: kept while it is one
  // colour, otherwise it collapses.
  void Waiting_Bridge(const Line& line, int s, const LineDirection& d) {
    if (One_Coloured(line)) {
      for (int i = 0; i < line.n; ++i) work_.LineCount[std::size_t(line.cells[std::size_t(i)])] = 2;
      keep_fresh_ = true;
      return;
    }
    if (s) {
      int from = d.collapse_from_w ? line.w : line.x, to = d.collapse_from_w ? line.x : line.w;
      Start_Move(s, kCollapseMove, from, to, d.collapse_dx, d.collapse_dy);
    }
    Claim(line);
    ++work_.Bridges;
  }

  void Claim_Cell(int j) {
    Board[j].Removing = true;
    std::int32_t& count = work_.LineCount[std::size_t(j)];
    count = std::max(count, 1);
  }
  void Claim(const Line& line) {
    for (int i = 0; i < line.n; ++i) Claim_Cell(line.cells[std::size_t(i)]);
  }
  void Score(int j, std::int32_t points) {
    work_.CellPoints[std::size_t(j)] += points;
    Game.PendingPoints += points;
  }

  void Count_Knights_Moving() {
    for (int s = 1; s <= kKnightMoveSlots; ++s) {
      const KnightMove& m = KnightMoves[s];
      if (m.Active && !m.Departed && m.Kind != kCollapseMove) ++work_.KnightsMoving;
    }
  }

  static void Stop_Flashing(BoardCell& cell) {
    if (!cell.Flashing) return;
    cell.Flashing = false;
    cell.FadeTimer = 0;
    --Game.FlashingCount;
    cell.Dirty = true;
  }

  // Removal timers, pop-ups and the multi-knight bonus of cell j.
  void Settle_Cell(int j) {
    BoardCell& cell = Board[j];
    bool arcade = Game.GameMode == kArcade;
    if (arcade) {
      cell.MultiBridge = work_.LineCount[std::size_t(j)] > 1;
      if (cell.MultiBridge) Stop_Flashing(cell);
    }
    if (cell.Removing) {
      Stop_Flashing(cell);
      if (cell.FadeTimer != kLeaveAlone && cell.FadeTimer <= kRemovalFrames) cell.FadeTimer = kRemovalFrames;
      cell.Dirty = true;
      std::int32_t points = work_.CellPoints[std::size_t(j)];
      std::int32_t bonus = Multi_Knight_Bonus();
      bool several = work_.KnightBridges > 1 || work_.KnightsMoving > 1;
      int slot = Collecting_Popup(j);
      if (points != 0) {
        bool item = work_.ItemTaken[std::size_t(j)];
        if (slot) {
          ScorePopups[slot].Points += points;
          if (!ScorePopups[slot].ItemFlag) ScorePopups[slot].ItemFlag = item;
        } else {
          cell.FadeTimer = kPopupCrystalFrames;
          slot = Open_Collecting_Popup(j, points, item);
        }
        if (several) Add_Bonus(slot, work_.CellBridges[std::size_t(j)] * bonus);
      } else if (work_.KnightsMoving > 1 && slot) {
        Add_Bonus(slot, bonus);
      }
      if (arcade) cell.MultiBridge = false;
      cell.Fresh = false;
    }
    cell.Visited = false;
  }

  static void Add_Bonus(int slot, std::int32_t bonus) {
    ScorePopups[slot].Points += bonus;
    Game.PendingPoints += bonus;
  }

  bool after_arrival_;
  bool keep_fresh_ = false;
  CheckWork work_;
};
}  // namespace

void Check_Bridges(bool afterArrival) { Check(afterArrival).Run(); }
