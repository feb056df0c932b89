// Any bytes read as a dynamic mesh file give a mesh or a fatal error, never a read outside the
// file or an allocation the file can't back; every mesh read plays forwards, loops and plays
// backwards for a few steps, rebuilding its triangles at each.
#include <cstddef>
#include <cstdint>

#include "Fulcra/World/CDynaMesh.h"
#include "Tests/Fuzz/LooseInput.h"
#include "Tests/Fuzz/RefuseFatal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteLooseInput("PannatoDynaMeshFuzz", "Fuzz.dmh", data, size);
  RefuseFatal([] {
    CDynaMesh mesh;
    mesh.Load("Fuzz.dmh");
    mesh.Play();
    for (float step : {0.3f, 1.0f, 7.5f}) mesh.Advance(step);
    mesh.SetLoop(true);
    mesh.Play();
    for (float step : {0.7f, 2.5f, 100.0f}) mesh.Advance(step);
    mesh.SetReverse(true);
    mesh.Play();
    for (float step : {0.2f, 3.0f}) mesh.Advance(step);
  });
  return 0;
}
