#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A 2D layout file (".2dl"): the resource list of its "Resources" element and the objects
// of its "Layout" element, written as the layout reader reads them. Every field of an
// object's kind is written (a "Graph" has only its resource and visibility).
struct SLayoutResourceEntry {
  std::string type;  // the element: "Texture", "Font", "Layout2D", ...
  std::string name;
  std::string fileName;
  std::vector<std::pair<std::string, std::string>> attributes;  // written after "Name" and "FileName"
};

struct SLayoutObjectRecord {
  std::string type = "Dummy";  // "Sprite2D", "Text", "Dummy", "Graph"; any other is written bare
  bool named = true;
  std::string name;
  bool hasResource = false;
  std::string resourceType;
  std::string resourceName;
  bool visible = true;
  float x = 0, y = 0;
  float width = 0, height = 0;   // not for "Text"
  float scaleX = 1, scaleY = 1;  // not for "Text"
  uint8_t red = 128, green = 128, blue = 128, alpha = 128;
  // "Text" only.
  float fontSize = 20, wrapWidth = 100;
  bool justify = false;
  std::string horizAlign = "Centre", vertAlign = "Centre";  // "Start", "End" or anything else
  bool dictionary = false;  // "TextSource": "Dictionary" with phraseId, else "Plain" with text
  std::string phraseId;
  std::string text;
};

// An object of that type and name, bound to the named resource unless the resource type is
// empty, with every other field at its default.
SLayoutObjectRecord LayoutObject(const char* type, const char* name, const char* resourceType = "",
                                 const char* resourceName = "");

struct SLayoutFile {
  std::string root = "Layout2D";
  std::string directory;  // when not empty, a "Directory" element with this "Path" heads the list
  std::vector<SLayoutResourceEntry> resources;
  std::vector<SLayoutObjectRecord> objects;
};

std::string WriteLayout2D(const SLayoutFile& file);
