/*
 * Tests the terrain, collision, A* graph and script resources over one mounted folder. The fixture
 * holds the demo content plus small files written here: a one-triangle BSC scene, a two-triangle
 * BCT collision tree, a three-node AGR graph and a Lua script. Each test creates a resource from
 * XML through the framework resource manager. It then checks the resolved path, what loading
 * builds, and that Unload followed by Load restores it. The terrain test also checks that the
 * engine's texture and shader base directories are left as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "Framework/Resources/ResourceTypes/ksResourceAStarGraph.h"
#include "Framework/Resources/ResourceTypes/ksResourceCollision.h"
#include "Framework/Resources/ResourceTypes/ksResourceTerrain.h"
#include "Framework/Script/ksScript.h"
#include "Framework/Resources/ResourceTypes/ksResourceScript.h"
#include "Fulcra/World/AStar/IGraph.h"
#include "Fulcra/World/CColTree.h"
#include "Fulcra/World/CScene.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"
#include "Tools/ContentBuilder/Writers/AgrWriter.h"
#include "Tools/ContentBuilder/Writers/BctWriter.h"
#include "Tools/ContentBuilder/Writers/BscWriter.h"

using namespace Kestrom;

namespace {

// Only the position is set, with z 0; the vertex's other fields keep their defaults.
SBscVertex Corner(float x, float y) {
  SBscVertex vertex;
  vertex.position = {x, y, 0};
  return vertex;
}

// The resource kinds over the world's files, written here beside the demo content: a scene
// of one "DemoCrate" triangle with the demo materials and their texture beside it, a collision tree of two
// triangles, a path graph of three nodes and a script.
class WorldResources : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const SArchiveFile& file : DemoContent()) {
      const std::string& path = file.m_szPath;
      m_Folder.Add(path, file.m_aData);
      // rfind with position 0 checks for a prefix. The demo materials and the DemoChecker texture
      // are copied under Terrain/, where a terrain looks for them.
      if (path.rfind("Materials/", 0) == 0 || path.rfind("Textures/DemoChecker", 0) == 0)
        m_Folder.Add("Terrain/" + path, file.m_aData);
    }
    SBscFile scene;
    // One part holding one "DemoCrate" surface of a single triangle.
    scene.parts = {{{{"DemoCrate", {Corner(0, 0), Corner(1, 0), Corner(0, 1)}}}}};
    m_Folder.Add("Terrain/Field.bsc", WriteBSC(scene));
    SBctFile tree;
    tree.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    tree.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    // The two triangles share the edge from 1 to 2 and cover the unit square.
    tree.triangles = {{0, 1, 2}, {1, 3, 2}};
    m_Folder.Add("Collision/Ground.bct", WriteBCT(tree));
    SAgrFile graph;
    graph.nodes = {SAgrNode{{0, 0, 0}}, SAgrNode{{1, 0, 0}}, SAgrNode{{2, 0, 0}}};
    // The edges chain the nodes 0-1-2.
    graph.edges = {SAgrEdge{0, 1}, SAgrEdge{1, 2}};
    m_Folder.Add("Graphs/Path.agr", WriteAGR(graph));
    m_Folder.Add("Scripts/Hello.lua", std::string("greeting = 'hello'"));
    // Mounted last, after every file has been added.
    m_Folder.Mount(false);
  }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
};

}  // namespace

// A scene's materials and textures are looked for beside it; the engine's directories are
// given back as they were.
TEST_F(WorldResources, TerrainsLoadWithTheirOwnDirectoriesAndLeaveTheEnginesAlone) {
  // Recognisable values are put into both engine directories, so the checks below show that the
  // terrain restored them.
  SCharBuf(m_Resources.Textures().m_szBaseDirectory).Format("Keep\\");
  SCharBuf(m_Resources.Shaders().m_szBaseDirectory).Format("Mine\\");
  CResourceTerrain* terrain = m_Resources.Create<CResourceTerrain>("<Terrain Name='Field' FileName='Field'/>");
  EXPECT_STREQ(terrain->GetPath().GetText(), "Terrain\\Field.bsc");
  EXPECT_STREQ(terrain->GetMaterialsDirectory().GetText(), "Terrain\\Materials\\");
  EXPECT_STREQ(terrain->GetTexturesDirectory().GetText(), "Terrain\\Textures\\");
  ASSERT_TRUE(terrain->IsLoaded());
  EXPECT_EQ(terrain->GetScene()->GetTerrain().m_Parts.size(), 1u);
  // The material is registered under "ID$" followed by the terrain's materials directory and the
  // material name.
  EXPECT_NE(m_Resources.Shaders().m_Materials.FindValue("ID$Terrain\\Materials\\DemoCrate"), nullptr);
  EXPECT_STREQ(m_Resources.Textures().m_szBaseDirectory, "Keep\\");
  EXPECT_STREQ(m_Resources.Shaders().m_szBaseDirectory, "Mine\\");
  terrain->Unload();
  EXPECT_FALSE(terrain->IsLoaded());
  terrain->Load();
  // A second Load on a loaded terrain keeps it loaded and again leaves the texture directory
  // unchanged.
  terrain->Load();
  EXPECT_TRUE(terrain->IsLoaded());
  EXPECT_STREQ(m_Resources.Textures().m_szBaseDirectory, "Keep\\");

  // With ExplicitDir the file name already carries its directory, so the path is not prefixed
  // again, and the materials directory is just "Materials\\".
  CResourceTerrain* rooted = m_Resources.Create<CResourceTerrain>(
      "<Terrain Name='Rooted' FileName='Terrain\\Field' ExplicitDir='True' Load='False'/>");
  EXPECT_STREQ(rooted->GetPath().GetText(), "Terrain\\Field.bsc");
  EXPECT_STREQ(rooted->GetMaterialsDirectory().GetText(), "Materials\\");
  EXPECT_FALSE(rooted->IsLoaded());
}

TEST_F(WorldResources, CollisionTreesLoadUnloadAndReload) {
  CResourceCollision* collision =
      m_Resources.Create<CResourceCollision>("<Collision Name='Ground' FileName='Ground'/>");
  EXPECT_STREQ(collision->GetPath().GetText(), "Collision\\Ground.bct");
  EXPECT_STREQ(collision->GetTypeName(), "Collision");
  ASSERT_TRUE(collision->IsLoaded());
  EXPECT_EQ(collision->GetObject()->GetTriangleCount(), 2u);
  collision->Unload();
  EXPECT_FALSE(collision->IsLoaded());
  collision->Load();
  // Calling Load twice still yields one tree with two triangles.
  collision->Load();
  EXPECT_EQ(collision->GetObject()->GetTriangleCount(), 2u);
}

// "Type" picks the graph, "Source" whether the file is read: only a file source reads it.
TEST_F(WorldResources, GraphsAreOfTheirTypeAndReadOnlyFromAFileSource) {
  const struct {
    const char* xml;
    uint32_t source;
    int32_t kind;
    uint32_t nodes;
  } kCases[] = {
      {"<Graph Name='A' FileName='Path'/>", 1, AStar::IGraph::kDynamicKind, 3},
      {"<Graph Name='B' FileName='Path' Type='Static'/>", 1, AStar::IGraph::kStaticKind, 3},
      {"<Graph Name='C' FileName='Path' Type='static' Source='File'/>", 1, AStar::IGraph::kDynamicKind, 3},
      {"<Graph Name='D' FileName='Path' Source='None'/>", 0, AStar::IGraph::kDynamicKind, 0},
      {"<Graph Name='E' FileName='Path' Source='Descriptor' Type='Static'/>", 2, AStar::IGraph::kStaticKind, 0},
  };
  for (const auto& c : kCases) {
    CResourceAStarGraph* graph = m_Resources.Create<CResourceAStarGraph>(c.xml);
    EXPECT_STREQ(graph->GetPath().GetText(), "Graphs\\Path.agr") << c.xml;
    EXPECT_EQ(graph->GetSource(), c.source) << c.xml;
    ASSERT_TRUE(graph->IsLoaded()) << c.xml;
    EXPECT_EQ(graph->GetGraph()->GetKind(), c.kind) << c.xml;
    EXPECT_EQ(graph->GetGraph()->GetNodeCount(), c.nodes) << c.xml;
    graph->Unload();
    // Unload destroys the graph; the following Load builds it again with the same node count.
    EXPECT_EQ(graph->GetGraph(), nullptr) << c.xml;
    graph->Load();
    EXPECT_EQ(graph->GetGraph()->GetNodeCount(), c.nodes) << c.xml;
  }
  // Lookup ignores case: "b" finds graph B, whose kind is kStatic.
  EXPECT_EQ(GetGraphResource(&m_Resources.Manager(), "b")->GetKind(), CResourceAStarGraph::kStatic);
}

TEST_F(WorldResources, ScriptsReadTheirText) {
  CResourceScript* script = m_Resources.Create<CResourceScript>("<Script Name='Hello' FileName='Hello'/>");
  EXPECT_STREQ(script->GetPath().GetText(), "Scripts\\Hello.lua");
  ASSERT_TRUE(script->IsLoaded());
  // The script's text is the file's contents as written.
  EXPECT_STREQ(script->GetScript()->GetText(), "greeting = 'hello'");
  script->Unload();
  EXPECT_FALSE(script->IsLoaded());
}
