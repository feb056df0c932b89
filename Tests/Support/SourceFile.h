#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A file of the source tree, as "Content/System/Configs/SystemDictionary.xml"; empty when
// there is none. For tests of the demo content's hand-written files.
inline std::string ReadSourceFile(const char* relative) {
  std::ifstream in(std::string(PANNATO_SOURCE_DIR "/").append(relative), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
