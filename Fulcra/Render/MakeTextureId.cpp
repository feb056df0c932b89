/*
 * Builds an asset identifier by formatting "ID$", the base directory when asked for, and the name
 * into the caller's buffer.
 */
#include "Fulcra/Render/MakeTextureId.h"

#include "Fulcra/Core/CStr.h"

void MakeTextureId(char* id, uint32_t size, const char* name, const char* baseDirectory, bool directoryInId) {
  SCharBuf(id, size).Format("ID$%s%s", directoryInId ? baseDirectory : "", name);
}
