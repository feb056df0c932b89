#pragma once

#include <cstdint>

#include "Framework/Resources/ResourceTypes/ksResFileLoader.h"
#include "Framework/Resources/ksResourceBase.h"

namespace AStar {
class IGraph;
}

namespace Kestrom {

class CResourceManager;

// A path graph ("Graph"), static ("Type"="Static") or dynamic (otherwise), read from its
// ".agr" file unless "Source" is "None" or "Descriptor": the caller fills those.
class CResourceAStarGraph : public CResourceBase {
 public:
  enum ESource : uint32_t { kNoSource = 0, kFile = 1, kDescriptor = 2 };
  enum EKind : uint32_t { kStatic = 0, kDynamic = 1 };

  CResourceAStarGraph(const CStr& path, const TiXmlElement* element);
  ~CResourceAStarGraph() override;

  bool IsLoaded() const override { return m_pGraph != nullptr; }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "Graph"; }

  // Null while not loaded.
  AStar::IGraph* GetGraph() const { return m_pGraph; }
  uint32_t GetSource() const { return m_nSource; }
  uint32_t GetKind() const { return m_nKind; }

 private:
  AStar::IGraph* m_pGraph = nullptr;
  uint32_t m_nSource;
  uint32_t m_nKind;
};

// Makes "Graph" resources of ".agr" files in "Graphs\".
class CResAStarGraphLoader : public CResFileLoader<CResourceAStarGraph> {
 public:
  CResAStarGraphLoader() : CResFileLoader("Graph", "Graphs\\", ".agr") {}
};

// Null when there is no "Graph" of that name.
CResourceAStarGraph* GetGraphResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
