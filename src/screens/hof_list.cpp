#include "screens/hof_list.h"

#include "common/conventions.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/dialog_host.h"
#include "gfx/fonts.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "persist/options.h"
#include "persist/record_text.h"
#include "platform/settings_store.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"
#include "screens/hof_internet_replays.h"
#include "screens/hof_replays.h"
#include "screens/hof_story_screens.h"
#include "screens/hof_upload.h"


namespace {
constexpr Rect kListArea{90, 169, 620, 290};
constexpr int kListFont = 4;
constexpr int kFirstRowY = 164, kRowHeight = 19;
constexpr int kRowPauseMs = 50;
constexpr int kIconGap = 6, kIconDrop = 9;

// Where the columns of one mode's table stand.
struct ListColumns {
  int rank_centre, name_left, level_centre, score_right;
};
constexpr ListColumns kColumns[kHallOfFameModes] = {{99, 113, 272, 359}, {442, 456, 614, 701}};

void List_To_Window() {
  if (Form) Blit(Form->Window(), kListArea.x, kListArea.y, Stage.Picture(), kListArea.x, kListArea.y, kListArea.w,
                 kListArea.h);
}

void Draw_Centred(const std::string& text, int centre, int y) {
  Draw_Text(text, Centred_Text_Left(text, centre, kListFont), y, Stage.Picture(), kListFont);
}

// One row: the rank (none in the level records), the name with the
// difficulty's ball (results only), the level and the score. Returns where
// the name, with its ball, ends.
int Draw_Entry(const ListColumns& c, int rank, const HallOfFameEntry& entry, int y, bool with_ball) {
  Surface& stage = Stage.Picture();
  if (rank > 0) Draw_Centred(std::to_string(rank), c.rank_centre, y);
  const std::string name = Trim_Spaces(entry.Name);
  Draw_Text(name, c.name_left, y, stage, kListFont);
  int name_end = c.name_left + Text_Width(name, kListFont);
  // Cell d + 1 is the icon of difficulty d; a difficulty outside Easy..Hard has none.
  if (with_ball && entry.Difficulty >= 0 && entry.Difficulty <= 2) {
    Resources.DifficultyBalls.TransparentDraw(stage, name_end + kIconGap, y + kIconDrop, entry.Difficulty + 1, false);
    name_end += kIconGap + Resources.DifficultyBalls.CellWidth();
  }
  Draw_Centred(std::to_string(entry.Level), c.level_centre, y);
  const std::string score = Hof_Score_Text(entry.Score);
  Draw_Text(score, c.score_right - Text_Width(score, kListFont), y, stage, kListFont);
  return name_end;
}

// The level records of the page shown: twelve levels a page, both modes
// side by side, each row with the record's holder, its level and its score.
constexpr int kLevelsPerPage = 12;

void Draw_Level_Record_Row(int mode, int row, int level, int y) {
  const HallOfFameEntry& record = LevelRecords[std::size_t(mode)][std::size_t(level)];
  const ListColumns& c = kColumns[mode];
  if (record.Score <= 0) {
    // No record yet: the level alone.
    Draw_Centred(std::to_string(level), c.level_centre, y);
    return;
  }
  HallOfFameEntry shown = record;
  shown.Level = level;
  const int name_end = Draw_Entry(c, 0, shown, y, false);
  Note_Hof_Replay_Row(mode, row, name_end, y, Hof_Replays.Of_Level_Record(mode, level), Trim_Spaces(record.Name));
}

// The line between the two tables runs down the middle of the list area
// (its knob included); the notice, centred across both, covers it with the
// paper beside it, and the list's background brings it back.
constexpr Rect kDivider{395, kListArea.y, 10, kListArea.h};
constexpr int kPaperShift = 20;

// In place of the Internet table when no server is set: that there is none,
// and the two ways a player sets one.
void Draw_No_Server_Notice() {
  Blit(Stage.Picture(), kDivider.x, kDivider.y, Stage.Picture(), kDivider.x - kPaperShift, kDivider.y, kDivider.w,
       kDivider.h);
  const std::string settings = Settings_Path(kSettingsApplication);
  const struct {
    std::string text;
    int y;
  } lines[] = {
      {"No Internet Hall of Fame is set, so nothing is fetched or sent.", 190},
      {"To follow your community's Hall of Fame, close the game and add", 235},
      {"these two lines to " + settings + ":", 254},
      {"[Online]", 288},
      {"Server=http://hof.example.org", 307},
      {"with the address your community gives, or start the game with", 343},
      {"BRIVALE_HOF_SERVER=http://hof.example.org", 362},
  };
  for (const auto& line : lines) Draw_Centred(line.text, kListArea.x + kListArea.w / 2, line.y);
  List_To_Window();
}
}  // namespace

std::string Hof_Score_Text(std::int64_t score) {
  if (score >= 1000001) return Format(score, "###\\,###\\,##0");
  if (score >= 1001) return Format(score, "###\\,##0");
  return std::to_string(score);
}

void Clear_Hall_Of_Fame_List() {
  Blit(Stage.Picture(), kListArea.x, kListArea.y, Resources.HofListBackground.Picture());
  Forget_Hof_Replay_Rows();
  List_To_Window();
}

void Draw_Hall_Of_Fame_List() {
  Blit(Stage.Picture(), kListArea.x, kListArea.y, Resources.HofListBackground.Picture());
  Forget_Hof_Replay_Rows();
  Dialog_Sound(kSoundKnightsMarch);
  const bool levels = HofScreenTabs.SelectedTab == kLevelsTab;
  const bool local = HofScreenTabs.SelectedTab == kLocalTab;
  const HallOfFameTables& table = local ? HallOfFame : InternetHallOfFame;
  const int rows = levels ? kLevelsPerPage : kHallOfFamePlaces;
  for (int row = 0; row < rows; ++row) {
    if (!Flags.DeactivationPending) Wait(kRowPauseMs, true);
    const int y = kFirstRowY + kRowHeight * row;
    for (int mode = 0; mode < kHallOfFameModes; ++mode) {
      if (levels) {
        Draw_Level_Record_Row(mode, row, HofScreenTabs.LevelsPage * kLevelsPerPage + row + 1, y);
        continue;
      }
      const HallOfFameEntry& entry = table[std::size_t(mode)][std::size_t(row)];
      const int name_end = Draw_Entry(kColumns[mode], row + 1, entry, y, true);
      // The local results were played here and their replays are kept; an
      // Internet result offers its replay once the server verified it.
      if (local) Note_Hof_Replay_Row(mode, row, name_end, y, Hof_Replays.Of_Hof_Place(mode, row), Trim_Spaces(entry.Name));
      else Note_Hof_Replay_Row(mode, row, name_end, y, Internet_Replay_Row(mode, row));
    }
    List_To_Window();
    if (Timing.SkipWaits && !Flags.DeactivationPending) break;
  }
}

void Show_Local_Hof_Tab() {
  Select_Hof_Tab(kLocalTab);
  Draw_Hall_Of_Fame_List();
}

void Show_Level_Records_Tab() {
  constexpr int kPages = (kRecordLevels + kLevelsPerPage - 1) / kLevelsPerPage;
  HofScreenTabs.LevelsPage =
      HofScreenTabs.SelectedTab == kLevelsTab ? (HofScreenTabs.LevelsPage + 1) % kPages : 0;
  Select_Hof_Tab(kLevelsTab);
  Draw_Hall_Of_Fame_List();
}

void Show_Internet_Hof_Tab() {
  Select_Hof_Tab(kInternetTab);
  Clear_Hall_Of_Fame_List();
  if (!Internet_Hof_Set()) {
    Draw_No_Server_Notice();
    return;
  }
  Fetch_Internet_Table();
}
