// What becomes of a bonus item when its crystal is used: a knight walking
// over it takes it, a collapse running over it destroys it.
#pragma once

// The class 1..11 of an item kind, 0 for no item.
int Item_Class_Of(int kind);
// The sample played when an item of this kind is lost (it expires or is
// destroyed): 12 a treasure, 1 poison or a Cursed Amulet, 13 a shield; -1
// for no item.
int Item_Loss_Sound(int kind);

// A knight takes the item of the cell: its sound, a life from a shield while
// lives are short, and the level's counts of treasures and penalties.
void Take_Item(int cell);
// A collapse destroys the item of the cell.
void Destroy_Item(int cell);
