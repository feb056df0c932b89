#pragma once

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// An animator of spatial parameters: it owns one array of values, which its destructor frees.
// Nothing of the framework or the game fills or plays it.
class CSpatialParamAnimator : public CMemWatch {
 public:
  CSpatialParamAnimator() = default;
  ~CSpatialParamAnimator() override;
  CSpatialParamAnimator(const CSpatialParamAnimator&) = delete;
  CSpatialParamAnimator& operator=(const CSpatialParamAnimator&) = delete;

 private:
  float* m_pValues = nullptr;
};

}  // namespace Kestrom
