#pragma once
// The buttons of a game controller as the program sees them: the layout of the common
// pads (A at the bottom of the four face buttons, B at the right), the direction pad
// and the left stick pushed well over (both give the four directions), and the
// controller in use being unplugged.
enum class TPadButton { A, B, X, Y, Start, Back, Up, Down, Left, Right, Removed };
