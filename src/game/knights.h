// Knights walking along bridges: their departures, steps, arrivals,
// promotions and rescues.
#pragma once

// One frame of the knights: every walking knight and collapse moves one step,
// leaves its castle on its first step, releases the pop-ups of the crystals
// it passes (taking or destroying their items) and arrives at its target.
// When a knight left or reached a castle, the bridges are checked again and
// the pass repeats, so a knight arriving where a bridge waits walks on in the
// same frame and earns the chain bonus. At the end, pop-ups due to start
// begin to show.
void Knight_Pass();
