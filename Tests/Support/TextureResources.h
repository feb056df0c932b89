#pragma once

// The four texture resource types registered in a resource manager of their own, over a
// texture manager without a device whose content root is "Root\" (so that tests see it
// changed and given back), as the asset module sets them up.

#include <gtest/gtest.h>

#include <memory>

#include "Framework/Resources/ResourceTypes/ksResourceJpegTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexAnim.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Support/ResourceElements.h"

namespace TestSupport {

class CTextureResources {
 public:
  static constexpr const char* kContentRoot = "Root\\";

  CTextureResources() : m_pManager(std::make_unique<Kestrom::CResourceManager>()) {
    g_pTextureManager = &m_Textures;
    m_pManager->AddLoader("Texture", new Kestrom::CResTextureLoader);
    m_pManager->AddLoader("TextureJpeg", new Kestrom::CResJpegTextureLoader(&m_Decoder));
    m_pManager->AddLoader("TextureJpt", new Kestrom::CResJptTextureLoader(&m_Decoder));
    m_pManager->AddLoader("TexAnim", new Kestrom::CResTexAnimLoader(&m_Decoder));
  }
  // The resources go before the texture manager they hold textures of.
  ~CTextureResources() {
    m_pManager.reset();
    g_pTextureManager = nullptr;
  }
  CTextureResources(const CTextureResources&) = delete;
  CTextureResources& operator=(const CTextureResources&) = delete;

  Kestrom::CResourceManager& Manager() { return *m_pManager; }
  CTextureManager& Textures() { return m_Textures; }
  CJpegDecoder& Decoder() { return m_Decoder; }

  // See CreateListedResource and LoadResourceList.
  Kestrom::CResourceBase* Create(const char* xml, const char* basePath = "") {
    return CreateListedResource(*m_pManager, xml, basePath);
  }
  void LoadList(const char* file) { LoadResourceList(*m_pManager, file); }

 private:
  CTextureManager m_Textures{kContentRoot};
  CJpegDecoder m_Decoder;
  std::unique_ptr<Kestrom::CResourceManager> m_pManager;
};

}  // namespace TestSupport
