#pragma once

#include <string>

// XML text of elements "a" nested depth deep.
inline std::string NestedXml(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}
