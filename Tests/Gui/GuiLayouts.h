#pragma once

// The interface tests' layouts: the demo content mounted, every resource kind registered,
// and layouts written into "Gui\" and loaded by name.

#include <string>

#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

class CGuiLayouts {
 public:
  CGuiLayouts() {
    for (const SArchiveFile& file : DemoContent()) m_Folder.Add(file.m_szPath, file.m_aData);
    m_Folder.Mount(false);
  }

  Kestrom::CResourceLayout2D* Load(const char* name, const SLayoutFile& file) {
    m_Folder.Add(std::string("Gui/") + name + ".2dl", WriteLayout2D(file));
    const std::string xml = std::string("<Layout2D Name='") + name + "' FileName='Gui\\" + name + "'/>";
    return static_cast<Kestrom::CResourceLayout2D*>(m_Resources.Create(xml.c_str()));
  }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
};

// A demo texture and a demo animation sheet for layouts' sprites.
inline SLayoutResourceEntry CheckerTexture() { return {"Texture", "Checker", "DemoChecker", {}}; }
inline SLayoutResourceEntry SheetAnimation() {
  return {"TexAnim", "Sheet", "DemoSheet", {{"Type", "UV"}, {"FrameCount", "8"}, {"RowCount", "2"}, {"ColCount", "4"}, {"FileType", "Mpt"}}};
}
