// The Crystal Wells on screen: each well's piece drawn with the small cells
// sheet in one of its looks, the hover highlight, the appearing animation of
// a new piece and the crystal balls that hide pieces.
#pragma once

constexpr int kHighlightedStyle = 8;  // styles 1..7 fade in, 0 is the normal look

// Draws the well's piece: crystal i with cell 7 x style + colour(i) of the
// small cells sheet. Highlighted becomes (style = 8).
void Draw_Well_Piece(int well, int style);
// The piece box of a well: strictly inside the picture of its piece.
bool In_Piece_Box(int well, int x, int y);
// The fixed box of a crystal ball (x 680..750 across).
bool In_Crystal_Ball_Box(int well, int x, int y);
// The point the crystal-ball hint shows when well w (1..3) shows a ball; its
// bubble (with the tail on the right) points into the ball.
constexpr int kBallHintX = 500;
constexpr int Ball_Hint_Y(int well) { return 122 * well - 32; }
// Frame steps: the hover highlight, and the appearing animation with its
// stock numbers (on even frames).
void Highlight_Wells();
void Animate_Wells();
