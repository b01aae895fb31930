// The rules draw single-precision random numbers and compare them in single
// precision: a value from the shared generator cut to the 24 bits of a float,
// so it stays below 1.
#pragma once

float Rnd_Single();
// The same cut of a draw from the decorating generator.
float Rnd_Single_Decor();
