/*
 * Builds the path graph of a "Graph" resource. The constructor reads from the list element whether
 * the graph comes from a file and whether it is static or dynamic. Load makes a fresh graph of
 * that kind and reads the file only when the source is a file; Unload deletes the graph, and
 * GetGraphResource looks a resource up by name.
 */
#include "Framework/Resources/ResourceTypes/ksResourceAStarGraph.h"

#include <tinyxml.h>

#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/World/AStar/CDynamicGraph.h"
#include "Fulcra/World/AStar/CStaticGraph.h"

namespace Kestrom {

namespace {

// A null element matches nothing, so a resource made without a list element gets the defaults:
// read from its file, dynamic.
bool Is(const TiXmlElement* element, const char* name, const char* value) {
  return element && AttributeIs(element, name, value);
}

uint32_t SourceOf(const TiXmlElement* element) {
  if (Is(element, "Source", "None")) return CResourceAStarGraph::kNoSource;
  if (Is(element, "Source", "Descriptor")) return CResourceAStarGraph::kDescriptor;
  // An absent "Source" or any other value, such as "File", reads the graph from its file.
  return CResourceAStarGraph::kFile;
}

}  // namespace

CResourceAStarGraph::CResourceAStarGraph(const CStr& path, const TiXmlElement* element)
    : CResourceBase(path), m_nSource(SourceOf(element)), m_nKind(Is(element, "Type", "Static") ? kStatic : kDynamic) {}

CResourceAStarGraph::~CResourceAStarGraph() { Unload(); }

void CResourceAStarGraph::Unload() {
  delete m_pGraph;
  m_pGraph = nullptr;
}

void CResourceAStarGraph::Load() {
  // Reloading deletes the old graph first, so it is not leaked.
  if (IsLoaded()) Unload();
  if (m_nKind == kStatic) {
    m_pGraph = new AStar::CStaticGraph;
  } else {
    m_pGraph = new AStar::CDynamicGraph;
  }
  // For "None" and "Descriptor" the graph stays empty but counts as loaded, for the caller to
  // fill.
  if (m_nSource == kFile) m_pGraph->Load(m_szPath.GetText());
}

CResourceAStarGraph* GetGraphResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceAStarGraph*>(manager->GetResource("Graph", name.GetText()));
}

}  // namespace Kestrom
