#pragma once
// The program's start-up and run: creates the application and its windows, runs the
// message loop until the main window closes, and returns the exit code.
int RunProgram();
