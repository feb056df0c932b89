#pragma once

// The interface tests' layouts: the demo content mounted, every resource kind registered,
// and layouts written into "Gui\" and loaded by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

// A layout's file as the layouts below find it.
inline SArchiveFile LayoutFile(const char* name, const SLayoutFile& file) {
  const std::string bytes = WriteLayout2D(file);
  return {std::string("Gui/") + name + ".2dl", {bytes.begin(), bytes.end()}};
}

class CGuiLayouts {
 public:
  // The demo content with the files given, packed when asked: packed content holds only
  // what it was made with.
  explicit CGuiLayouts(bool packed = false, const std::vector<SArchiveFile>& files = {}) : m_bPacked(packed) {
    for (const SArchiveFile& file : files) m_Folder.Add(file.m_szPath, file.m_aData);
    MountDemoContent(m_Folder, packed);
  }

  // A layout of the files given at construction.
  Kestrom::CResourceLayout2D* Load(const char* name) {
    const std::string xml =
        std::string("<Layout2D Name='").append(name).append("' FileName='Gui\\").append(name).append("'/>");
    return static_cast<Kestrom::CResourceLayout2D*>(m_Resources.Create(xml.c_str()));
  }
  // A layout written now, into loose content.
  Kestrom::CResourceLayout2D* Load(const char* name, const SLayoutFile& file) {
    AddLoose(LayoutFile(name, file));
    return Load(name);
  }

  void AddLoose(const SArchiveFile& file) {
    EXPECT_FALSE(m_bPacked) << file.m_szPath << ": packed content takes its files when it is made";
    m_Folder.Add(file.m_szPath, file.m_aData);
  }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;

 private:
  bool m_bPacked;
};

// A demo texture and a demo animation sheet for layouts' sprites.
inline SLayoutResourceEntry CheckerTexture() { return {"Texture", "Checker", "DemoChecker", {}}; }
inline SLayoutResourceEntry SheetAnimation() {
  return {"TexAnim",
          "Sheet",
          "DemoSheet",
          {{"Type", "UV"}, {"FrameCount", "8"}, {"RowCount", "2"}, {"ColCount", "4"}, {"FileType", "Mpt"}}};
}
