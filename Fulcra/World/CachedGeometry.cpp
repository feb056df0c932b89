/*
 * Loads the material through the shader manager and has it read the geometry from the open cache
 * entry; the material's reference is released before the fatal report, and both references are
 * written only after that check.
 */
#include "Fulcra/World/CachedGeometry.h"

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CShaderManager.h"

void LoadCachedGeometry(const char* asset, const char* material, CShader*& shader, SShaderGeometry*& geometry) {
  CShaderManager& shaders = *CShaderManager::Get();
  CShader* loaded = shaders.LoadMaterial(material);
  SShaderGeometry* read = loaded->ReadGeometry();
  if (!read) {
    shaders.ReleaseMaterial(loaded);
    FATAL("\"%s\": the material \"%s\" reads no cached geometry", asset, material);
  }
  shader = loaded;
  geometry = read;
}
