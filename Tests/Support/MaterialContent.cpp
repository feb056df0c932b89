/*
 * Builds a mounted content folder and the managers that read it. The constructor writes the
 * compiled demo effects, a white texture and an optional Default material before mounting, then
 * creates the texture manager (also published as g_pTextureManager), an effect library only when
 * none exists yet, and the shader manager; the destructor takes them down in the reverse order.
 */
#include "Support/MaterialContent.h"

#include "Fulcra/Render/CCompiledFxLibrary.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Tools/ContentBuilder/Writers/DemoEffects.h"
#include "Tools/ContentBuilder/Writers/FxcWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

CMaterialContent::CMaterialContent(bool withDefault) {
  for (const SDemoEffect& effect : MakeDemoEffects()) {
    const std::vector<uint8_t> bytes = WriteFXC(effect.effect);
    m_Folder.Add(std::string("FX/") + effect.name, std::string(bytes.begin(), bytes.end()));
  }
  AddSolidTexture("White.MPT", 0xFFFFFFFF);
  if (withDefault) AddMaterial("Default", Material("Texture1", "White.MPT"));
  // Files added before this are in the folder as it is mounted; the managers are created only
  // after it.
  m_Folder.Mount(false);
  m_pTextures = new CTextureManager("");
  g_pTextureManager = m_pTextures;
  // A running engine has its effect library already.
  m_pEffects = CCompiledFxLibrary::Get() ? nullptr : new CCompiledFxLibrary;
  m_pShaders = new CShaderManager;
}

CMaterialContent::~CMaterialContent() {
  delete m_pShaders;
  delete m_pEffects;
  delete m_pTextures;
  // Cleared after the delete, so the global never outlives the manager.
  g_pTextureManager = nullptr;
}

void CMaterialContent::AddMaterial(const std::string& name, const SMatFile& file) {
  AddMaterialText(name, WriteMAT(file));
}

void CMaterialContent::AddMaterialText(const std::string& name, const std::string& text) {
  m_Folder.Add(name + ".mat", text);
}

void CMaterialContent::AddSolidTexture(const std::string& name, uint32_t rgba) {
  SRgbaImage image(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      uint8_t* texel = image.At(x, y);
      // Red comes from the top byte: 0x11223344 gives R 0x11, G 0x22, B 0x33, A 0x44.
      texel[0] = rgba >> 24, texel[1] = rgba >> 16 & 0xFF, texel[2] = rgba >> 8 & 0xFF, texel[3] = rgba & 0xFF;
    }
  }
  AddTexture(name, image);
}

void CMaterialContent::AddTexture(const std::string& name, const SRgbaImage& image) {
  const std::vector<uint8_t> bytes = WriteMPT(image);
  m_Folder.Add(name, std::string(bytes.begin(), bytes.end()));
}

SMatFile CMaterialContent::Material(const char* type, const char* texture) {
  // Fields other than type and texture keep SMatFile's defaults.
  SMatFile file;
  file.type = type;
  file.texture = texture;
  return file;
}
