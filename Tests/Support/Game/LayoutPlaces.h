#pragma once

// Where the program's 2D layouts (the menu's screens, the HUD) draw their objects in a window
// of the program: places read from the content's own files and projected under the 2D
// layouts' camera into the window's screen frame (Fulcra/Render/ScreenFrame.h).

#include <string>

#include "Support/ProgramWindow.h"

struct SLayoutPoint {
  float x = 0, y = 0;  // world units, y up
};

class CLayoutPlaces {
 public:
  // The folder holding "App/Gui/".
  explicit CLayoutPlaces(std::string content) : m_Content(std::move(content)) {}

  static SWindowPixel Project(SLayoutPoint point, SWindowSize window);
  // The centre of an object of a ".2dl" file; a missing one fails the test.
  SLayoutPoint ObjectPoint(const char* layout, const char* object) const;
  // The centre of the object a GUI document's item is placed on.
  SLayoutPoint ItemPoint(const char* document, const char* item) const;

 private:
  std::string m_Content;
};
