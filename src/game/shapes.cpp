/*
 * Holds the loaded shape tables and maps a class's first shape back to its class.
 */
#include "game/shapes.h"

std::array<BoardShape, kShapeCount + 1> BoardShapes;
std::array<WellShape, kShapeCount + 1> WellShapes;

int Class_Of_Start(int shape) {
  for (int q = 0; q < kClassCount; ++q)
    if (ShapeClassStart[q] == shape) return q;
  return -1;
}
