// The player dialogs: "select player" (choose, create, delete), the create
// dialogs "create player" and "create player 1" (the first player, asked for
// when a game is started without one), "delete player" and the two messages
// "player error" and "create player error".
#pragma once

#include <cstdint>
#include <string>

struct PlayerDialogState {
  std::int32_t PendingSlot = 0;  // the slot chosen for a new or a deleted player
  std::string ReturnDialog;      // the create dialog to go back to after a name error
  int ErrorTitle = 10;           // "player error": 10 no player chosen, 11 ten players, 12 none to delete
  int NameError = 0;             // "create player error": one of the causes below
};
constexpr int kNameEmpty = 0, kNameTaken = 1, kNoRoom = 2;
extern PlayerDialogState PlayerDialogs;

// "select player": ten radio boxes with the players' names, the buttons
// select, new, delete and close in a column.
void Compose_Select_Player(int slot);
void Answer_Select_Player();
// "delete player": asks about the player of PendingSlot.
void Compose_Delete_Player(int slot);
void Answer_Delete_Player();
// "player error": the message of ErrorTitle.
void Compose_Player_Error(int slot);
void Answer_Player_Error();
// The create dialogs and their name message.
void Compose_Create_Player(int slot);
void Answer_Create_Player();
void Answer_Create_Player_1();
void Compose_Create_Player_Error(int slot);
void Answer_Create_Player_Error();

// "select player" is taken off without touching the screen, composed again
// from the table and shown where it stood, without animation or darkening.
void Rebuild_Select_Player();
