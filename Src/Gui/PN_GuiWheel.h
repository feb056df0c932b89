#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Framework/Scene/ksSceneNode.h"

namespace Pannato {

class CLayout3DNode;

// A holder of ten layout nodes that the game takes out and draws itself; the wheel draws
// nothing. Main thread only.
class CGuiWheel : public Kestrom::ISceneNode {
 public:
  static constexpr uint32_t kNodeCount = 10;

  CGuiWheel();
  ~CGuiWheel() override;

  // Appends ten layout nodes "gui wheel layoutnode".
  void CreateLayoutNodes();
  void Reset() override {}
  void Render() override {}

  uint32_t GetNodeCount() const { return uint32_t(m_aNodes.size()); }
  CLayout3DNode* GetNode(uint32_t index) const { return m_aNodes[index].get(); }

 private:
  std::vector<std::unique_ptr<CLayout3DNode>> m_aNodes;
};

}  // namespace Pannato
