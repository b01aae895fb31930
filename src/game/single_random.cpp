#include "game/single_random.h"

#include "common/conventions.h"

// floor(Rnd() * 2^24) / 2^24: 24 bits over 2^24, which a float holds exactly.
float Rnd_Single() { return float(Rnd_Top24()) * 0x1.0p-24f; }
float Rnd_Single_Decor() { return float(Rnd_Decor_Top24()) * 0x1.0p-24f; }
