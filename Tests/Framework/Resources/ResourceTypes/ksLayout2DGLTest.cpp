/*
 * Checks in one render-engine test that a layout sprite using a JPEG texture listed with
 * Decompress='False' ends up with a device texture once the layout resource is created. The demo
 * content and the layout file are mounted loose before RunRenderEngine. The resources are created
 * inside the callback, so the layout and its JPEG texture load while the engine runs.
 */
#include <gtest/gtest.h>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceJpegTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"
#include "Support/RenderEngine.h"

using namespace Kestrom;

// A JPEG texture listed compressed is decoded into a device texture while the layout loads.
TEST(Layout2DGL, AJpegSpriteHasItsDeviceTextureAfterTheLoad) {
  CVfsFolder folder;
  for (const SArchiveFile& file : DemoContent()) folder.Add(file.m_szPath, file.m_aData);
  folder.Add(
      "Gui/Photo.2dl",
      "<Layout2D><Resources><TextureJpeg Name='Photo' FileName='DemoPhoto' Decompress='False'/></Resources>"
      "<Layout><Object Type='Sprite2D' Name='Photo'><Resource Type='TextureJpeg'>Photo</Resource></Object></Layout>"
      "</Layout2D>");
  folder.Mount(false);
  RunRenderEngine([] {
    TestSupport::CFrameworkResources resources;
    // Create loads the layout at once, and loading the layout creates and loads the JPEG texture
    // named in its Resources list.
    CResourceBase* layout = resources.Create("<Layout2D Name='Photo' FileName='Gui\\Photo'/>");
    const SLayoutObject* photo = static_cast<CResourceLayout2D*>(layout)->GetLayout()->Find("Photo");
    ASSERT_NE(photo->m_pTexture, nullptr);
    ASSERT_NE(photo->m_pTexture->GetTexture(), nullptr);
    EXPECT_EQ(photo->m_pTexture->GetWidth(), 128);
    // Being referenced by the sprite makes the compressed JPEG texture resident.
    EXPECT_TRUE(photo->m_pTextureJpegResource->GetTextureObject()->IsResident());
  });
}
