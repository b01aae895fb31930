// A program linked with the network libraries uses them directly.
#include "online/net_calls.h"

namespace online {
const NetCalls* Net_Calls() { return &Linked_Net_Calls(); }
}  // namespace online
