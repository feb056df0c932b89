/*
 * Keeps an unordered registry of render passes looked up by name with letter case ignored, the one
 * active pass, and the global shadow-map record. Each pass owns a heap copy of its name and
 * unregisters itself when destroyed. EndPass calls End on the active pass, so it has to follow a
 * BeginPass.
 */
#include "Fulcra/Render/RenderPass.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Fulcra/Core/Error.h"

SShadowMap g_ShadowMap;

namespace {

std::vector<CRenderPass*> g_Passes;
CRenderPass* g_pActivePass = nullptr;

}  // namespace

// strdup here pairs with free in the destructor.
CRenderPass::CRenderPass(const char* name) : m_szName(strdup(name)) {}

CRenderPass::~CRenderPass() {
  UnregisterPass(this);
  free(m_szName);
}

void RegisterPass(CRenderPass* pass) { g_Passes.push_back(pass); }

void UnregisterPass(CRenderPass* pass) {
  for (CRenderPass*& registered : g_Passes) {
    // Matches by name, not by pointer: the first entry with an equal name is the one removed.
    if (strcasecmp(registered->GetName(), pass->GetName()) != 0) continue;
    // Overwriting with the last entry and popping also works when the match is the last entry; the
    // order is not kept.
    registered = g_Passes.back();
    g_Passes.pop_back();
    return;
  }
  FATAL("\"%s\" was not registered", pass->GetName());
}

CRenderPass* FindPass(const char* name) {
  for (CRenderPass* pass : g_Passes) {
    if (strcasecmp(pass->GetName(), name) == 0) return pass;
  }
  return nullptr;
}

CRenderPass* FindShadowMapPass() { return FindPass("ShadowMap"); }

uint32_t GetRegisteredPassCount() { return static_cast<uint32_t>(g_Passes.size()); }

CRenderPass* GetRegisteredPass(uint32_t index) { return g_Passes[index]; }

CRenderPass* GetActivePass() { return g_pActivePass; }

void BeginPass(CRenderPass* pass) {
  g_pActivePass = pass;
  pass->Begin();
}

void EndPass() {
  g_pActivePass->End();
  g_pActivePass = nullptr;
}

// strtof gives 0 for text with no leading number.
void ParseFloatSetting(const SFloatSetting& setting) { *setting.m_pDestination = strtof(setting.m_szText, nullptr); }
