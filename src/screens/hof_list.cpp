#include "screens/hof_list.h"

#include "common/conventions.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "dialogs/dialog_host.h"
#include "gfx/fonts.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "persist/record_text.h"
#include "screens/dialog_flow.h"
#include "screens/form_window.h"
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

void Draw_Entry(const ListColumns& c, int rank, const HallOfFameEntry& entry, int y) {
  Surface& stage = Stage.Picture();
  Draw_Centred(std::to_string(rank), c.rank_centre, y);
  const std::string name = Trim_Spaces(entry.Name);
  Draw_Text(name, c.name_left, y, stage, kListFont);
  // Cell d + 1 is the icon of difficulty d; a difficulty outside Easy..Hard has none.
  if (entry.Difficulty >= 0 && entry.Difficulty <= 2)
    Resources.DifficultyBalls.TransparentDraw(stage, c.name_left + Text_Width(name, kListFont) + kIconGap,
                                              y + kIconDrop, entry.Difficulty + 1, false);
  Draw_Centred(std::to_string(entry.Level), c.level_centre, y);
  const std::string score = Hof_Score_Text(entry.Score);
  Draw_Text(score, c.score_right - Text_Width(score, kListFont), y, stage, kListFont);
}
}  // namespace

std::string Hof_Score_Text(std::int64_t score) {
  if (score >= 1000001) return Format(score, "###\\,###\\,##0");
  if (score >= 1001) return Format(score, "###\\,##0");
  return std::to_string(score);
}

void Clear_Hall_Of_Fame_List() {
  Blit(Stage.Picture(), kListArea.x, kListArea.y, Resources.HofListBackground.Picture());
  List_To_Window();
}

void Draw_Hall_Of_Fame_List() {
  Blit(Stage.Picture(), kListArea.x, kListArea.y, Resources.HofListBackground.Picture());
  Dialog_Sound(kSoundKnightsMarch);
  const HallOfFameTables& table =
      HofScreenTabs.SelectedTab == kLocalTab ? HallOfFame : InternetHallOfFame;
  for (int rank = 1; rank <= kHallOfFamePlaces; ++rank) {
    if (!Flags.DeactivationPending) Wait(kRowPauseMs, true);
    const int y = kFirstRowY + kRowHeight * (rank - 1);
    for (int mode = 0; mode < kHallOfFameModes; ++mode)
      Draw_Entry(kColumns[mode], rank, table[std::size_t(mode)][std::size_t(rank - 1)], y);
    List_To_Window();
    if (Timing.SkipWaits && !Flags.DeactivationPending) break;
  }
}

void Show_Local_Hof_Tab() {
  Select_Hof_Tab(kLocalTab);
  Draw_Hall_Of_Fame_List();
}

void Show_Internet_Hof_Tab() {
  Select_Hof_Tab(kInternetTab);
  Clear_Hall_Of_Fame_List();
  Fetch_Internet_Table();
}
