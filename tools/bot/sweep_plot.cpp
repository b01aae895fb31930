/*
 * Draws the sweep result as a PNG with Cairo. Sweep_Plot_Png paints the background, title and
 * legend, then for each of the two panels placed by Sweep_Plot_Layout calls Draw_Frame for the
 * white area, grid, ticks and caption, and then Draw_Curves for the data lines and their markers.
 * Both panels use Level_X for the horizontal position, so a level sits at the same x in the upper
 * and lower panel; the vertical scale comes from each panel's own Axis. Painter wraps the single
 * cairo context and keeps no state of its own, so a colour, dash or line width set by one step
 * stays in force for later drawing until it is changed. The finished surface is streamed into a
 * byte vector in memory.
 */
#include "sweep_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sweep_progress.h"

namespace {
// Each level gets an equal-width slot across the data area, and level n is drawn at the centre of
// slot n (see Level_X).
constexpr int kLevels = 36;
// The frame stands this far above and below the data area, so that a line at
// 0 or 100 % is not hidden in it.
constexpr double kPad = 8;
// Used both by Text and by Draw_Legend's own measuring, so the measured widths match the text that
// is drawn.
const char* const kFont = "DejaVu Sans";

// Vertical scale of one panel, from 0 at the bottom edge to top at the top edge; Draw_Frame draws
// a grid line every step starting at 0.
struct Axis {
  double top;   // the value at the top of the panel
  double step;  // between grid lines
};

// 0 .. a round number at or above `highest`, in at most six steps of 1, 2 or 5 x 10^k.
Axis Round_Axis(double highest) {
  // With nothing to scale (no games, or every mean at 0), fall back to 0..1 in steps of 0.2 so
  // that Value_Y never divides by zero.
  if (highest <= 0) return {1, 0.2};
  // Example: highest 47 gives 47 / 6 ≈ 7.8, floor(log10) = 0 and magnitude 1; steps 1, 2 and 5
  // need 47, 23.5 and 9.4 steps, step 10 needs 4.7, so the axis is 0..50 in steps of 10.
  double magnitude = std::pow(10.0, std::floor(std::log10(highest / 6)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    double step = factor * magnitude;
    // The 1e-9 keeps an exact multiple such as 60 / 10 = 6 from being pushed up to an extra step
    // by floating-point error.
    if (highest / step <= 6) return {std::ceil(highest / step - 1e-9) * step, step};
  }
  // Fallback that makes the whole range one step; the loop returns before this for ordinary
  // positive inputs.
  return {highest, highest};
}

// Thin helper over a borrowed cairo context; it does not own the context, which Sweep_Plot_Png
// destroys.
class Painter {
 public:
  explicit Painter(cairo_t* cr) : cr_(cr) {}

  void Colour(double r, double g, double b) { cairo_set_source_rgb(cr_, r, g, b); }
  void Colour(PlotColour c) { Colour(c.r, c.g, c.b); }

  // Sets only the width on each call; the colour and dash pattern come from whatever the context
  // currently holds.
  void Line(double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }

  // Text placed by its anchor: align 0 left, 0.5 centred, 1 right; the
  // anchor's y is the middle of the text.
  void Text(const std::string& text, double x, double y, double size, double align, bool bold = false,
            double angle = 0) {
    cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    // Measuring first lets align shift the start by a fraction of the advance width: with align 1
    // the text starts one full width left of x, so it ends at x.
    cairo_text_extents(cr_, text.c_str(), &e);
    // Save and restore keep the translate and rotate from affecting any later drawing.
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    // The angle is in radians; the panel caption passes -π/2 so that it reads from bottom to top.
    cairo_rotate(cr_, angle);
    // Moving the baseline down by 0.36 of the font size places the middle of the letters roughly
    // at the anchor's y.
    cairo_move_to(cr_, -e.x_advance * align, size * 0.36);
    cairo_show_text(cr_, text.c_str());
    cairo_restore(cr_);
  }

  // Gives access to the raw context for the Cairo calls that Painter does not wrap, such as
  // rectangles, clipping and dashes.
  cairo_t* cr() { return cr_; }

 private:
  cairo_t* cr_;
};

// Level 1 maps to x + 0.5/36 of the width and level 36 to x + 35.5/36, so the first and last
// points stay clear of the frame.
double Level_X(const PlotArea& a, double level) { return a.x + (level - 0.5) / kLevels * a.width; }
double Value_Y(const PlotArea& a, const Axis& axis, double value) {
  // 0 maps to the bottom edge and axis.top to a.y; larger values land above the area, which
  // Draw_Curves clips away.
  return a.y + a.height - value / axis.top * a.height;
}

// Mode 1 gets a 9-on, 6-off dash; every other mode is drawn solid, because a dash count of 0 turns
// dashing off.
void Set_Dash(cairo_t* cr, int mode) {
  const double dash[] = {9, 6};
  cairo_set_dash(cr, dash, mode == 1 ? 2 : 0, 0);
}

void Draw_Frame(Painter& p, const PlotArea& a, const Axis& axis, const std::string& unit, const std::string& caption,
                bool level_labels) {
  // The frame reaches kPad beyond the data area at the top and the bottom.
  const double top = a.y - kPad, bottom = a.y + a.height + kPad;
  p.Colour(1, 1, 1);
  cairo_rectangle(p.cr(), a.x, top, a.width, bottom - top);
  cairo_fill(p.cr());
  // Horizontal grid and the value labels.
  for (double v = 0; v <= axis.top + axis.step * 0.01; v += axis.step) {
    double y = Value_Y(a, axis, v);
    p.Colour(0.88, 0.88, 0.88);
    p.Line(a.x, y, a.x + a.width, y, 1);
    p.Colour(0.25, 0.25, 0.25);
    char label[32];
    // Steps below 1, such as the 0.2 fallback axis, need one decimal, otherwise neighbouring
    // labels would print the same number.
    std::snprintf(label, sizeof label, axis.step < 1 ? "%.1f%s" : "%.0f%s", v, unit.c_str());
    // Right-aligned 8 units left of the data area and vertically centred on its grid line.
    p.Text(label, a.x - 8, y, 12, 1);
  }
  // Level ticks; every level is labelled under the lower panel, every
  // fifth under the upper one.
  for (int level = 1; level <= kLevels; ++level) {
    double x = Level_X(a, level);
    p.Colour(0.93, 0.93, 0.93);
    // Only every fifth level gets a full-height grid line; all levels get a tick below the frame,
    // longer on every fifth.
    if (level % 5 == 0) p.Line(x, top, x, bottom, 1);
    p.Colour(0.25, 0.25, 0.25);
    p.Line(x, bottom, x, bottom + (level % 5 == 0 ? 7 : 4), 1);
    // With level_labels false, levels 1, 5, 10, … 35 are still labelled.
    if (level_labels || level % 5 == 0 || level == 1) p.Text(std::to_string(level), x, bottom + 16, 11, 0.5);
  }
  // The outline is drawn last so it lies over the ends of the grid lines.
  p.Colour(0.25, 0.25, 0.25);
  cairo_set_line_width(p.cr(), 1.2);
  cairo_rectangle(p.cr(), a.x, top, a.width, bottom - top);
  cairo_stroke(p.cr());
  p.Colour(0.1, 0.1, 0.1);
  // The caption is centred on the panel's height, 62 units left of the data area, beyond the value
  // labels.
  p.Text(caption, a.x - 62, a.y + a.height / 2, 14, 0.5, true, -M_PI / 2);
}

// Points in the current colour: filled for the Adventure Game, open for the
// Arcade Game.
void Draw_Points(cairo_t* cr, const std::vector<std::pair<double, double>>& points, int mode) {
  // All circles are collected into one path and filled or stroked together; new_sub_path keeps
  // each arc from being joined to the previous one by a line.
  for (auto [x, y] : points) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
  }
  // Filled markers take the current colour, which the caller set for the curve.
  if (mode == 0) {
    cairo_fill(cr);
    return;
  }
  // Open markers: the inside is filled white inside a save/restore so the curve colour comes back
  // for the outline, and fill_preserve keeps the path so it can then be stroked.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

// One line per difficulty and mode through the levels that have games; a
// gap where a level has none.
void Draw_Curves(Painter& p, const SweepResult& result, const PlotArea& a, const Axis& axis,
                 double (*value)(const SweepGroup&)) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  // Clipping to the frame keeps values below 0 or above axis.top from being drawn outside the
  // panel.
  cairo_rectangle(cr, a.x, a.y - kPad, a.width, a.height + 2 * kPad);
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Modes form the outer loop, so every difficulty's line in one mode is drawn before any line of
  // the next mode and lies under it.
  for (int m : Swept_Modes(result))
    for (int d : Swept_Difficulties(result)) {
      p.Colour(Difficulty_Colour(d));
      // The dash is set for the line and reset to solid before the markers, so open circles are
      // never dashed.
      Set_Dash(cr, m);
      cairo_set_line_width(cr, 2.5);
      // Tells whether the path has a previous point to join; a level without games resets it, so
      // the next level starts a new sub-path and leaves a gap.
      bool drawing = false;
      std::vector<std::pair<double, double>> points;
      for (int level = 1; level <= kLevels; ++level) {
        // A missing group and a group with no games are treated the same: no point.
        const SweepGroup* g = Find_Group(result, level, d, m);
        if (!g || g->games == 0) {
          drawing = false;
          continue;
        }
        // The value callback chooses the statistic, win rate in percent for the upper panel or
        // mean pieces for the lower one.
        double x = Level_X(a, level), y = Value_Y(a, axis, value(*g));
        if (drawing)
          cairo_line_to(cr, x, y);
        else
          cairo_move_to(cr, x, y);
        drawing = true;
        points.push_back({x, y});
      }
      // One stroke draws all segments of this line; the markers come after it so they lie over it.
      cairo_stroke(cr);
      Set_Dash(cr, 0);
      Draw_Points(cr, points, m);
    }
  cairo_restore(cr);
}

// Draws one entry per difficulty (a coloured solid line) and one per mode (a grey line in that
// mode's dash with a marker), right-aligned so the last entry ends at right.
void Draw_Legend(Painter& p, const SweepResult& result, double right, double y) {
  struct Entry {
    std::string label;
    PlotColour colour;
    int mode;  // -1 for a difficulty
  };
  std::vector<Entry> entries;
  // Difficulties come first and modes second in reading order.
  for (int d : Swept_Difficulties(result)) entries.push_back({Difficulty_Name(d), Difficulty_Colour(d), -1});
  for (int m : Swept_Modes(result)) entries.push_back({std::string(Mode_Name(m)) + " Game", {0.3, 0.3, 0.3}, m});
  // Laid out from the right edge leftwards.
  cairo_t* cr = p.cr();
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  double x = right;
  // Walking the entries backwards from the right edge keeps the reading order left to right while
  // aligning the last entry's end to right.
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, e->label.c_str(), &ext);
    // Measured with the font and size that Text uses here (13, normal weight), so x becomes the
    // label's left edge.
    x -= ext.x_advance;
    p.Colour(0.1, 0.1, 0.1);
    p.Text(e->label, x, y, 13, 0);
    // 36 units of sample line plus 8 units of gap before the label.
    x -= 44;
    p.Colour(e->colour);
    // max turns a difficulty's -1 into 0, a solid sample; mode entries get their own dash and a
    // marker at the sample's centre.
    Set_Dash(cr, std::max(e->mode, 0));
    p.Line(x, y, x + 36, y, 2.5);
    Set_Dash(cr, 0);
    if (e->mode >= 0) Draw_Points(cr, {{x + 18, y}}, e->mode);
    // A further 22-unit gap before the next entry's label.
    x -= 22;
  }
}
}  // namespace

SweepPlotLayout Sweep_Plot_Layout() {
  // The left margin of 100 holds the value labels and the rotated caption; width is 1200 − 130 =
  // 1070.
  const double left = 100, right = 30, width = kSweepPlotWidth - left - right;
  // kPad is taken off inside each band, so the frames, which extend kPad beyond their data areas,
  // fill y 88..350 and 392..642 (data areas 96..342 and 400..634).
  return {{left, 88 + kPad, width, 262 - 2 * kPad}, {left, 392 + kPad, width, 250 - 2 * kPad}};
}

PlotColour Difficulty_Colour(int difficulty) {
  // Difficulties 0 and 2 get their own colours; any other value, 1 included, gets the third.
  switch (difficulty) {
    case 0: return {0.17, 0.63, 0.17};   // green
    case 2: return {0.84, 0.15, 0.16};   // red
    default: return {0.12, 0.40, 0.75};  // blue
  }
}

std::vector<std::uint8_t> Sweep_Plot_Png(const SweepResult& result) {
  // RGB24 has no alpha channel, so the whole surface is painted with the background colour first.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSweepPlotWidth, kSweepPlotHeight);
  cairo_t* cr = cairo_create(surface);
  Painter p(cr);
  p.Colour(0.97, 0.97, 0.96);
  cairo_paint(cr);

  const SweepPlotLayout layout = Sweep_Plot_Layout();
  p.Colour(0.1, 0.1, 0.1);
  // The title starts at the left edge of the data area.
  p.Text("How often the bot wins each level", layout.win_rate.x, 28, 20, 0, true);
  p.Colour(0.35, 0.35, 0.35);
  p.Text(std::to_string(result.seeds) + " seeds per level, difficulty and mode; " +
             std::to_string(result.games_played) + " games in " + Clock_Text(result.wall_seconds),
         layout.win_rate.x, 54, 13, 0);
  // The legend ends at the right edge of the data area, on the same line as the subtitle.
  Draw_Legend(p, result, layout.win_rate.x + layout.win_rate.width, 54);

  // The win rate axis is fixed at 0..100 % in steps of 20, whatever the data.
  const Axis percent{100, 20};
  Draw_Frame(p, layout.win_rate, percent, " %", "Win rate", false);
  // Win_Rate is multiplied by 100 to match the percent axis.
  Draw_Curves(p, result, layout.win_rate, percent, [](const SweepGroup& g) { return g.Win_Rate() * 100; });

  // The highest mean pieces laid over the groups that played games; this sets the lower panel's
  // scale through Round_Axis.
  double most = 0;
  for (const SweepGroup& g : result.groups)
    if (g.games) most = std::max(most, g.pieces_laid);
  const Axis pieces = Round_Axis(most);
  Draw_Frame(p, layout.pieces, pieces, "", "Pieces laid (mean)", true);
  Draw_Curves(p, result, layout.pieces, pieces, [](const SweepGroup& g) { return g.pieces_laid; });
  p.Colour(0.1, 0.1, 0.1);
  p.Text("Level", layout.pieces.x + layout.pieces.width / 2, layout.pieces.y + layout.pieces.height + kPad + 40, 14, 0.5,
         true);

  // Destroying the context leaves the pixels on the surface, which is written after it.
  cairo_destroy(cr);
  std::vector<std::uint8_t> png;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);
  return png;
}
