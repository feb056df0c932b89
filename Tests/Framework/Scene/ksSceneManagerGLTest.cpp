/*
 * Draws frames of logging nodes whose recording material logs each call the scene manager makes,
 * with the state each pass begins under. The expected logs fix the order: every drawn node is
 * prepared first, then each node runs its passes in turn as begin, draw, the node's own render and
 * end. The test then checks that the material's pass counter is -1 again and that destroying the
 * manager deletes the nodes in the order they were added.
 */
#include "Framework/Scene/ksSceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Scene/ksSceneMaterial.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Framework/Scene/SceneTestNodes.h"

using Kestrom::CSceneManager;
using Kestrom::ISceneMaterial;
using Kestrom::ISceneNode;
using Strings = std::vector<std::string>;

namespace {

struct SVersions {
  uint32_t world, view, projection;
};

// Each Get*Matrix call writes that matrix's version through its pointer, so a later, larger number
// means the matrix was set again.
SVersions CurrentVersions() {
  SVersions versions{};
  GetWorldMatrix(&versions.world);
  GetViewMatrix(&versions.view);
  GetProjectionMatrix(&versions.projection);
  return versions;
}

// Records every call with what the pass set-up left in force when the pass began: matrix
// versions raised since the call logged before.
class CRecordingMaterial : public ISceneMaterial {
 public:
  // m_nPassCount decides how many passes the manager runs: 2 gives passes 0 and 1, and 0 gives
  // none.
  CRecordingMaterial(Strings* log, int32_t passes) : ISceneMaterial("recording"), m_pLog(log) { m_nPassCount = passes; }
  void Prepare(ISceneNode* node) override { Log("prepare", node); }
  void DrawNode(int32_t pass, ISceneNode* node) override {
    Log("draw " + std::to_string(pass), node);
    ISceneMaterial::DrawNode(pass, node);
  }
  void BeginPass(int32_t pass, ISceneNode* node) override {
    const SVersions now = CurrentVersions();
    // Checks only elements 0, 5 and 12 against the identity's 1, 1 and 0.
    const bool identity = GetWorldMatrix().m[0] == 1 && GetWorldMatrix().m[12] == 0 && GetWorldMatrix().m[5] == 1;
    Log("begin " + std::to_string(pass) + " current " + std::to_string(m_nCurrentPass) +
            (g_RenderStates.m_bCullingEnabled ? (g_RenderStates.m_bCullClockwise ? " cull cw" : " cull ccw")
                                              : " no cull") +
            (identity ? " identity" : " moved") + (now.world > s_Before.world ? " world+" : "") +
            (now.view > s_Before.view ? " view+" : "") + (now.projection > s_Before.projection ? " projection+" : ""),
        node);
  }
  void EndPass(int32_t pass, ISceneNode* node) override { Log("end " + std::to_string(pass), node); }

 private:
  void Log(const std::string& what, ISceneNode* node) {
    m_pLog->push_back(what + " " + node->m_szName.GetText() + " (pass now " + std::to_string(m_nCurrentPass) + ")");
    // Every logged call resets the baseline, and the baseline is static. A "+" in a begin line
    // therefore means that matrix was set since the previous call of any recording material.
    s_Before = CurrentVersions();
  }
  Strings* m_pLog;
  static inline SVersions s_Before = {};
};

ISceneNode* AddRecorded(CSceneManager& manager, Strings* log, const char* name, uint32_t flags, int32_t passes) {
  ISceneNode* node = new CLoggingNode(name, log);
  node->m_nFlags = flags;
  node->SetMaterial(new CRecordingMaterial(log, passes));
  manager.AddNode(node, "Default");
  return node;
}

}  // namespace

// Flags 5 keep "hidden" out of every line until its deletion, and "never", with no passes, is
// prepared but not drawn.
TEST(SceneManagerRender, EveryNodeIsPreparedFirstThenDrawnPassByPass) {
  RunRenderEngine([] {
    CMenuCamera camera;
    Strings log;
    {
      CSceneManager manager;
      AddRecorded(manager, &log, "culled", 7, 1);
      AddRecorded(manager, &log, "twice", 3, 2);
      AddRecorded(manager, &log, "never", 7, 0);
      AddRecorded(manager, &log, "hidden", 5, 1);
      // Cleared so that "cull cw" in the culled node's line comes from its pass set-up, not from
      // leftover state.
      g_RenderStates.m_bCullClockwise = false;
      DrawSceneFrame(manager);
      const Strings expected = {
          "prepare culled (pass now -1)",
          "prepare twice (pass now -1)",
          "prepare never (pass now -1)",
          "begin 0 current 0 cull cw identity world+ view+ projection+ culled (pass now 0)",
          "draw 0 culled (pass now 0)",
          "render culled",
          "end 0 culled (pass now 0)",
          "begin 0 current 0 no cull identity world+ view+ projection+ twice (pass now 0)",
          "draw 0 twice (pass now 0)",
          "render twice",
          "end 0 twice (pass now 0)",
          "begin 1 current 1 no cull identity world+ view+ projection+ twice (pass now 1)",
          "draw 1 twice (pass now 1)",
          "render twice",
          "end 1 twice (pass now 1)",
      };
      EXPECT_EQ(log, expected);
      for (const ISceneNode* node : manager.GetDrawList()) EXPECT_EQ(node->GetMaterial()->m_nCurrentPass, -1);
      log.clear();
    }
    EXPECT_EQ(log, (Strings{"~culled", "~twice", "~never", "~hidden"}));
  });
}

// With no camera made, DrawSceneFrame applies none, so only the world matrix is set again. The
// five lines are prepare, begin, draw, render and end.
TEST(SceneManagerRender, WithoutACameraPassesAreSetUpAllTheSame) {
  RunRenderEngine([] {
    Strings log;
    CSceneManager manager;
    AddRecorded(manager, &log, "alone", 7, 1);
    DrawSceneFrame(manager);
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[1], "begin 0 current 0 cull cw identity world+ alone (pass now 0)");
  });
}
