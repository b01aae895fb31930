/*
 * Prints the simulated game's state as text lines for scenario dumps. Dump_State and Dump_Cell
 * walk the field tables, writing Name=value pairs in table order, and the wells, knight moves and
 * popups are listed slot by slot, with inactive move and popup slots left out. Flags print as 1 or
 * 0, lists as comma-separated numbers, and floats through Single_Text so that the output stays
 * short and comparable line for line.
 */
#include "scenario_dump.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <span>

#include "common/text_encoding.h"
#include "game/game_state.h"
#include "game/popups.h"
#include "game/run_tables.h"
#include "game/shapes.h"
#include "game/wells.h"
#include "sim_fields.h"

namespace {
std::string List_Text(std::span<const std::int32_t> values) {
  std::string s;
  // No comma goes before the first value, and an empty list gives an empty string.
  for (std::size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
  return s;
}
int Flag(bool b) { return b ? 1 : 0; }
}  // namespace

std::string Single_Text(float value) {
  char buffer[64];
  // Four decimals, then trailing zeros and any bare point are dropped: 1.2500 becomes "1.25" and
  // 3.0000 becomes "3". A tiny negative value gives "-0.0000", which trims to "-0" and is then
  // printed as "0".
  std::snprintf(buffer, sizeof buffer, "%.4f", double(value));
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

void Dump_State(std::ostream& out) {
  out << "state";
  for (const StateValue& v : Dumped_State()) {
    out << ' ' << v.name << '=';
    if (v.number) out << *v.number;
    else if (v.flag) out << Flag(*v.flag);
    else out << List_Text(v.list);
  }
  out << '\n';
}

void Dump_Cell(std::ostream& out, int k) {
  const BoardCell& cell = Board[k];
  out << "cell " << k;
  for (const CellField& f : Dumped_Cell_Fields()) {
    out << ' ' << f.name << '=';
    if (f.number) out << cell.*f.number;
    else out << Flag(cell.*f.flag);
  }
  out << '\n';
}

void Dump_Cells(std::ostream& out) {
  // Only cells whose Content is not 0 are listed.
  for (int k = 1; k <= kCellCount; ++k)
    if (Board[k].Content != 0) Dump_Cell(out, k);
}

void Dump_Wells(std::ostream& out) {
  for (int w = 1; w <= kWellCount; ++w) {
    const WellPiece& p = Wells[w];
    int shape = p.Shape + p.Rotation;
    // The colour count is read only for a valid shape and is clamped to 0..7, and the subspan
    // skips slot 0. A well whose Shape is below 1 prints no colours.
    int count = p.Shape >= 1 && Is_Shape(shape) ? std::clamp(int(WellShapes[shape].CrystalCount), 0, 7) : 0;
    out << "well " << w << " Shape=" << p.Shape << " Rotation=" << p.Rotation << " Colours="
        << List_Text(std::span<const std::int32_t>(p.Colour).subspan(1, std::size_t(count))) << " Hidden="
        << Flag(p.Hidden) << " X=" << p.X << " Y=" << p.Y << " AppearStep=" << p.AppearStep << '\n';
  }
}

void Dump_Moves(std::ostream& out) {
  for (int s = 1; s <= kKnightMoveSlots; ++s) {
    const KnightMove& m = KnightMoves[s];
    // Inactive slots are skipped.
    if (!m.Active) continue;
    out << "move " << s << " kind=" << m.Kind << " posX=" << Single_Text(m.PosX) << " posY=" << Single_Text(m.PosY)
        << " targetX=" << m.TargetX << " targetY=" << m.TargetY << " dX=" << Single_Text(m.DX)
        << " dY=" << Single_Text(m.DY) << " departed=" << Flag(m.Departed) << '\n';
  }
}

void Dump_Popups(std::ostream& out) {
  for (int s = 1; s <= kPopupSlots; ++s) {
    const ScorePopup& p = ScorePopups[s];
    if (!p.Active) continue;
    // The popup's text sits in PopupTexts under the same slot number and is converted from
    // Windows-1252 to UTF-8 for output.
    out << "popup " << s << " cell=" << p.Cell << " points=" << p.Points << " step=" << p.Step
        << " delay=" << p.Delay << " hold=" << p.Hold << " itemflag=" << Flag(p.ItemFlag) << " width=" << p.Width
        << " height=" << p.Height << " left=" << p.Left << " top=" << p.Top << " text=\"" << Windows1252_To_Utf8(PopupTexts[std::size_t(s)])
        << "\"\n";
  }
}
