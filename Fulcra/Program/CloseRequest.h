#pragma once

// Long steps (creating the resources of a list, reading the items of a file) ask between two
// items whether the player asked the program to close, and end it there: a close is acted on
// within a second however long the step would still take.

// Whether the player asked the program to close during the engine's current run: the pump took
// the quit message, the window went, or one of those messages waits. On the main thread the
// window's waiting messages are looked at, at most every 50 ms, and none is taken, so that the
// frame loop still gets them in order; any other thread sees what the main thread saw. The
// engine's own end (its quit flag set by the shutdown) asks for nothing.
bool IsCloseRequested();
// Ends the program with status 0 when IsCloseRequested answers true: no save is being
// written between the items of a load, so nothing is lost.
void EndIfCloseRequested();
// The main thread's pump took the quit message, or the window went.
void NoteCloseRequested();
// A run of the engine begins, or has ended: no close asked for.
void ResetCloseRequest();
