/*
 * Checks how a resource loader turns a file name into a path and a load flag, and how the
 * resources it creates load, reload and are destroyed. The first test walks a table of element
 * attributes and list defaults through ResolveFile; the second mounts a folder, creates a deferred
 * resource and an immediate one, and reads the load log.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/TestResources.h"
#include "Support/VfsFolder.h"

using TestSupport::CTestLoader;
using TestSupport::CTestResource;
using TestSupport::ResourceLog;

TEST(ResourceLoader, FileNameRule) {
  // Each row pairs the attributes on the element with the list's defaults, and gives the path and
  // load flag expected. An ExplicitDir attribute replaces the default and counts as true only when
  // written exactly True. A Load attribute can only turn loading off, and only when written
  // exactly False; Load="True" leaves a false default as it is.
  struct {
    const char* element;  // the list's element, or null
    bool load;            // the list's defaults
    bool explicitDir;
    bool withExtension;
    const char* path;
    bool loadNow;
  } const kCases[] = {
      {nullptr, true, false, true, "D\\Models\\x.bmo", true},
      {"<Model/>", true, false, true, "D\\Models\\x.bmo", true},
      {"<Model ExplicitDir=\"True\"/>", true, false, true, "D\\x.bmo", true},
      {"<Model ExplicitDir=\"true\"/>", true, false, true, "D\\Models\\x.bmo", true},
      {"<Model ExplicitDir=\"yes\"/>", true, true, true, "D\\Models\\x.bmo", true},
      {"<Model/>", true, true, true, "D\\x.bmo", true},
      {nullptr, true, true, true, "D\\x.bmo", true},
      {"<Model Load=\"False\"/>", true, false, true, "D\\Models\\x.bmo", false},
      {"<Model Load=\"false\"/>", true, false, true, "D\\Models\\x.bmo", true},
      {"<Model Load=\"True\"/>", false, false, true, "D\\Models\\x.bmo", false},
      {nullptr, false, false, true, "D\\Models\\x.bmo", false},
      {"<Model/>", true, false, false, "D\\Models\\x", true},
  };
  CTestLoader loader("Model", "Models\\", ".bmo");
  loader.SetBasePath("D\\");
  for (const auto& c : kCases) {
    TiXmlDocument document;
    if (c.element) document.Parse(c.element);
    const Kestrom::SResourceFile file =
        loader.ResolveFile("x", c.element ? document.RootElement() : nullptr, c.load, c.explicitDir, c.withExtension);
    const std::string name = c.element ? c.element : "(no element)";
    EXPECT_EQ(file.m_szPath, c.path) << name;
    EXPECT_EQ(file.m_bLoad, c.loadNow) << name;
  }
  loader.SetBasePath(nullptr);
  // A null base path reads back as the text (null), and paths built on it carry that text as a
  // prefix.
  EXPECT_EQ(loader.GetBasePath(), "(null)");
}

TEST(ResourceLoader, DeferredFilesWaitForLoadAndLoadReloads) {
  CVfsFolder folder;
  folder.Add("Textures/wood.dds", "first");
  folder.Mount(false);
  ResourceLog log;
  CTestLoader loader("Texture", "Textures\\", ".dds", &log);
  TiXmlDocument document;
  document.Parse("<Texture Load=\"False\"/>");

  // Load=False defers the file, so Create opens nothing and the log stays empty until Load is
  // called.
  std::unique_ptr<CTestResource> deferred(
      static_cast<CTestResource*>(loader.Create("Wood", "wood", document.RootElement(), true, false)));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(deferred->IsLoaded());
  deferred->Load();
  EXPECT_EQ(deferred->GetBytes(), "first");
  // Replacing the file's text shows that a second Load rereads it. The log's middle entry shows it
  // unloads the first copy before loading again.
  folder.Add("Textures/wood.dds", "second");
  deferred->Load();
  EXPECT_EQ(deferred->GetBytes(), "second");
  EXPECT_EQ(log, (std::vector<std::string>{"load Textures\\wood.dds", "unload Textures\\wood.dds",
                                           "load Textures\\wood.dds"}));

  Kestrom::CResourceBase* atOnce = loader.Create("Wood", "wood", nullptr, true, false);
  EXPECT_TRUE(atOnce->IsLoaded());
  // Destroy takes the pointer by reference and clears it, so the second call receives null.
  loader.Destroy(atOnce);
  EXPECT_EQ(atOnce, nullptr);
  loader.Destroy(atOnce);
}
