/*
 * Holds the wording of every help card as Text records and turns them into ink. AllTexts builds
 * the list, adding the treasure values and rank names in loops, and Texts keeps one copy in a
 * function-local static. Write draws each non-empty line: titles through buttons::Caption, and
 * bodies and captions through draw::LetteredText in the style that Style picks. LineExtent finds
 * where the same line's ink lands. Both of them use LineStep for the line spacing, so the two
 * agree on each baseline, while LineLeft gives the left edge that body and caption lines are drawn
 * from and measured from.
 */
#include "help_text.h"

#include <algorithm>
#include <cmath>

#include "art.h"
#include "buttons.h"
#include "draw.h"
#include "help_pages.h"

namespace help {

namespace {

constexpr double kTitleSize = 24;
constexpr double kTitleBaseline = 34;
// The card's middle column, 261.
constexpr double kCentre = kWidth / 2.0;

// A room of `half` either side of a caption's centre.
constexpr Room Around(double centre, double half) { return {centre - half, centre + half}; }
// Room from a given left edge to the inner right edge, for body text set beside a picture.
constexpr Room RightOf(double left) { return {left, kInnerRight}; }

std::vector<Text> AllTexts() {
  // Each entry reads page, kind, x, first baseline, lines, room; x is the left edge for Body and
  // the centre for titles and captions.
  std::vector<Text> t = {
      // 1: the quest.
      {1, Kind::Title, kCentre, kTitleBaseline, {"The Quest"}, kFullWidth},
      {1, Kind::Body, 130, 78,
       {"A dark frost has cracked the bridges of Brivale,",
        "and the King's knights wait in the brown castles.",
        "",
        "Guide every knight to a white castle, where he is safe.",
        "A field is won when no knight is left on the map.",
        "",
        "Knights walk only over bridges of magic crystals,",
        "and you, keeper of the Crystal Wells, lay them."},
       RightOf(120)},
      {1, Kind::Caption, kCentre, 296, {"A brown castle holding knights, a bridge, and a white castle."}, kFullWidth},
      // 2: the wells.
      {2, Kind::Title, kCentre, kTitleBaseline, {"The Crystal Wells"}, kFullWidth},
      {2, Kind::Body, 270, 76,
       {"Click a piece in one of the", "four Crystal Wells (or press", "1 to 4) to take it up.", "",
        "Carry it over the map: gold", "rims show where it would lie."},
       RightOf(262)},
      {2, Kind::Body, 36, 200,
       {"The right mouse button or the space bar turns the piece. Click to lay it",
        "where every crystal finds a free hex. Each well holds only so many pieces:",
        "the number in its corner tells how many are still to come."},
       kFullWidth},
      // 3: bridges; the two columns of hexes stand at x 40..80 and 130..170.
      {3, Kind::Title, kCentre, kTitleBaseline, {"Bridges"}, kFullWidth},
      {3, Kind::Body, 200, 66,
       {"A straight row of two or more crystals of one",
        "color that joins a castle holding knights to",
        "another castle is a bridge: its crystals vanish,",
        "you score, and the knights walk across.",
        "",
        "Rows run up and down and along both diagonals.",
        "A row of mixed colors between two castles",
        "collapses and scores nothing."},
       RightOf(190)},
      {3, Kind::Caption, 60, 208, {"One color:", "they cross."}, {kInnerLeft, 105}},
      {3, Kind::Caption, 150, 208, {"Mixed colors:", "it falls."}, {105, 190}},
      {3, Kind::Body, 36, 256,
       {"A knight may only go to a brown castle that no other knight holds.",
        "Knights that leave a castle in the same move as they arrived earn a chain bonus."},
       kFullWidth},
      // 4: colours.
      {4, Kind::Title, kCentre, kTitleBaseline, {"Colors and Hexes"}, kFullWidth},
      {4, Kind::Body, 36, 106,
       {"Every color has its own mark, so the crystals are told apart by shape too.",
        "The multi-colored crystal with the star matches every color."},
       kFullWidth},
      {4, Kind::Body, 256, 162, {"A colored hex takes only a crystal", "of its own color, or a multi-", "colored one."},
       RightOf(250)},
      {4, Kind::Body, 100, 242,
       {"A locked stone stays for the whole field. Bridges may use it, but it is",
        "never taken away: build rows of its color towards it."},
       RightOf(90)},
      // 5: treasures and perils (the captions under the pictures are added below).
      {5, Kind::Title, kCentre, kTitleBaseline, {"Treasures and Perils"}, kFullWidth},
      {5, Kind::Body, 36, 128,
       {"Gold and jewels lie on some crystals. Use such a crystal in a bridge to",
        "win the treasure: the finer the treasure, the more it is worth. Hurry:",
        "each lies only half a minute to a minute."},
       kFullWidth},
      {5, Kind::Caption, 60, 246, {"-500"}, Around(60, 50)},
      {5, Kind::Caption, 180, 246, {"-1000"}, Around(180, 50)},
      {5, Kind::Caption, 310, 246, {"a life"}, Around(310, 50)},
      {5, Kind::Body, 36, 274,
       {"Avoid the poison and the Cursed Amulets. A shield gives an extra life,",
        "or 2,000 points when you already have three."},
       kFullWidth},
      // 6: the Cauldron, flashing crystals, crystal balls.
      {6, Kind::Title, kCentre, kTitleBaseline, {"Cauldron, Flashes and Crystal Balls"}, kFullWidth},
      {6, Kind::Body, 150, 70,
       {"A piece you cannot use can be dropped into the", "Crystal Cauldron. It costs you 50 points, or 500",
        "when the piece fitted nowhere on the map."},
       RightOf(145)},
      {6, Kind::Body, 178, 160,
       {"A crystal left alone too long starts to flash:", "use it in a bridge within five seconds,", "or it is gone."},
       RightOf(170)},
      {6, Kind::Body, 120, 250, {"A crystal ball hides the piece in its well until", "you click it."}, RightOf(110)},
      // 7: ranks (the names under the figures are added below).
      {7, Kind::Title, kCentre, kTitleBaseline, {"Knights, Barons and Lords"}, kFullWidth},
      {7, Kind::Body, 260, 70,
       {"A Baron's bridge scores double,", "a Lord's four times as much.", "", "Their castles fly their banners:"},
       RightOf(250)},
      {7, Kind::Body, 36, 194,
       {"When knights of different ranks meet on the same castle, the lower rank",
        "is raised to the higher one. The panel under the map counts the knights",
        "of each rank that are safe, and how many there are.", "",
        "Several knights moving at once earn extra points for every crystal."},
       kFullWidth},
      // 8: the two games.
      {8, Kind::Title, kCentre, kTitleBaseline, {"Adventure and Arcade"}, kFullWidth},
      {8, Kind::Body, 36, 70,
       {"Adventure Game: take all the time you need. A field is lost when the",
        "wells run dry while knights are still out.", "",
        "Arcade Game: a clock runs down. Every second left on it when you win",
        "the field earns you 5 points; when it runs out, the field is lost.", "",
        "You have three lives. A lost field costs one, and its points are",
        "taken back; without lives left the game is over. Your game is saved",
        "whenever you leave it, and your best results enter the Hall of Fame."},
       kFullWidth},
      {8, Kind::Caption, 300, 264, {"Choose Easy, Normal or Hard when a new game begins."}, RightOf(95)},
  };
  // The worth of the eight treasures, each under its map cell (60 apart).
  const char* points[8] = {"50", "100", "200", "300", "400", "500", "750", "1000"};
  // Example: i = 2 gives x 170 and room 140..200, the centre of the 40-wide cell that Treasures
  // places at 30 + 2 * 60 = 150.
  for (int i = 0; i < 8; ++i) t.push_back({5, Kind::Caption, 50.0 + i * 60, 100, {points[i]}, Around(50 + i * 60, 30)});
  // The ranks, each under its figure (70 apart).
  const char* ranks[3] = {"Knight", "Baron", "Lord"};
  // Example: r = 1 gives x 146, the centre of the 35-wide figure scaled by 1.4 (about 49 pixels)
  // placed at 52 + 70 = 122.
  for (int r = 0; r < 3; ++r) t.push_back({7, Kind::Caption, 76.0 + r * 70, 124, {ranks[r]}, Around(76 + r * 70, 35)});
  return t;
}

// Only bodies and captions are drawn and measured with this style: captions in faded italic 13,
// bodies in ink at 14.5, both without gold.
draw::TextStyle Style(Kind kind) {
  draw::TextStyle style;
  style.gold = false;
  if (kind == Kind::Caption) {
    style.face = art::Face::TextItalic;
    style.size = 13;
    style.ink = art::kInkFaded;
  } else {
    style.face = art::Face::Text;
    style.size = 14.5;
    style.ink = art::kInk;
  }
  return style;
}

// Captions step 14 pixels per line and the other kinds 18; a body starting at 78 has its baselines
// at 78, 96, 114 and so on.
double LineStep(Kind kind) { return kind == Kind::Caption ? 14 : 18; }

// The left end of a line as it is drawn.
double LineLeft(cairo_t* cr, const Text& text, const char* line) {
  switch (text.kind) {
    // Titles are centred by their small-caps width and rounded to a whole pixel: a title 101
    // pixels wide at x 261 starts at round(210.5) = 211.
    case Kind::Title: return std::round(text.x - buttons::SmallCapsWidth(line, kTitleSize) / 2);
    // Captions are centred on x without rounding.
    case Kind::Caption: return text.x - draw::TextWidth(cr, line, Style(text.kind)) / 2;
    case Kind::Body: break;
  }
  return text.x;
}

}  // namespace

const std::vector<Text>& Texts() {
  // Built on the first call only and shared by every later caller.
  static const std::vector<Text> texts = AllTexts();
  return texts;
}

Extent LineExtent(cairo_t* cr, const Text& text, std::size_t line) {
  const char* words = text.lines[line];
  const double left = LineLeft(cr, text, words);
  // Line n sits n line steps below the first baseline, whether or not the lines above it are
  // empty.
  const double baseline = text.baseline + LineStep(text.kind) * double(line);
  if (text.kind != Kind::Title) {
    // Bodies and captions take their ink bounds straight from draw::TextInk, in the same style and
    // at the same position that Write uses.
    const draw::Ink ink = draw::TextInk(cr, words, left, baseline, Style(text.kind));
    return {ink.x0, ink.y0, ink.x1, ink.y1};
  }
  // Small capitals with a 2-pixel outline and a shadow one pixel down right.
  cairo_save(cr);
  // cairo_save does not keep the current path, so it is cleared before the title is traced,
  // leaving only that outline to measure, and cleared again afterwards so nothing is left for a
  // later fill or stroke.
  cairo_new_path(cr);
  buttons::SmallCapsPath(cr, words, left, baseline, kTitleSize);
  Extent e{};
  cairo_path_extents(cr, &e.left, &e.top, &e.right, &e.bottom);
  cairo_new_path(cr);
  cairo_restore(cr);
  // The path bounds are widened by one pixel up and left and by two down and right.
  return {e.left - 1, e.top - 1, e.right + 2, e.bottom + 2};
}

void Write(cairo_t* cr, const Text& text) {
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const char* words = text.lines[i];
    // Empty strings draw nothing but still use up a line step, since the baseline comes from the
    // index i.
    if (!*words) continue;
    const double baseline = text.baseline + LineStep(text.kind) * double(i);
    if (text.kind == Kind::Title)
      buttons::Caption(cr, words, text.x, baseline, kTitleSize);
    else
      draw::LetteredText(cr, words, LineLeft(cr, text, words), baseline, Style(text.kind));
  }
}

}  // namespace help
