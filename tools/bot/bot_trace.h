// The bot's reasoning, move by move, on standard error when the environment
// variable BRIVALE_BOT_TRACE is set: what a level designer reads to see why
// a level was lost.
#pragma once

#include <cstdio>
#include <cstdlib>

template <class... Args>
void Bot_Trace(const char* format, Args... args) {
  static const bool on = std::getenv("BRIVALE_BOT_TRACE") != nullptr;
  if (on) std::fprintf(stderr, format, args...);
}
