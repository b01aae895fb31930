// The level clock, counted down once a game second in both modes; only the
// Arcade Game shows it and loses the level when it reaches 0:00. After an
// Arcade win it runs down quickly for show while the points are counted.
#pragma once

void Run_Clock(int frame_in_second);
