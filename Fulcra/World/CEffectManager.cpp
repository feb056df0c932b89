/*
 * Keeps each instance once in an owning list and once as a raw pointer in a layer. Creation,
 * restart and destruction find an instance by its description id, layer moves find it by its
 * renderer, updates walk the layers in rising number, and drawing sorts a layer by distance from
 * the camera in a reused buffer. File-level globals hold the process-wide directory and the
 * emitter splines.
 */
#include "Fulcra/World/CEffectManager.h"

#include <algorithm>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/World/CDefaultRender.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CViewCamera.h"

namespace {

char g_szParticleTextureDirectory[512] = "";
CSpline* g_pEmitterSpline = nullptr;
CSpline* g_pEmitterNormalSpline = nullptr;

void RemoveFrom(std::vector<CEffectInstance*>& list, const CEffectInstance* instance) {
  // Erases every occurrence, not only the first.
  list.erase(std::remove(list.begin(), list.end(), instance), list.end());
}

float SquaredDistance(const Vector3& a, const Vector4& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return x * x + y * y + z * z;
}

}  // namespace

CEffectManager::CEffectManager() : m_szTextureDirectory{} {
  // Reserved once, so drawing a layer of up to 256 visible instances does not reallocate.
  m_aVisible.reserve(kVisibleReserve);
  s_pInstance = this;
}

CEffectManager::~CEffectManager() {
  // The layers' raw pointers go first, before the instances they point at are deleted.
  m_Layers.clear();
  m_aInstances.clear();
  if (s_pInstance == this) s_pInstance = nullptr;
}

CEffectInstance* CEffectManager::FindInstance(uint32_t id) const {
  for (const std::unique_ptr<CEffectInstance>& instance : m_aInstances) {
    if (instance->m_nId == id) return instance.get();
  }
  return nullptr;
}

const std::vector<CEffectInstance*>* CEffectManager::FindLayer(int32_t layer) const {
  const auto found = m_Layers.find(layer);
  return found != m_Layers.end() ? &found->second : nullptr;
}

void CEffectManager::CreateEffect(CEffectDesc& desc) {
  if (CEffectInstance* instance = FindInstance(desc.m_nId)) {
    instance->Restart(desc);
    return;
  }
  // The instance copies the texture directory as it is now; later changes to it don't reach this
  // instance.
  m_aInstances.push_back(std::make_unique<CEffectInstance>(desc, m_szTextureDirectory));
  m_Layers[0].push_back(m_aInstances.back().get());
}

// The instance may stand in any layer by now, whatever layer its owner remembers.
void CEffectManager::DestroyEffect(const CEffectDesc& desc, int32_t) {
  CEffectInstance* instance = FindInstance(desc.m_nId);
  if (!instance) return;
  // Removed from every layer before the owning pointer goes, so no layer is left holding a deleted
  // instance.
  for (auto& [number, list] : m_Layers) RemoveFrom(list, instance);
  m_aInstances.erase(
      std::find_if(m_aInstances.begin(), m_aInstances.end(),
                   [instance](const std::unique_ptr<CEffectInstance>& held) { return held.get() == instance; }));
}

uint32_t CEffectManager::GetElementCount(uint32_t id) const {
  const CEffectInstance* instance = FindInstance(id);
  return instance ? static_cast<uint32_t>(instance->m_aElements.size()) : 0;
}

CEffectBase* CEffectManager::GetElement(uint32_t id, uint32_t index) const {
  const CEffectInstance* instance = FindInstance(id);
  if (!instance) return nullptr;
  const bool inside = index < instance->m_aElements.size();
  ASSERT(inside, "effect element %u past the %zu elements", index, instance->m_aElements.size());
  // Checked again after the report, so an index past the count returns null.
  return inside ? instance->m_aElements[index].get() : nullptr;
}

// Only renderers match: an instance is found by its renderer among the group's elements.
void CEffectManager::MoveGroupToLayer(CEffectGroup& group, int32_t layer) {
  if (group.m_nLayer == layer) return;
  const auto from = m_Layers.find(group.m_nLayer);
  if (from != m_Layers.end()) {
    std::vector<CEffectInstance*>& list = from->second;
    for (CEffectBase* element : group.m_aElements) {
      const auto found = std::find_if(list.begin(), list.end(), [element](CEffectInstance* instance) {
        return static_cast<CEffectBase*>(instance->m_pRenderer) == element;
      });
      if (found == list.end()) continue;
      CEffectInstance* instance = *found;
      list.erase(found);
      // m_Layers[layer] may insert a new layer; a std::map does that without moving the list being
      // erased from.
      m_Layers[layer].push_back(instance);
    }
  }
  // Set even when the old layer was missing or no renderer matched.
  group.m_nLayer = layer;
}

// Every number from 0 up to the highest layer is visited, and made when it is missing.
void CEffectManager::UpdateAll(float dt) {
  if (m_bHeld || m_Layers.empty()) return;
  // Negative layer numbers are never updated. With layers 0 and 3, the empty layers 1 and 2 are
  // made and all four are visited.
  const int32_t highest = m_Layers.rbegin()->first;
  for (int32_t layer = 0; layer <= highest; ++layer) {
    for (CEffectInstance* instance : m_Layers[layer]) {
      // Instances that have stopped are skipped, so their elements keep their state untouched.
      if (!instance->IsRunning()) continue;
      for (const std::unique_ptr<CEffectBase>& element : instance->m_aElements) element->Update(dt);
    }
  }
}

void CEffectManager::RenderLayer(int32_t layer) {
  CViewCamera* camera = GetCurrentCamera();
  ASSERT(camera, "effects drawn without a camera");
  if (!camera) return;
  SetWorldMatrix(Matrix4::Identity());
  camera->Apply();
  const Vector4 eye = camera->GetEye();
  for (CEffectInstance* instance : m_Layers[layer]) {
    // Instances without a renderer are left out, because the sort reads each renderer's position.
    if (instance->IsRunning() && instance->m_pRenderer) m_aVisible.push_back(instance);
  }
  // Farthest first, by the position each renderer reports; instances at the same distance
  // keep their order. An insertion sort: stable without a buffer to allocate.
  const auto farther = [&eye](const CEffectInstance* a, const CEffectInstance* b) {
    return SquaredDistance(a->m_pRenderer->GetPosition(), eye) > SquaredDistance(b->m_pRenderer->GetPosition(), eye);
  };
  for (auto next = m_aVisible.begin(); next != m_aVisible.end(); ++next) {
    // upper_bound finds, in the sorted prefix, the first instance nearer than *next, and rotate
    // moves *next there. With squared distances 4, 9, 4, the 9 goes before the first 4, and the
    // second 4 lands after the first, giving 9, 4, 4.
    std::rotate(std::upper_bound(m_aVisible.begin(), next, *next, farther), next, next + 1);
  }
  for (CEffectInstance* instance : m_aVisible) instance->m_pRenderer->Render();
  // Cleared but keeps its capacity for the next layer.
  m_aVisible.clear();
}

void CEffectManager::SetTextureDirectory(const char* directory) {
  SCharBuf(m_szTextureDirectory).Format("%s", directory);
}

void CEffectManager::SetParticleTextureDirectory(const char* directory) {
  SCharBuf(g_szParticleTextureDirectory).Format("%s", directory);
}

const char* CEffectManager::GetParticleTextureDirectory() { return g_szParticleTextureDirectory; }

void CEffectManager::SetEmitterSplines(CSpline* spline, CSpline* normalSpline) {
  // Stored as given; the manager neither copies nor deletes them.
  g_pEmitterSpline = spline;
  g_pEmitterNormalSpline = normalSpline;
}

CSpline* CEffectManager::GetEmitterSpline() { return g_pEmitterSpline; }

CSpline* CEffectManager::GetEmitterNormalSpline() { return g_pEmitterNormalSpline; }
