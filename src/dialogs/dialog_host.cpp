/*
 * Thin forwarders to the host hooks, each doing nothing when its hook or the window is empty.
 * Dialog_Area_To_Screen writes to the stage first and then copies that area to the window, so the
 * stage always holds what the window shows.
 */
#include "dialogs/dialog_host.h"

#include "gfx/resources.h"
#include "dialogs/dialog_state.h"
#include "gfx/stage.h"

DialogHostHooks Dialog_Host;

void Dialog_Sound(int sample) {
  if (Dialog_Host.Play_Sound) Dialog_Host.Play_Sound(sample);
}

void Dialog_Arrow_Pointer() {
  if (Dialog_Host.Arrow_Pointer) Dialog_Host.Arrow_Pointer();
}

void Stage_To_Window(const Rect& area) {
  if (Dialog_Host.Window) Blit(*Dialog_Host.Window, area.x, area.y, Stage.Picture(), area.x, area.y, area.w, area.h);
}

void Dialog_Area_To_Screen(int slot, int rel_x, int rel_y, int screen_x, int screen_y, int width, int height) {
  if (!Valid_Dialog_Slot(slot)) return;
  Blit(Stage.Picture(), screen_x, screen_y, Resources.DialogSurfaces[std::size_t(slot)].Picture(), rel_x, rel_y, width,
       height);
  Stage_To_Window({screen_x, screen_y, width, height});
}
