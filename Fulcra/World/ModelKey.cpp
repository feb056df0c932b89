/*
 * The material part stays empty without a shader manager; otherwise the manager writes its key,
 * and Format joins the path and that key into the caller's buffer.
 */
#include "Fulcra/World/ModelKey.h"

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Render/CShaderManager.h"

void MakeModelKey(const char* path, char (&key)[1024]) {
  char materialKey[512] = "";
  if (CShaderManager* shaders = CShaderManager::Get()) shaders->MakeMaterialKey(materialKey);
  SCharBuf(key).Format("%s%s", path, materialKey);
}
