#include "game/generator.h"

#include <algorithm>

#include "common/conventions.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/generator_tables.h"
#include "game/hints.h"
#include "game/levels.h"
#include "game/rules_options.h"
#include "game/shapes.h"
#include "game/single_random.h"
#include "game/wells.h"

using namespace generator;

namespace {
constexpr int kLastClass = kClassCount - 1;

// Every R of a condition is drawn whether or not the rest of the condition
// holds, so a sequence of draws depends only on the seed and the map.
float R() { return Rnd_Single(); }
int Int_Of(float x) { return int(Int(x)); }

// What lies on the map when a piece is generated.
struct MapSurvey {
  int crystals = 0;    // locked stones included
  int free_hexes = 0;
  std::array<int, 8> coloured{};  // free coloured hexes per colour 2..7
  int coloured_total = 0;
};

MapSurvey Survey_Map() {
  MapSurvey s;
  for (int k = 1; k <= kCellCount; ++k) {
    std::int32_t c = Board[k].Content;
    if (Is_Crystal(c)) ++s.crystals;
    if (Is_Free_Hex(c)) ++s.free_hexes;
    if (Is_Free_Hex(c) && c != kEmptyHex) {
      ++s.coloured[c - 7];
      ++s.coloured_total;
    }
  }
  return s;
}

const LevelRecord& Current_Level() { return Levels[Is_Level(Game.Level) ? Game.Level : 0]; }
int Difficulty_Index() { return std::clamp(int(Game.Difficulty), 0, 2); }

bool Allowed(int colour) { return colour >= 1 && colour <= 7 && (Current_Level().ColourMask >> (colour - 1) & 1); }
bool Any_Allowed(int from, int to) {
  for (int c = from; c <= to; ++c)
    if (Allowed(c)) return true;
  return false;
}

// Repeats a uniform draw from `from` to `to` until the colour is allowed. A
// level that allows none of them would make this endless: the first draw is
// then taken as it is.
int Draw_Allowed_Colour(int from, int to) {
  bool any = Any_Allowed(from, to);
  for (;;) {
    int c = std::clamp(Int_Of(R() * float(to - from + 1) + float(from)), from, to);
    if (Allowed(c) || !any) return c;
  }
}

int Adjusted(int v, const ClassAdjustment& a) {
  switch (a.kind) {
    case ClassAdjustment::kSet: return a.to;
    case ClassAdjustment::kPlus: return v + Int_Of(R() * a.spread + a.least);
    case ClassAdjustment::kMinus: return v - Int_Of(R() * a.spread + a.least);
  }
  return v;
}

int Choose_Class(const MapSurvey& survey) {
  const DifficultyConstants& k = kDifficultyConstants[Difficulty_Index()];
  int v = Int_Of(R() * float(Current_Level().ShapeClasses));
  for (const ClassAdjustment& a : Class_Adjustments(Difficulty_Index())) {
    float r = R();
    if (r > a.threshold && v == a.from) v = Adjusted(v, a);
  }
  // A nearly full map asks for small pieces.
  if (survey.free_hexes > 0) {
    float ratio = float(survey.crystals) / float(survey.free_hexes);
    float r1 = R(), r2 = R();
    if ((r2 > k.small2 && survey.free_hexes - survey.crystals <= 5) || (r1 > k.small1 && ratio > 0.9f))
      v = Int_Of(R() * 2);
  }
  // Level data may ask for more classes than there are: a class outside the
  // table is brought back to the nearest one.
  return std::clamp(v, 0, kLastClass);
}

// The colour a multi-crystal piece starts from, weighted towards the colours
// of the free coloured hexes.
int Base_Colour(const MapSurvey& survey) {
  bool any = Any_Allowed(1, 7);
  for (;;) {
    int a = 0;
    float r = R();
    if (survey.coloured_total > 0 && r > 0.5f) {
      // A product just below the total can round up to it in single precision.
      int t = std::min(Int_Of(R() * float(survey.coloured_total) + 1), survey.coloured_total);
      int sum = 0;
      for (int c = 2; c <= 7; ++c) {
        sum += survey.coloured[c];
        if (sum >= t) {
          a = c;
          break;
        }
      }
      if (R() > 0.7f) a = kMultiCrystal;
    } else {
      a = std::clamp(Int_Of(R() * 7 + 1), 1, 7);
      r = R();
      if (r > 0.35f && a == kMultiCrystal) a = std::clamp(Int_Of(R() * 7 + 1), 1, 7);
    }
    if (Allowed(a) || !any) return a;
  }
}

void Colour_Single_Crystal(WellPiece& piece) {
  piece.Colour[1] = Game.Level >= 4 ? kMultiCrystal : Draw_Allowed_Colour(2, 7);
}

void Colour_Piece(WellPiece& piece, int count, const MapSurvey& survey) {
  const LevelRecord& level = Current_Level();
  const DifficultyConstants& k = kDifficultyConstants[Difficulty_Index()];
  int a = Base_Colour(survey);
  float r = R();
  if (r > k.mix1 && level.MultiCrystalPieces == 1) a += 7;
  r = R();
  if (r > k.mix2 && level.MultiCrystalPieces == 1) a = 0;
  // One working value runs through the crystals: 0 asks for one fresh colour
  // for the rest of the piece; 8..14 keeps colour a - 7 until, with chance
  // 1/N at each crystal, a fresh colour takes over.
  for (int i = 1; i <= count; ++i) {
    if (a == 0) {
      a = Draw_Allowed_Colour(1, 7);
    } else if (a >= 8) {
      if (R() > 1.0f / float(count)) {
        piece.Colour[i] = a - 7;
        continue;
      }
      a = Draw_Allowed_Colour(1, 7);
    }
    piece.Colour[i] = a;
  }
}

int Crystal_Count_Of(int shape) {
  return Is_Shape(shape) ? std::clamp(int(WellShapes[shape].CrystalCount), 0, kMaxCrystals) : 0;
}

void Hide_In_Crystal_Ball(WellPiece& piece, int well) {
  // The first well shows no crystal ball while its hint is still to come.
  if (well == 1 && RulesOptions.ShowHints && Hints[kCrystalBallHint].TimesLeft > 0) {
    piece.Hidden = false;
    return;
  }
  float r1 = R(), r2 = R();
  piece.Hidden = r2 > kDifficultyConstants[Difficulty_Index()].ball &&
                 r1 * 100 < float(Current_Level().CrystalBallChance);
}
}  // namespace

PieceRecord Piece_Of_Well(int well) {
  PieceRecord p;
  if (!Is_Well(well)) return p;
  const WellPiece& w = Wells[well];
  p.Shape = w.Shape;
  p.Rotation = w.Rotation;
  int shape = w.Shape + w.Rotation;
  if (!Is_Shape(shape)) return p;
  const BoardShape& s = BoardShapes[shape];
  p.Count = std::clamp(int(s.CrystalCount), 0, kMaxCrystals);
  for (int i = 1; i <= p.Count; ++i) {
    p.Colour[i] = w.Colour[i];
    p.X[i] = s.CrystalX[i];
    p.Y[i] = s.CrystalY[i];
  }
  return p;
}

void Generate_Piece(int well, bool checkFit) {
  if (!Is_Well(well)) return;
  MapSurvey survey = Survey_Map();
  WellPiece& piece = Wells[well];
  for (;;) {
    piece.Shape = well == kSingleCrystalWell ? 1 : ShapeClassStart[Choose_Class(survey)];
    piece.Rotation = piece.Shape == 1 ? 0 : std::clamp(Int_Of(R() * 6), 0, kRotations - 1);
    int shape = piece.Shape + piece.Rotation;
    Centre_In_Well(piece, well, shape);
    piece.Colour = {};
    if (well == kSingleCrystalWell)
      Colour_Single_Crystal(piece);
    else
      Colour_Piece(piece, Crystal_Count_Of(shape), survey);
    if (checkFit) {
      bool fits = Piece_Fits_Map(Piece_Of_Well(well));
      if (R() > 0.5f && !fits) continue;
    }
    break;
  }
  piece.Highlighted = false;
  Hide_In_Crystal_Ball(piece, well);
  piece.AppearStep = 20;
}

int Cell_At_Position(std::int32_t x, std::int32_t y) {
  int first = 1;
  for (int column = 0; column < kColumnCount; ++column) {
    if (Board[first].X == x) {
      for (int row = 0; row < Rows_In_Column(column); ++row)
        if (Board[first + row].Y == y) return first + row;
      return 0;
    }
    first += column % 2 == 0 ? 14 : 13;
  }
  return 0;
}

bool Piece_Fits_Map(const PieceRecord& piece) {
  int count = std::clamp(int(piece.Count), 0, kMaxCrystals);
  if (count < 1 || !Is_Shape(piece.Shape)) return false;
  for (int r = 0; r < Rotations_Of(piece.Shape); ++r) {
    int shape = piece.Shape + r;
    if (!Is_Shape(shape)) break;
    const BoardShape& s = BoardShapes[shape];
    for (int k = 1; k <= kCellCount; ++k) {
      if (!Accepts(Board[k].Content, piece.Colour[1])) continue;
      std::int32_t dx = Board[k].X - s.CrystalX[1], dy = Board[k].Y - s.CrystalY[1];
      bool fits = true;
      for (int f = 2; f <= count && fits; ++f) {
        int cell = Cell_At_Position(dx + s.CrystalX[f], dy + s.CrystalY[f]);
        fits = cell != 0 && Accepts(Board[cell].Content, piece.Colour[f]);
      }
      if (fits) return true;
    }
  }
  return false;
}
