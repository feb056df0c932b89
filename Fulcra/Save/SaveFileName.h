#pragma once

#include <string>

// Save and folder names come from phrases and from players: this keeps them to one file
// name inside the save folder. Separators, "..", control characters and characters that
// Windows refuses in file names are removed; what is left empty (or only ".") becomes the
// default name "savegame".
std::string CleanSaveFileName(const char* name);
