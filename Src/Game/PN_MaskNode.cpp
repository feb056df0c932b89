/*
 * Keeps a markable copy of the mini game's mask and restores it from the "Buffer" resource on
 * demand. Init looks up the optional "system" font and the required buffer, then Reset reloads the
 * buffer and copies its bytes into m_aCells.
 */
#include "Src/Game/PN_MaskNode.h"

#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/Error.h"

namespace Pannato {

namespace {

const char kMaskName[] = "minigame_mask";

}  // namespace

CMaskNode::CMaskNode() : ISceneNode("minigame_mask_node") {}

void CMaskNode::Init() {
  const Kestrom::CResourceManager* manager = Kestrom::CResourceManager::Get();
  Kestrom::CResourceFont* font = Kestrom::GetFontResource(manager, "system");
  m_pFont = font && font->IsLoaded() ? font->GetFont() : nullptr;
  m_pResource = Kestrom::GetBufferResource(manager, kMaskName);
  if (!m_pResource) FATAL("No Buffer resource \"%s\"", kMaskName);
  Reset();
}

void CMaskNode::Reset() {
  if (!m_pResource) return;
  // Reloading a buffer that is already loaded makes the copy start from the resource's own bytes.
  if (m_pResource->IsLoaded()) m_pResource->Unload();
  m_pResource->Load();
  const uint32_t size = m_pResource->GetSize();
  // The getters index row * kSide + column, so any other size could fall short of or overrun the
  // cells.
  if (size != uint32_t(kCellCount)) FATAL("Buffer \"%s\" holds %u bytes, not %d", kMaskName, size, kCellCount);
  const auto* bytes = reinterpret_cast<const uint8_t*>(m_pResource->GetData());
  m_aCells.assign(bytes, bytes + kCellCount);
}

}  // namespace Pannato
