#pragma once
// Integer arithmetic of the board and the screens, on 32-bit signed values. Division
// by zero raises the general exception.

int IntMin(int A, int B);
int IntMax(int A, int B);

// A / B rounded up for B > 0.
int DivCeil(int A, int B);
// A / B rounded down for B > 0: -1 gives -1, -16 gives -1, -17 gives -2 with B = 16.
int DivFloor(int A, int B);

// Steps Value by Delta around a cycle: (Value + Delta) mod Count going up, and going
// down Value + Delta raised by Count until it is at least Low.
int WrapAdd(int Value, int Delta, int Low, int Count);

// Where an item Inner long starts to be centred in Outer.
int CenterOffset(int Inner, int Outer);
