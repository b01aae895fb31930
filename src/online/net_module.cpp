// brivale-net.so: the network calls for a game that opens them on first use.
#include "online/net_calls.h"

extern "C" __attribute__((visibility("default"))) const online::NetCalls* brivale_net_calls() {
  return &online::Linked_Net_Calls();
}
