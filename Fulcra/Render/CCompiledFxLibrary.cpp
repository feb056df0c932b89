/*
 * Shares compiled effects by an identifier built from the file name. Each load either adds a
 * reference to a loaded effect or reads the file from the base directory and inserts it. The last
 * release removes the effect from the map.
 */
#include "Fulcra/Render/CCompiledFxLibrary.h"

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Render/MakeTextureId.h"

// The library constructed most recently becomes the instance.
CCompiledFxLibrary::CCompiledFxLibrary() : m_szBaseDirectory("FX\\"), m_Effects(kBucketCount) { s_pInstance = this; }

CCompiledFxLibrary::~CCompiledFxLibrary() {
  // The instance is cleared only when it is still this library.
  if (s_pInstance == this) s_pInstance = nullptr;
}

CCompiledFx* LoadCompiledFx(const char* fileName) {
  CCompiledFxLibrary* library = CCompiledFxLibrary::Get();
  char id[256];
  // The map is keyed by the identifier, while the file is read from the base directory joined to
  // the name; whether the directory is part of the identifier depends on m_bDirectoryInId.
  MakeTextureId(id, sizeof(id), fileName, library->m_szBaseDirectory, library->m_bDirectoryInId);
  if (CCompiledFx* effect = library->m_Effects.FindValue(id)) {
    ++effect->m_nRefCount;
    return effect;
  }
  char path[512];
  SCharBuf(path).Format("%s%s", library->m_szBaseDirectory, fileName);
  // A new effect starts with the one reference this call returns.
  CCompiledFx* effect = CCompiledFx::Load(path, new CCompiledFx);
  library->m_Effects.Insert(id, effect);
  return effect;
}

void ReleaseCompiledFx(CCompiledFx* effect) {
  // Removing the effect from the map at zero references is what deletes it.
  if (--effect->m_nRefCount == 0) CCompiledFxLibrary::Get()->m_Effects.RemoveValue(effect);
}
