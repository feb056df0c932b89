#pragma once

// Long steps (creating the resources of a list, reading the items of a file) ask between two
// items whether the player asked the program to close, and end it there: a close is acted on
// within a second however long the step would still take.

// Whether the player asked the program to close. On the main thread the window's waiting
// messages are looked at, at most every 50 ms, and none is taken, so that the frame loop still
// gets them in order; any other thread sees what the main thread saw.
bool IsCloseRequested();
// Ends the program with status 0 when IsCloseRequested answers true: no save is being
// written between the items of a load, so nothing is lost.
void EndIfCloseRequested();
// The main thread's pump took the quit message.
void NoteCloseRequested();
// A new run of the engine: no close asked for.
void ResetCloseRequest();
