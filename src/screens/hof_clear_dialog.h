// "hof clear": asked over the options dialog before the local Hall of Fame
// and the level records go back to their first contents.
#pragma once

void Compose_Hof_Clear(int slot);
// Any answer closes it and leaves the options dialog awaiting its own; yes
// refills and saves the local Hall of Fame.
void Answer_Hof_Clear();
