#include "screens/replay_watch.h"

#include <optional>

#include "audio/music_flow.h"
#include "audio/sample_table.h"
#include "core/app_state.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "game/rule_sounds.h"
#include "gfx/stage.h"
#include "gfx/transitions.h"
#include "loop/cell_sprites.h"
#include "loop/custom_cursor.h"
#include "loop/dirty_rects.h"
#include "loop/loop_host.h"
#include "loop/map_drawing.h"
#include "loop/panel.h"
#include "platform/cursor_file.h"
#include "replay/data_digest.h"
#include "replay/kept_game_state.h"
#include "replay/replay_file.h"
#include "replay/replay_runner.h"
#include "replay/watch_controls.h"
#include "screens/form_window.h"
#include "screens/hof_story_screens.h"
#include "screens/in_game_help.h"
#include "screens/level_screen.h"
#include "screens/replay_error_dialog.h"
#include "screens/screen_actions.h"
#include "screens/screen_flow.h"
#include "screens/watch_panel.h"

namespace {
constexpr int kLastLevel = 36;
constexpr double kPausedTurnMs = 20;
// A watcher that falls further behind than this (a slow machine at x8)
// shows the frames as fast as it can rather than hurrying to catch up.
constexpr double kMostBehindMs = 100;
// The last level's end stays on the screen this long before watching ends.
constexpr double kEndHoldMs = 3000;

struct WatchSession {
  bool active = false;
  bool screen_up = false;  // the game screen with the controls is built
  bool paused_by_focus = false;
  WatchControls controls;
};
WatchSession Session;

bool Quitting() { return Form && Form->Quit_Requested(); }
bool Leaving() { return Session.controls.Stopped() || Quitting(); }

// A command from a control or a key. Stop and next cut short what waits (a
// curtain, the level-complete picture).
void Apply(WatchCommand command) {
  if (command == WatchCommand::None) return;
  Session.controls.Apply(command);
  if (command == WatchCommand::Stop || command == WatchCommand::Next) Timing.SkipWaits = true;
  if (Session.screen_up && !Leaving()) Show_Watch_Controls(Session.controls);
}

// What a wait left behind once it is over (a close request keeps it).
void Settle_Skip() {
  if (!Quitting()) Timing.SkipWaits = false;
}

// The game's arrow, drawn by the loop at the recorded positions: the
// player's custom set when it is loaded, else the first set read here.
class WatchedPointerPicture {
 public:
  WatchedPointerPicture() {
    if (Cursors.ArrowCursor) {
      WatchedPointer = Cursors.ArrowCursor;
      return;
    }
    CursorImage image;
    if (Form && Load_Cursor_File(Program_Path("images/pointer1.cur"), image))
      own_ = WatchedPointer = Form->Window_Display().Create_Cursor(image);
  }
  ~WatchedPointerPicture() {
    WatchedPointer = 0;
    if (own_ && Form) Form->Window_Display().Destroy_Cursor(own_);
  }

 private:
  CursorHandle own_ = 0;
};

// The effects asked for while levels are played unseen are dropped.
void Drop_Sounds() { Take_Sound_Requests(); }

bool Music_Fading() { return Form && Form->tmrMusic.Enabled(); }

LoopHostHooks Watch_Hooks() {
  LoopHostHooks hooks;
  hooks.Window = &Form->Window_Display();
  hooks.Music_Fade_Running = Music_Fading;
  hooks.Select_Hint = Select_Hint;
  hooks.Serve_Hint_Bubble = Serve_Hint_Bubble;
  // No window timer, no enabling or disabling: the halts the replay holds
  // open none of the game's dialogs, and the controls stay in use.
  return hooks;
}

// The rest of the level that plays, without drawing, pacing or sound.
void Play_Unseen(ReplayRunner& runner) {
  Display* window = Loop_Host.Window;
  auto player = RuleSounds.Player;
  Loop_Host.Window = nullptr;
  RuleSounds.Player = Drop_Sounds;
  while (runner.Step_Frame()) {
  }
  Drop_Sounds();
  RuleSounds.Player = player;
  Loop_Host.Window = window;
}

// The game screen of the level the runner has set up, built as the game
// builds it, with the watching controls in the game buttons' place.
void Open_Watched_Level(const WatchRequest& request) {
  Build_Game_Screen();
  // The game buttons keep their places, so that the recorded clicks on them
  // are served as in play, but show nothing: the controls stand there.
  ScreenControls.LargeButtonSheet = cSpriteBitmaps();
  Store_Cell_Backgrounds();
  Place_Watch_Controls(Session.controls);
  Draw_Watch_Notice(Watch_Notice_Text(Game.Level, request.player), false);
  Flags.GameScreen = true;
  Session.screen_up = true;
  Show_Game_Screen(2);
  Settle_Skip();
  Form->Set_Enabled(true);
}

// Plays the level's frames at the chosen speed until the level's inputs are
// used up; the controls are served between frames.
void Play_Seen(ReplayRunner& runner) {
  double due = Now_Ms();
  while (!Leaving()) {
    Settle_Skip();
    if (Session.controls.Take_Next()) {
      Play_Unseen(runner);
      return;
    }
    if (Session.controls.Paused()) {
      Wait(kPausedTurnMs, true);
      due = Now_Ms();
      continue;
    }
    if (!runner.Step_Frame()) return;
    due += Session.controls.Frame_Ms();
    const double now = Now_Ms();
    if (due > now) Wait(due - now, true);
    else if (now - due > kMostBehindMs) due = now;
  }
}

// The level has ended: the panel shows the settled score and lives, and the
// map leaves as it does in the game (the level-complete picture after a win).
void Show_Level_End(bool last) {
  Draw_Score();
  Draw_Lives();
  Flush_Dirty_Rects(Form->Window(), Stage.Picture());
  if (Game.LevelWon || Game.LevelFailed || Game.RetryLevel) {
    Level_End_Music(Game.LevelWon && Game.Level == kLastLevel, !Game.LevelWon);
    if (Options.MusicOn) Form->tmrMusic.Set_Enabled(true);
    Clear_Map(false);
    Settle_Skip();
  }
  if (!last || Leaving()) return;
  Draw_Watch_Notice("The replay is over", true);
  Wait(kEndHoldMs, true);
}

std::optional<ReplayFile> Read_Watchable(const WatchRequest& request, std::string& error) {
  std::optional<ReplayFile> replay = Read_Replay_File(request.path, error);
  const std::string name = Replay_File_Name(request.path);
  if (!replay) {
    if (error.starts_with(request.path)) error = name + error.substr(request.path.size());
    return std::nullopt;
  }
  const std::optional<std::uint64_t> ours = Game_Data_Digest(ProgramFolder);
  if (ours && *ours != replay->data_digest) {
    error = name + ": recorded with other level data than this game's";
    return std::nullopt;
  }
  if (replay->levels.empty()) error = name + ": the replay holds no level";
  else if (request.entry >= replay->levels.size()) error = name + ": the replay has no such level entry";
  if (!error.empty()) return std::nullopt;
  return replay;
}

// Plays the replay; an empty answer when it played as recorded, else the line
// saying where it did not.
std::string Play(const ReplayFile& replay, const WatchRequest& request) {
  ReplayRunner runner(replay, Watch_Hooks());
  WatchedPointerPicture pointer;
  for (std::size_t entry = 0; entry < request.entry; ++entry) {
    if (!runner.Start_Level()) break;
    Play_Unseen(runner);
    if (!runner.Finish_Level() || Quitting()) break;
  }
  bool first = true;
  while (!runner.Failed() && !Leaving() && runner.Start_Level()) {
    if (!first) Curtain_Close(Form->Window(), Stage.Picture(), 1);
    first = false;
    Settle_Skip();
    Open_Watched_Level(request);
    Play_Seen(runner);
    if (Leaving() || !runner.Finish_Level()) break;
    const bool last = runner.Entry() + 1 == replay.levels.size();
    if (last) runner.Check_Result();
    if (!runner.Failed()) Show_Level_End(last);
  }
  if (runner.Failed()) return "This replay does not play as it was recorded (" + runner.Difference() + ")";
  return {};
}

// Back where the watching came from; the level tune gives way to the menu's.
void Go_Back(WatchReturn back) {
  if (Options.SoundOn) Stop_Cauldron_Loop();
  Settle_Skip();
  if (!Quitting()) {
    Form->Set_Enabled(false);
    Fade();
    if (back == WatchReturn::HallOfFame) Start_HoF(HofScreenTabs.SelectedTab);
    else Start_Menu();
  }
  Flags.GameScreen = false;
  Form->Set_Enabled(true);
}
}  // namespace

std::string Replay_File_Name(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Watching_Replay() { return Session.active; }

void Watch_Replay(const WatchRequest& request) {
  if (!Form || Session.active) return;
  std::string error;
  std::optional<ReplayFile> replay = Read_Watchable(request, error);
  if (!replay) {
    Tell_Replay_Error(error);
    return;
  }
  Session = {};
  Session.active = true;
  Form->Set_Enabled(false);
  // A halt asked for the screen that is left goes with it.
  Form->tmrWait.Set_Enabled(false);
  Flags.HaltRequest = Flags.DeactivationPending = false;
  Fade();
  Flags.MenuScreen = Flags.HofScreen = false;
  {
    KeptGameState kept;
    error = Play(*replay, request);
  }
  Session.active = false;
  Go_Back(request.back);
  if (!error.empty() && !Quitting()) Tell_Replay_Error(error);
}

void Watch_Input(const InputEvent& event) {
  const WatchControls& controls = Session.controls;
  if (!Session.screen_up) {
    if (event.kind == InputEvent::KeyDown && !event.repeat) Apply(Watch_Key_Command(event.key));
    return;
  }
  switch (event.kind) {
    case InputEvent::MouseDown:
      if (event.button == Button_Left) Press_Watch_Control(event.x, event.y, controls);
      break;
    case InputEvent::MouseMove: Move_Over_Watch_Controls(event.x, event.y, event.button != Button_None, controls); break;
    case InputEvent::MouseUp:
      if (event.button == Button_Left) Apply(Release_Watch_Control(event.x, event.y, controls));
      break;
    case InputEvent::KeyDown:
      if (!event.repeat) Apply(Watch_Key_Command(event.key));
      break;
    case InputEvent::Character: Apply(Watch_Character_Command(event.ch)); break;
    default: break;
  }
}

void Watch_Focus(bool active) {
  if (!active) {
    if (Options.SoundAvailable) Pause_All_Audio();
    if (!Session.controls.Paused()) {
      Session.paused_by_focus = true;
      Apply(WatchCommand::Pause);
    }
    return;
  }
  Resume_All_Audio();
  if (Session.paused_by_focus && Session.controls.Paused()) Apply(WatchCommand::Pause);
  Session.paused_by_focus = false;
}
