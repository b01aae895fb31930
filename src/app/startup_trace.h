// Start-up milestones for measuring how long starting takes: when the
// environment variable BRIVALE_STARTUP_TRACE names a file, each milestone
// appends a line "<name> <ms> <cpu ms>" to it: the system's monotonic clock in
// milliseconds (the clock a launching program reads too) and the CPU time the
// process has used so far. Without the variable nothing is written.
#pragma once

void Startup_Milestone(const char* name);
// The next frame the window shows (through the transitions' Present hook)
// is recorded as the milestone `name` once it has been handed to the display.
void Startup_Milestone_At_Next_Frame(const char* name);
