/*
 * Hashes the state the rules keep between frames into 64-bit FNV-1a digests, one field at a time.
 * Rules_State_Digest feeds the game, board, wells, hints, run tables, hand and tick values into a
 * single Fnv64, in a fixed order. Frame_State_Digest then folds that value together with the
 * frame's input values. Any change to the order, or any added or dropped field, changes every
 * digest, so digests kept from before such a change no longer compare equal.
 */
#include "replay/state_digest.h"

#include <bit>
#include <cstdio>

#include "core/app_state.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/hints.h"
#include "game/rules_options.h"
#include "game/run_tables.h"
#include "game/tick_state.h"
#include "game/wells.h"
#include "loop/cauldron.h"
#include "loop/hand.h"
#include "loop/loop_state.h"
#include "loop/piece_handling.h"

// The float's bit pattern is hashed as an int32. So +0.0 and -0.0 differ, and only values with
// identical bits hash alike.
void Fnv64::Float(float f) { I32(std::bit_cast<std::int32_t>(f)); }

// %016llx pads with zeros to 16 digits, and the 20-char buffer holds them plus the terminating
// null. For example, 0x1f becomes "000000000000001f".
std::string Digest_Text(std::uint64_t digest) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

namespace {
// Integers come first, then flags as 0/1 int32s, then both knights arrays in index order.
void Game_Fields(Fnv64& h) {
  const GameState& g = Game;
  for (std::int32_t v : {g.Level, g.Difficulty, g.GameMode, g.Score, g.LevelScore, g.PendingPoints, g.Lives,
                         g.TimeMinutes, g.TimeSeconds, g.EndStage, g.FlashingCount, g.CauldronDrops, g.HintCooldown,
                         g.GameId, g.TreasuresLeft, g.SpecialsLeft, g.TreasuresCollected, g.PenaltiesCollected})
    h.I32(v);
  for (bool b : {g.TimeUp, g.LevelWon, g.EmptyHandedAtLoss, g.LevelFailed, g.RetryLevel, g.GameCompleted, g.Carrying,
                 g.ShieldPlaced})
    h.Flag(b);
  for (std::int32_t v : g.KnightsByRank) h.I32(v);
  for (std::int32_t v : g.KnightsSaved) h.I32(v);
}

void Board_Fields(Fnv64& h) {
  // Cells are counted from 1 to kCellCount, so slot 0 of Board is never hashed.
  for (int k = 1; k <= kCellCount; ++k) {
    const BoardCell& c = Board[std::size_t(k)];
    // ItemFrame is left out: it only picks the item's glitter picture, and
    // redrawing the map (after a pause, on focus regained) shortens it.
    for (std::int32_t v : {c.Content, c.Base, c.PreviewColour, c.Item, c.ItemLife, c.FadeTimer, c.Age, c.X, c.Y,
                           c.Knights, c.DepartureCount})
      h.I32(v);
    for (bool b : {c.DropTarget, c.Fresh, c.LineMark, c.Visited, c.Removing, c.Flashing, c.Emptied, c.Arrived,
                   c.Settled, c.ItemCandidate, c.MultiBridge, c.Dirty})
      h.Flag(b);
  }
}

void Well_Fields(Fnv64& h) {
  // Wells run from 1 to kWellCount, and each well's WellStock count follows its piece.
  for (int w = 1; w <= kWellCount; ++w) {
    const WellPiece& p = Wells[std::size_t(w)];
    for (std::int32_t v : {p.Shape, p.Rotation, p.AppearStep, p.X, p.Y}) h.I32(v);
    h.Flag(p.Highlighted);
    for (std::int32_t c : p.Colour) h.I32(c);
    h.Flag(p.Hidden);
    h.Flag(p.Highlighted);
    h.I32(WellStock[std::size_t(w)]);
  }
}

void Hint_Fields(Fnv64& h) {
  for (const HintRecord& hint : Hints) {
    for (std::int32_t v : {hint.TimesLeft, hint.Level, hint.Shown, hint.Delay, hint.AnchorX, hint.AnchorY}) h.I32(v);
    h.Flag(hint.Style);
    h.Flag(hint.Triggered);
    // Only the text's bytes are hashed, not its length. The next hint's integer fields follow
    // them.
    h.Bytes({reinterpret_cast<const std::uint8_t*>(hint.Text.data()), hint.Text.size()});
  }
  h.Flag(RotateHintDone);
  h.Flag(RulesOptions.ShowHints);
  h.Flag(Options.ShowHints);
  h.Flag(Flags.InGameHelpShown);
}

void Run_Table_Fields(Fnv64& h) {
  // A pop-up's size and place are only drawn (its width is its text's, which
  // needs the fonts), so they are left out.
  for (const ScorePopup& p : ScorePopups) {
    h.Flag(p.Active);
    h.Flag(p.ItemFlag);
    for (std::int32_t v : {p.Cell, p.Points, p.Step, p.Delay, p.Hold}) h.I32(v);
  }
  for (const Sparkle& s : Sparkles) {
    h.Flag(s.Active);
    h.I32(s.SizeStep);
    h.I32(s.Life);
    for (float f : {s.X, s.Y, s.DX, s.DY}) h.Float(f);
  }
  for (const KnightMove& m : KnightMoves) {
    h.Flag(m.Active);
    h.Flag(m.Departed);
    for (std::int32_t v : {m.Kind, m.TargetX, m.TargetY}) h.I32(v);
    for (float f : {m.PosX, m.PosY, m.DX, m.DY}) h.Float(f);
  }
}

// The piece in hand counts only while one is carried: what the hand held
// before is taken over by the next piece picked.
void Hand_Fields(Fnv64& h) {
  // Game.Carrying itself is already hashed in Game_Fields.
  if (!Game.Carrying) return;
  for (std::int32_t v : {Hand.CarriedShape, Hand.CarriedRotation, Hand.CarriedCount, Hand.CarriedX, Hand.CarriedY})
    h.I32(v);
  // CarriedCount is clamped to 0..7, so only CarriedCrystals[1..7] are read. A count of 9 hashes 7
  // crystals, and -1 hashes none.
  const int count = Hand.CarriedCount < 0 ? 0 : Hand.CarriedCount > 7 ? 7 : Hand.CarriedCount;
  for (int i = 1; i <= count; ++i) {
    const CarriedCrystal& c = Hand.CarriedCrystals[std::size_t(i)];
    h.I32(c.Colour);
    h.I32(c.X);
    h.I32(c.Y);
  }
  h.Flag(Hand.DropValid);
}

void Tick_Fields(Fnv64& h) {
  h.I32(Cauldron.CauldronFrame);
  h.Flag(Cauldron.CauldronActive);
  h.Flag(Cauldron.NoRoom);
  h.I32(Cauldron.DropPopupSlot);
  // Tick.FrameTime is left out: it is the frame's length, an input the
  // replay gives each frame (after a frame the game holds its own measure).
  for (std::int32_t v : Tick.CellBursts) h.I32(v);
  for (std::int32_t v : Tick.RankBursts) h.I32(v);
  for (std::int32_t v : Tick.RankBlink) h.I32(v);
  h.Flag(Tick.KnightsPanelChanged);
  h.Flag(Tick.LivesChanged);
  h.I32(LoopRun.FrameInSecond);
  h.Flag(LoopRun.LeftWasDown);
  h.Flag(LoopRun.RightWasDown);
  for (bool b : {LoopRun.ExitHalt, LoopRun.ExitWon, LoopRun.ExitLost, LoopRun.BoardCalm, LoopRun.PauseKey})
    h.Flag(b);
  h.Flag(Flags.HaltRequest);
  h.Flag(Flags.DeactivationPending);
}
}  // namespace

// The order of these calls is part of the digest's value.
std::uint64_t Rules_State_Digest() {
  Fnv64 h;
  Game_Fields(h);
  Board_Fields(h);
  Well_Fields(h);
  Hint_Fields(h);
  Run_Table_Fields(h);
  Hand_Fields(h);
  Tick_Fields(h);
  return h.Value();
}

std::uint64_t Frame_State_Digest() {
  Fnv64 h;
  // The rules digest goes in as two int32s, the low half first, which makes 8 bytes in
  // little-endian order.
  const std::uint64_t rules = Rules_State_Digest();
  h.I32(std::int32_t(rules));
  h.I32(std::int32_t(rules >> 32));
  // These are the frame's inputs, which Rules_State_Digest leaves out.
  for (std::int32_t v : {GameInput.MouseX, GameInput.MouseY, GameInput.KeyWell}) h.I32(v);
  h.Flag(GameInput.LeftClick);
  h.Flag(GameInput.RightClick);
  return h.Value();
}
