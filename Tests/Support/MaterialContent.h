#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/MatWriter.h"
#include "Tools/ContentBuilder/Writers/RgbaImage.h"

class CCompiledFxLibrary;
class CShaderManager;
class CTextureManager;

// A mounted content folder holding the demo effects in "FX/", one-colour textures and (unless
// asked not to) a "Default" material over "White.MPT", with the
// texture manager, the effect library (unless the engine runs one) and the shader manager over
// it. Materials are added as files; with or without a device, as the test has one.
class CMaterialContent {
 public:
  explicit CMaterialContent(bool withDefault = true);
  ~CMaterialContent();
  CMaterialContent(const CMaterialContent&) = delete;
  CMaterialContent& operator=(const CMaterialContent&) = delete;

  void AddFile(const std::string& path, const std::string& bytes) { m_Folder.Add(path, bytes); }
  void AddFile(const std::string& path, const std::vector<uint8_t>& bytes) { m_Folder.Add(path, bytes); }
  // "<name>.mat"
  void AddMaterial(const std::string& name, const SMatFile& file);
  void AddMaterialText(const std::string& name, const std::string& text);
  void AddTexture(const std::string& name, const SRgbaImage& image);
  // An MPT texture of one colour (red, green, blue, alpha), 4 x 4 texels.
  void AddSolidTexture(const std::string& name, uint32_t rgba);

  // A Texture1 material (or of the type given) over a one-colour texture.
  static SMatFile Material(const char* type, const char* texture);

  CShaderManager& Shaders() { return *m_pShaders; }

 private:
  CVfsFolder m_Folder;
  CTextureManager* m_pTextures;
  CCompiledFxLibrary* m_pEffects;  // none while the engine's own serves
  CShaderManager* m_pShaders;
};
