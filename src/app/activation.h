// The window's activation handling.
#pragma once

void Deactivate();
void Activate();
