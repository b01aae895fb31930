// Where the dialog pictures lie on the misc picture: the frame pieces, the
// check boxes, the text field backgrounds and the scroll-bar track.
#pragma once

#include "core/surface.h"

namespace dialog_atlas {
constexpr Rect TopEdge{0, 571, 561, 32};
constexpr Rect BottomEdge{0, 604, 561, 28};
constexpr Rect LeftEdge{442, 0, 32, 404};
constexpr Rect RightEdge{475, 0, 28, 404};
constexpr Rect TopLeftCorner{504, 0, 54, 51};
constexpr Rect TopRightCorner{504, 52, 54, 51};
constexpr Rect BottomLeftCorner{504, 104, 54, 51};
constexpr Rect BottomRightCorner{504, 156, 54, 51};
// Check boxes: column 504 unchecked, 536 checked; row 208 plain, 240 under the pointer.
constexpr int CheckBoxUncheckedX = 504;
constexpr int CheckBoxCheckedX = 536;
constexpr int CheckBoxPlainY = 208;
constexpr int CheckBoxHoverY = 240;
constexpr int CheckBoxSize = 31;
// Text field backgrounds by size 0, 1, 2.
constexpr Rect TextFieldSmall{0, 77, 52, 32};
constexpr Rect TextFieldMedium{268, 445, 151, 32};
constexpr Rect TextFieldLarge{219, 489, 354, 32};
constexpr Rect ScrollbarTrack{342, 409, 188, 34};
}  // namespace dialog_atlas
