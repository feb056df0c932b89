#pragma once

// The demo content as the build lays it out: the files the content builder's demo steps
// write that the framework's resources read (textures, key pictures, fonts, sounds, paths,
// camera flights, shaders and materials, models and animations, particle textures, the
// kitchen's pictures, the game's sounds, the splash, the HUD's and bubbles' pictures, the
// opening sign, the menus' and the menu screens' pictures, the comics' scenes, the foods'
// and dishes' pictures and layouts, and the later kitchens' devices' pictures) and the
// hand-written sources of Content/, by their paths below the content folder. Made once per
// test program (see DemoContentCache.h).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Support/DemoContentCache.h"
#include "Support/SourceFile.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DemoComics.h"
#include "Tools/ContentBuilder/Writers/DemoDevices.h"
#include "Tools/ContentBuilder/Writers/DemoFonts.h"
#include "Tools/ContentBuilder/Writers/DemoFoods.h"
#include "Tools/ContentBuilder/Writers/DemoGameSounds.h"
#include "Tools/ContentBuilder/Writers/DemoHud.h"
#include "Tools/ContentBuilder/Writers/DemoKeyIcons.h"
#include "Tools/ContentBuilder/Writers/DemoKitchen.h"
#include "Tools/ContentBuilder/Writers/DemoLogos.h"
#include "Tools/ContentBuilder/Writers/DemoMaterials.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"
#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"
#include "Tools/ContentBuilder/Writers/DemoMiniGame.h"
#include "Tools/ContentBuilder/Writers/DemoModels.h"
#include "Tools/ContentBuilder/Writers/DemoParticleTextures.h"
#include "Tools/ContentBuilder/Writers/DemoSounds.h"
#include "Tools/ContentBuilder/Writers/DemoSplines.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

inline const std::vector<SArchiveFile>& DemoContent() {
  static const std::vector<SArchiveFile> files = [] {
    std::vector<SArchiveFile> made;
    if (std::optional<std::vector<SArchiveFile>> kept = ReadDemoContentCache()) {
      made = std::move(*kept);
    } else {
      for (auto make : {MakeDemoTextures, MakeDemoKeyIcons, MakeDemoFonts, MakeDemoSounds, MakeDemoSplines,
                        MakeDemoCameras, MakeDemoShaders, MakeDemoModels, MakeDemoParticleTextures, MakeDemoKitchen,
                        MakeDemoGameSounds, MakeDemoLogos, MakeDemoHud, MakeDemoMiniGame, MakeDemoMenu,
                        MakeDemoMenuScreens, MakeDemoComics, MakeDemoFoods, MakeDemoDevices}) {
        for (SArchiveFile& file : make()) made.push_back(std::move(file));
      }
      WriteDemoContentCache(made);
    }
    const std::filesystem::path sources = std::filesystem::path(PANNATO_SOURCE_DIR) / "Content";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
      if (!entry.is_regular_file()) continue;
      const std::string relative = std::filesystem::relative(entry.path(), PANNATO_SOURCE_DIR).string();
      const std::string bytes = ReadSourceFile(relative.c_str());
      made.push_back({std::filesystem::relative(entry.path(), sources).string(), {bytes.begin(), bytes.end()}});
    }
    return made;
  }();
  return files;
}

// The whole demo content in the folder, packed when asked, and mounted.
inline void MountDemoContent(CVfsFolder& folder, bool packed) {
  for (const SArchiveFile& file : DemoContent()) folder.Add(file.m_szPath, file.m_aData);
  if (packed) folder.Pack();
  folder.Mount(packed);
}
