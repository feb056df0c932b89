// Any bytes read as a path file give paths or a fatal error, never a read outside the file
// or an allocation the file can't back; every path it gives is evaluated both ways.
#include <cstddef>
#include <cstdint>

#include "Fulcra/World/CSpline.h"
#include "Tests/Fuzz/LooseInput.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

const float kParameters[] = {-1.0f, 0.0f, 0.3f, 0.5f, 0.999f, 1.0f, 2.0f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteLooseInput("PannatoSplineFuzz", "Fuzz.spl", data, size);
  RefuseFatal([] {
    CSpline spline;
    spline.Load("Fuzz.spl");
    for (uint32_t path = 0; path < spline.GetPathCount(); ++path) {
      const CSplineCurve& curve = spline.GetPath(path).curve;
      for (float t : kParameters) {
        curve.Evaluate(t);
        curve.EvaluateLinear(t);
      }
    }
    spline.GetPoint(0.5f);
  });
  return 0;
}
