#pragma once

// The engine's platform root: the program entry, the game window and its procedure, the
// graphics device with its modes, window / full-screen switches, device loss, the
// render suspension bracket, the message pump, and engine start-up and shutdown.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
struct Window;
}

// The game's main function; runs once the device is ready and returns when the game ends.
using GameMainFunction = void (*)(int argumentCount);
// Sees every window message first; returning 0 swallows it.
using MessageFilter = intptr_t (*)(Platform::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The keyboard and mouse tables' view of every window message.
using KeyboardHook = void (*)(uint32_t message, intptr_t lParam, uintptr_t wParam);

// The program: returns the exit status.
int EngineMain(int argumentCount, const char* const* arguments, GameMainFunction gameMain);

void EngineCreateWindowAndDevice();
void EngineCreateDevice();
void EngineReleaseDevice();
void EngineResetDevice();
// The flags say whether the system cursor shows over the window. Without a windowed mode
// for the desktop's format, EngineSetWindowed reports it and the display stays in full screen.
void EngineSetFullScreen(int showCursor);
void EngineSetWindowed(int showCursor);
// False once the quit message arrived.
bool EnginePumpMessages();
bool EngineUpdate();
// Whether a scene was begun; a frame that began is ended by EnginePresentFrame.
bool EngineBeginFrame();
void EnginePresentFrame();
// A counted bracket around every device change: rendering is ready only at count 0.
void SuspendRendering();
void ResumeRendering();
void EngineInit();
void EngineDeinit();
void EngineShutdown();
// Whether the program's window is the active one; any thread may ask.
bool IsAppActive();
// Posts the quit message: the next EnginePumpMessages answers false.
void EnginePostQuit();
// For tests that play: called at the start of every message pump that reads the queue, so
// that a test can put its next input there; null for none.
using PumpHook = void (*)();
void SetPumpHook(PumpHook hook);
// The game window's client area and the desktop it is on, in pixels; 0 x 0 without a window.
void GetWindowClientSize(int& width, int& height);
void GetDesktopSize(int& width, int& height);
// The client width the window takes when windowed (its height is 768).
int GetConfiguredWindowWidth();
bool IsEngineWindowed();
// A wide display: cameras made from now on start with the 16:9 projection.
void SetWideScreenDisplay(bool wide);
bool IsWideScreenDisplay();

// The folder of the running program, without a trailing separator.
std::string GetProgramFolder();
// False, with the working directory unchanged, when there is no such folder.
bool SetWorkingFolder(const char* path);
// Whether a file of that name lies in the program's folder.
bool IsFileBesideProgram(const char* name);
// The working directory, without a trailing separator (except the root "/").
std::string GetWorkingFolder();
// Names of the files in a folder below the working directory ('\' or '/' between its
// parts, any letter case), in the order the system lists them; empty when there is no such
// folder. The working directory is left alone.
std::vector<std::string> ListWorkingFolderFiles(const char* folder);

intptr_t EngineWindowProc(Platform::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Reads "-multisample <count>" from the command-line text: the count clamped to 0..8,
// 0 without the word.
uint32_t ReadMultisampleArgument(const char* commandLine);
