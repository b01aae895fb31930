// A pointer the window knows, by number. 0 = none.
#pragma once

using CursorHandle = int;
