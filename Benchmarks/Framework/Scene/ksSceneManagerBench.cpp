// The scene manager's per-frame work against plain loops doing the same: building the draw
// list of 10,000 nodes added group by group into 100 groups (every tenth group disabled,
// every seventh node hidden), and drawing it in the offscreen GL context with nodes that
// draw nothing, where what is measured is the pass set-up around each node. Both runs of
// the manager fail when its reserved draw list had to grow.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchEngine.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSceneMaterial.h"
#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"

using namespace Kestrom;

namespace {

const int kGroupCount = 100;
const int kNodeCount = 10000;

class CEmptyNode : public ISceneNode {
 public:
  CEmptyNode() : ISceneNode("empty") {}
  void Reset() override {}
  void Render() override {}
};

// What the baseline loops over: the nodes in draw order, each with its group.
struct SPlainNode {
  ISceneNode* m_pNode;
  const SSceneGroup* m_pGroup;
};

// The scene, and the same nodes in the same order for the plain loops.
struct SBenchScene {
  SBenchScene() {
    std::vector<std::string> names;
    const char* previous = "Default";
    for (int group = 0; group < kGroupCount; ++group) {
      names.push_back("Group" + std::to_string(group));
      m_Manager.AddGroupAfter(names.back().c_str(), previous);
      previous = names.back().c_str();
      if (group % 10 == 9) m_Manager.SetGroupVisible(previous, false);
    }
    for (int i = 0; i < kNodeCount; ++i) {
      ISceneNode* node = new CEmptyNode();
      if (i % 7 == 6) node->m_nFlags &= ~SCENE_NODE_SHOWN;
      m_Manager.AddNode(node, names[i * kGroupCount / kNodeCount].c_str());
    }
    for (const SSceneGroup* group : m_Manager.GetGroups()) {
      for (const SSceneNodeListEntry* member : group->m_Members) m_Plain.push_back({member->m_pValue, group});
    }
    m_Manager.ReserveDrawList();
    m_PlainDrawList.reserve(m_Plain.size());
  }

  void BuildPlainDrawList() {
    m_PlainDrawList.clear();
    for (const SPlainNode& plain : m_Plain) {
      if (plain.m_pGroup->m_bEnabled && (plain.m_pNode->m_nFlags & SCENE_NODE_SHOWN))
        m_PlainDrawList.push_back(plain.m_pNode);
    }
  }

  CSceneManager m_Manager;
  std::vector<SPlainNode> m_Plain;
  std::vector<ISceneNode*> m_PlainDrawList;
};

void CheckCapacityKept(benchmark::State& state, const CSceneManager& manager, uint32_t capacity) {
  if (manager.GetDrawList().GetCapacity() != capacity) state.SkipWithError("the draw list was reallocated");
}

// The same calls per node as the manager's pass set-up, around an empty node.
void PlainRender(const std::vector<ISceneNode*>& drawList, CViewCamera& camera) {
  static const Matrix4 kIdentity = Matrix4::Identity();
  for (ISceneNode* node : drawList) {
    if (node->m_nFlags & SCENE_NODE_CULLED) {
      g_RenderStates.m_bCullClockwise = true;
      CullOn();
    } else {
      CullOff();
    }
    SetWorldMatrix(kIdentity);
    camera.Apply();
    node->GetMaterial()->BeginPass(0, node);
    node->Render();
    node->GetMaterial()->EndPass(0, node);
  }
}

void RenderFrames(benchmark::State& state, bool baseline) {
  SBenchScene scene;
  scene.BuildPlainDrawList();
  CViewCamera camera(0.01f, 1000.0f);
  camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
  camera.SetFov(1.0f);
  SetCurrentCamera(&camera);
  const uint32_t capacity = scene.m_Manager.GetDrawList().GetCapacity();
  RenderBegin();
  for (auto _ : state) {
    if (baseline) {
      scene.BuildPlainDrawList();
      PlainRender(scene.m_PlainDrawList, camera);
    } else {
      scene.m_Manager.Render();
    }
  }
  RenderEnd();
  CheckCapacityKept(state, scene.m_Manager, capacity);
  state.SetItemsProcessed(state.iterations() * int64_t(scene.m_PlainDrawList.size()));
}

void RunRender(benchmark::State& state, bool baseline) {
  RunInStartedEngine([&] { RenderFrames(state, baseline); });
}

}  // namespace

static void BM_SceneBuildDrawList(benchmark::State& state) {
  SBenchScene scene;
  const uint32_t capacity = scene.m_Manager.GetDrawList().GetCapacity();
  for (auto _ : state) {
    scene.m_Manager.BuildDrawList();
    benchmark::DoNotOptimize(scene.m_Manager.GetDrawList().GetCount());
  }
  CheckCapacityKept(state, scene.m_Manager, capacity);
  state.SetItemsProcessed(state.iterations() * kNodeCount);
}
BENCHMARK(BM_SceneBuildDrawList)->Unit(benchmark::kMicrosecond);

static void BM_SceneBuildDrawList_Baseline(benchmark::State& state) {
  SBenchScene scene;
  for (auto _ : state) {
    scene.BuildPlainDrawList();
    benchmark::DoNotOptimize(scene.m_PlainDrawList.data());
  }
  state.SetItemsProcessed(state.iterations() * kNodeCount);
}
BENCHMARK(BM_SceneBuildDrawList_Baseline)->Unit(benchmark::kMicrosecond);

static void BM_SceneRender(benchmark::State& state) { RunRender(state, false); }
BENCHMARK(BM_SceneRender)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SceneRender_Baseline(benchmark::State& state) { RunRender(state, true); }
BENCHMARK(BM_SceneRender_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
