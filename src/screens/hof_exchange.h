// One exchange with the Internet Hall of Fame server as the player sees it:
// the connecting notice with the busy pointer, standing at least 1.5 s, the
// window drawn meanwhile with its input held, and the sending rule (the
// connection check, or "Internet Always Connected"). A close request ends
// the request and closes the game.
#pragma once

#include <functional>

#include "online/hof_transfer.h"

// Runs `request` under the notice; returns what it returned (false when the
// sending rule kept it from being sent).
bool Run_Hof_Exchange(const std::function<bool(const online::WhileWaiting&)>& request);

// The program is closing (the window's close request came meanwhile).
bool Hof_Exchange_Closing();
