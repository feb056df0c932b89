#pragma once

// The program's arguments, argument 0 being the program, copied into one text area of
// 4,096 bytes; arguments that no longer fit are left out.
extern int g_nArgumentCount;
extern const char* g_apArguments[];

void CopyArguments();
