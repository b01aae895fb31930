// "error": the Internet Hall of Fame could not be fetched; only the local
// table is available.
#pragma once

void Compose_Error(int slot);
// Any answer takes the dialog off and selects the local table again.
void Answer_Error();
