/*
 * Draws the game panel on the Stage over clean backgrounds copied once by Save_Panel_Backgrounds,
 * which must run before anything is drawn on those areas. Most Draw_ functions return when drawing
 * is off, blit a saved background, draw text or a picture over it and add their area to the dirty
 * rectangles. Update_Panel is the frame step. It reads change flags in Tick and LoopRun, redraws
 * the lives, runs the knights panel's blink cycle and redraws the score when needed.
 */
#include "loop/panel.h"

#include <array>

#include "gfx/resources.h"
#include "gfx/drawing_switch.h"
#include "common/conventions.h"
#include "game/game_state.h"
#include "game/tick_state.h"
#include "game/wells.h"
#include "gfx/fonts.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/loop_state.h"

namespace {
constexpr int kStockFont = 2, kScoreFont = 1, kCountFont = 7, kSavedFont = 10;
constexpr int kStockRight = 758;
constexpr int kScoreX = 200, kScoreY = 514, kClockX = 200, kClockY = 539;
constexpr int kLevelCentre = 115, kLevelY = 514;
constexpr Rect kNoClockSign{384, 194, 30, 19};
constexpr int kLivesPictureX = 504, kLivesPictureY = 243, kLivesPitch = 29;
constexpr std::array<int, kRankCount> kIconX = {313, 350, 386};
constexpr std::array<int, kRankCount> kCountCentre = {328, 365, 402};
constexpr int kIconY = 510, kCountY = 546;
constexpr int kWellLeft = 671, kWellPitch = 122, kWellTopOffset = 57, kWell4Top = 437;

// Wells 1..3 share one background, saved from well 2. Well 4 is shorter and has its own.
Surface& Clean_Well(int well) {
  return well == kSingleCrystalWell ? Resources.Well4Background.Picture() : Resources.WellBackground.Picture();
}

void Save(cBitmap& into, const Rect& area) {
  into.CreateAtSize(area.w, area.h);
  Blit(into.Picture(), 0, 0, Stage.Picture(), area.x, area.y, area.w, area.h);
}
}  // namespace

Rect Well_Area(int well) {
  if (well == kSingleCrystalWell) return {kWellLeft, kWell4Top, 90, 35};
  // Wells 1..3 stand 122 pixels apart: their tops are at 65, 187 and 309.
  return {kWellLeft, kWellPitch * well - kWellTopOffset, 90, 90};
}

void Save_Panel_Backgrounds() {
  Save(Resources.WellBackground, Well_Area(2));
  Save(Resources.Well4Background, Well_Area(kSingleCrystalWell));
  Save(Resources.ScorePanelBackground, kScoreArea);
  Save(Resources.ClockPanelBackground, kClockArea);
  Save(Resources.KnightsPanelBackground, kKnightsArea);
}

std::string Score_Text(std::int32_t score) {
  // Larger scores take patterns with one or two escaped ';' separators. Up to 999 at least one
  // digit shows.
  if (score > 999999) return Format(score, "###\\;###\\;###");
  if (score > 999) return Format(score, "###\\;###");
  return Format(score, "##0");
}

std::string Clock_Text(std::int32_t minutes, std::int32_t seconds) {
  return Format(minutes, "00") + ":" + Format(seconds, "00");
}

std::string Stock_Text(std::int32_t stock) { return Format(stock, "#0"); }

void Draw_Well_Background(int well) {
  if (!Is_Well(well) || !Drawing.on) return;
  Rect area = Well_Area(well);
  Blit(Stage.Picture(), area.x, area.y, Clean_Well(well));
}

void Draw_Stock_Number(int well) {
  if (!Is_Well(well) || !Drawing.on) return;
  std::string text = Stock_Text(WellStock[std::size_t(well)]);
  // The number sits 3 pixels below its well's top: 68 for well 1, 440 for well 4.
  int top = well == kSingleCrystalWell ? 440 : kWellPitch * well - 54;
  // Right-aligned at x 758 by subtracting the text's width.
  Draw_Text(text, kStockRight - Text_Width(text, kStockFont), top, Stage.Picture(), kStockFont);
}

void Draw_Score() {
  if (!Drawing.on) return;
  Blit(Stage.Picture(), kScoreArea.x, kScoreArea.y, Resources.ScorePanelBackground.Picture());
  Draw_Text(Score_Text(Game.Score), kScoreX, kScoreY, Stage.Picture(), kScoreFont);
  Add_Dirty_Rect(kScoreArea);
}

void Draw_Clock() {
  if (!Drawing.on) return;
  Blit(Stage.Picture(), kClockArea.x, kClockArea.y, Resources.ClockPanelBackground.Picture());
  Draw_Text(Clock_Text(Game.TimeMinutes, Game.TimeSeconds), kClockX, kClockY, Stage.Picture(), kScoreFont);
  Add_Dirty_Rect(kClockArea);
}

// This is drawn at the clock's text position, with no drawing check and no dirty rectangle.
void Draw_No_Clock_Sign() {
  Blit(Stage.Picture(), kClockX, kClockY, MiscBitmap.Picture(), kNoClockSign.x, kNoClockSign.y, kNoClockSign.w,
       kNoClockSign.h);
}

void Draw_Lives() {
  // The misc picture holds the pictures for no life up to three lives.
  if (Game.Lives < 0 || Game.Lives > 3 || !Drawing.on) return;
  Blit(Stage.Picture(), kLivesArea.x, kLivesArea.y, MiscBitmap.Picture(), kLivesPictureX,
       Game.Lives * kLivesPitch + kLivesPictureY, kLivesArea.w, kLivesArea.h);
  Add_Dirty_Rect(kLivesArea);
}

void Draw_Level_Number() {
  std::string text = std::to_string(Game.Level);
  Draw_Text(text, Centred_Text_Left(text, kLevelCentre, kScoreFont), kLevelY, Stage.Picture(), kScoreFont);
}

void Draw_Knights_Panel(bool hide_blinking) {
  if (!Drawing.on) return;
  Blit(Stage.Picture(), kKnightsArea.x, kKnightsArea.y, Resources.KnightsPanelBackground.Picture());
  for (int r = 0; r < kRankCount; ++r) {
    std::int32_t saved = Game.KnightsSaved[std::size_t(r)];
    std::int32_t total = Game.KnightsByRank[std::size_t(r)] + saved;
    // The total is the knights on the map plus those saved. A rank with none shows neither icon
    // nor counts.
    if (total <= 0) continue;
    if (!hide_blinking || Tick.RankBlink[std::size_t(r)] == 0)
      Resources.KnightSheet.TransparentDraw(Stage.Picture(), kIconX[std::size_t(r)], kIconY, r + 1, false);
    std::string saved_text = std::to_string(saved), total_text = ":" + std::to_string(total);
    int width = Text_Width(saved_text + total_text, kCountFont);
    // "saved:total" is centred on the rank's column. The saved part is drawn in its own font, and
    // the rest is placed after the saved part's width as measured in the count font.
    int left = kCountCentre[std::size_t(r)] - int(Int(width / 2.0));
    Draw_Text(saved_text, left, kCountY, Stage.Picture(), kSavedFont);
    Draw_Text(total_text, left + Text_Width(saved_text, kCountFont), kCountY, Stage.Picture(), kCountFont);
  }
  Add_Dirty_Rect(kKnightsArea);
}

void Draw_Panel() {
  for (int w = 1; w <= kWellCount; ++w) Draw_Stock_Number(w);
  Draw_Knights_Panel(false);
  Draw_Lives();
  Draw_Level_Number();
  Draw_Score();
  if (Game.GameMode == kArcade) Draw_Clock();
  else Draw_No_Clock_Sign();
}

void Update_Panel() {
  if (Tick.LivesChanged) {
    Draw_Lives();
    Tick.LivesChanged = false;
  }
  bool blinking = false;
  for (std::int32_t b : Tick.RankBlink) blinking = blinking || b > 0;
  if (blinking || Tick.KnightsPanelChanged) {
    // The counter steps only while a rank blinks or the panel changed. At 0 the icons of blinking
    // ranks are hidden and the change flag is set. Frames 1..3 draw nothing, and frame 4 redraws
    // the panel in full. A change alone is drawn at count 4 or 5.
    int c = ++LoopRun.PanelFrame % 6;
    if (c != 0 || Tick.KnightsPanelChanged) {
      if (c == 4 || (c == 5 && Tick.KnightsPanelChanged)) {
        Draw_Knights_Panel(false);
        Tick.KnightsPanelChanged = false;
        // The knights area begins at x 307, inside the score area (199..311), so redrawing its
        // background covers part of the score. The score is drawn again after it.
        LoopRun.ScoreChanged = true;
      }
    } else {
      // Every sixth frame the icons of the blinking ranks go out; the flag
      // brings them back four frames later.
      Draw_Knights_Panel(true);
      Tick.KnightsPanelChanged = true;
      LoopRun.ScoreChanged = true;
    }
  }
  if (LoopRun.ScoreChanged) {
    Draw_Score();
    LoopRun.ScoreChanged = false;
  }
}
