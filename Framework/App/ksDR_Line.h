#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "Framework/App/ksDebugRenderer.h"
#include "Fulcra/Math/Vector3.h"
#include "Fulcra/Render/DeviceVertex.h"

namespace Kestrom::Debug {

// Lines in the world, seen through the current camera.
class CDR_Line : public IDebugRenderer {
 public:
  // False, and nothing kept, when the frame's requests are full.
  bool AddLine(int32_t ownerId, const Vector3& start, const Vector3& end, SColorBytes colour = {128, 128, 128, 128});

  // Through the line batch, drawn at once.
  void Render(int32_t ownerId) override;
  void NewFrame() override { m_nCount = 0; }
  void Remove(int32_t ownerId) override;

  int32_t GetCount() const { return m_nCount; }

 private:
  struct SRequest {
    int32_t m_nOwnerId;
    Vector3 m_Start;
    Vector3 m_End;
    SColorBytes m_Colour;
  };

  // The requests made this frame.
  std::span<SRequest> Requests() { return {m_aRequests.data(), static_cast<size_t>(m_nCount)}; }

  std::array<SRequest, kCapacity> m_aRequests;
  int32_t m_nCount = 0;
};

}  // namespace Kestrom::Debug
