#pragma once

// The fixture kitchen's layouts registered with a resource manager of their own and its
// catalogue read and lent through the context, once per fuzz target: the kitchen's targets
// load environment files over it.

#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameData.h"
#include "Tests/Fuzz/EnvironmentFixture.h"
#include "Tests/Fuzz/FuzzContentFolder.h"

namespace EnvironmentFixture {

// Object i at (i, 0), 0.1 wide and 0.2 high.
inline std::string DummyLayout(const std::vector<std::string>& objects) {
  std::string text = "<Layout2D><Resources/><Layout>";
  for (size_t i = 0; i < objects.size(); ++i) {
    text += "<Object Type=\"Dummy\" Name=\"" + objects[i] + "\"><Pos>" + std::to_string(i) +
            ";0</Pos><Size>0.1;0.2</Size></Object>";
  }
  return text + "</Layout></Layout2D>";
}

inline Kestrom::CResourceManager& Kitchen() {
  static Kestrom::CResourceManager* manager = [] {
    auto* made = new Kestrom::CResourceManager;
    auto* loader = new Kestrom::CResLayout2DLoader(made);
    made->AddLoader("Layout2D", loader);
    for (const auto& [name, objects] : Layouts()) {
      CFuzzContentFolder::Get().Write(name + ".2dl", DummyLayout(objects));
      made->AddResource("Layout2D", name.c_str(), loader->Create(name.c_str(), name.c_str(), nullptr, true, false));
    }
    Kestrom::CResourceManager::SetGlobal(made);
    CFuzzContentFolder::Get().Write(Pannato::CGameData::kFileName, kCatalogue);
    auto* data = new Pannato::CGameData;
    data->Load();
    Pannato::CContext::Create();
    Pannato::CContext::Get()->m_pGameData = data;
    return made;
  }();
  return *manager;
}

}  // namespace EnvironmentFixture
