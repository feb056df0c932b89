// Any bytes read as a camera animation give tracks or a fatal error, never a read outside the
// file or an allocation the file can't back; every track it gives is played at a few points
// and the current one drives a camera.
#include <cstddef>
#include <cstdint>

#include "Fulcra/World/CCameraSpline.h"
#include "Fulcra/World/CViewCamera.h"
#include "Tests/Fuzz/LooseInput.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

const float kParameters[] = {-1.0f, 0.0f, 0.3f, 0.5f, 0.999f, 1.0f, 2.0f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteLooseInput("PannatoCameraFuzz", "Fuzz.cam", data, size);
  RefuseFatal([] {
    CCameraSpline spline;
    spline.Load("Fuzz.cam");
    for (uint32_t index = 0; index < spline.GetTrackCount(); ++index) {
      const SCameraTrack& track = spline.GetTrack(index);
      for (float t : kParameters) {
        track.GetEye(t);
        track.GetTarget(t);
        track.GetUp(t);
      }
    }
    CViewCamera camera(1, 1000);
    spline.ApplyToCamera(camera, 0.5f);
  });
  return 0;
}
