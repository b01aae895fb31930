#include "game/single_random.h"

#include <cmath>

#include "common/conventions.h"

float Rnd_Single() { return float(std::floor(Rnd() * 16777216.0) / 16777216.0); }
float Rnd_Single_Decor() { return float(std::floor(Rnd_Decor() * 16777216.0) / 16777216.0); }
