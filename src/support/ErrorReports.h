#pragma once
// The three ways a unit reports a fault to the user: a broken assumption
// (Precondition), an internal fault (ProgramError) and a doubtful value the program can
// survive (RuntimeWarning). Main thread only.
#include <string>

// Does nothing when Condition holds or after a ProgramError. Otherwise asks the user
// whether to continue; No ends the program at once.
void Precondition(bool Condition, const std::string& Where);

// Raises the general exception with the program-error text. Later failing
// preconditions stay silent, since they are most likely consequences of this fault.
[[noreturn]] void ProgramError(const std::string& Message);

// Asks whether to terminate the program; Yes asks the application to terminate and
// abandons the current operation with the silent EAbort, No returns.
void RuntimeWarning(const std::string& Where, const std::string& What);

// True once a ProgramError has been raised in this run.
bool ErrorLatched();

// Tests run many scenarios in one process; this puts the latch back to its start value.
void ResetErrorLatchForTests();
