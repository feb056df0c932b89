/*
 * Frees the animator's value array when the animator is destroyed.
 */
#include "Framework/Utils/ksSpatialParamAnimator.h"

namespace Kestrom {

CSpatialParamAnimator::~CSpatialParamAnimator() { delete[] m_pValues; }

}  // namespace Kestrom
