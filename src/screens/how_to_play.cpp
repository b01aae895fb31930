#include "screens/how_to_play.h"

#include <string>

#include "core/app_state.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_windows.h"
#include "gfx/resources.h"
#include "platform/embedded.h"
#include "screens/dialog_catalogue.h"
#include "screens/dialog_flow.h"

HowToPlayState HowToPlay;

namespace {
constexpr int kNext = 12, kClose = 13, kPrevious = 14;
constexpr int kPictureX = 54, kPictureY = 87;
constexpr int kButtonRowFromBottom = 75;

// Draws the page HowToPlay.HelpPage: its picture, its number and its buttons.
void Compose_Page(int slot) {
  const int page = HowToPlay.HelpPage;
  HowToPlay.HelpPageSurface = cBitmap();
  // A missing picture leaves the page blank.
  if (HowToPlay.HelpPageSurface.CreateFromPicture(Embedded_Resource("help" + std::to_string(page))))
    HowToPlay.HelpPageSurface.RenderBitmap(Resources.DialogSurfaces[std::size_t(slot)].Picture(), kPictureX, kPictureY);
  Draw_Dialog_Text(slot, "Page " + std::to_string(page) + " of 8", 500, 25);
  Dialog_Button_Row(slot, kButtonRowFromBottom, Help_Page_Buttons(page));
}

// The page `page` replaces the one shown, in the same place, without the
// opening animation and without darkening again.
void Turn_To(const DialogEntry& entry, int page) {
  HowToPlay.HelpPage = page;
  DialogEntry turned = entry;
  turned.Compose = Compose_Page;
  Hide_Dialog(entry.slot, false, false);
  Build_Catalogue_Dialog(turned, true);
  Show_Dialog(entry.slot, false, false);
}
}  // namespace

unsigned Help_Page_Buttons(int page) {
  unsigned mask = 1u << kClose;
  if (page > 1) mask |= 1u << kPrevious;
  if (page < kHelpPages) mask |= 1u << kNext;
  return mask;
}

void Compose_How_To_Play(int slot) {
  HowToPlay.HelpPage = 1;
  Compose_Page(slot);
}

void Answer_How_To_Play() {
  const int result = Dialogs.DialogResult;
  Dialogs.DialogResult = 0;
  const DialogEntry* entry = Find_Dialog("how to play");
  if (!entry) return;
  // A page outside 1..8 is never turned to, even by a result the page does
  // not offer.
  const int page = HowToPlay.HelpPage;
  if (result == 1 << kNext && page < kHelpPages) {
    Turn_To(*entry, page + 1);
  } else if (result == 1 << kPrevious && page > 1) {
    Turn_To(*entry, page - 1);
  } else if (result == 1 << kClose) {
    Hide_Dialog(entry->slot, true, true);
    if (Flags.GameScreen) Return_To_Game();
  }
}
