#pragma once

#include <cstdint>

// The dictionary identifier of a named asset (texture, material, effect): "ID$" and the name,
// or "ID$", the owner's base directory and the name when the owner keeps directories in its
// identifiers. Cut to the buffer's size.
void MakeTextureId(char* id, uint32_t size, const char* name, const char* baseDirectory, bool directoryInId);
