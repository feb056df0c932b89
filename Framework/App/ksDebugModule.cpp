#include "Framework/App/ksDebugModule.h"

#include "Framework/App/ksDR_Line.h"
#include "Framework/App/ksDR_Text2D.h"
#include "Framework/App/ksDebugOutput.h"
#include "Framework/App/ksPtrToMember.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneManager.h"

namespace Kestrom {

namespace {

const char* const kDebugLayer = "Debug";

}  // namespace

CDebugModule* g_pDebugModule = nullptr;

CDebugModule::CDebugModule() : IModule("DebugModule", MODULE_DEBUG) { g_pDebugModule = this; }

CDebugModule::~CDebugModule() { g_pDebugModule = nullptr; }

void CDebugModule::Update() { m_pOutput->NewFrame(); }

void CDebugModule::Draw() { m_pOutput->DrawAll(); }

void CDebugModule::OnStart() {
  CFont* font = FindFont("System");
  if (CSceneManager* scene = GetSceneManager()) {
    scene->CreateLayer(kDebugLayer);
    scene->SetCurrentLayer(kDebugLayer);
    const PtrToMember0::Ptr<CDebugModule> draw(this, &CDebugModule::Draw);
    auto* node = new CQuickNode("DebugNode", &draw);
    node->SetMaterial(new C2DMaterial("DebugMat"));
    scene->AddNode(node, "DebugInfo");
  }
  m_pOutput = std::make_unique<Debug::CDebugOutput>();
  m_pOutput->AddRenderer(kTextRenderer, new Debug::CDR_Text2D(font));
  m_pOutput->AddRenderer(kLineRenderer, new Debug::CDR_Line);
}

// The render module goes before the debug module at the end, and its scene with it.
void CDebugModule::OnStop() {
  m_pOutput.reset();
  if (CSceneManager* scene = GetSceneManager()) scene->DeleteLayer(kDebugLayer);
}

}  // namespace Kestrom
