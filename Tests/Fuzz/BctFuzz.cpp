// Any bytes read as a collision-tree file give a tree or a fatal error, never a read outside
// the file or an allocation the file can't back; every tree read answers a few segments, its
// nodes however they point at each other.
#include <cstddef>
#include <cstdint>

#include "Fulcra/World/CColTree.h"
#include "Tests/Fuzz/LooseInput.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

Vector3 P(float x, float y, float z) {
  Vector3 point;
  point.Set(x, y, z);
  return point;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteLooseInput("PannatoColTreeFuzz", "Fuzz.bct", data, size);
  RefuseFatal([] {
    CColTree tree("Fuzz.bct");
    SColHit hit;
    tree.IntersectSegment(P(0.5f, 0.5f, 10), P(0.5f, 0.5f, -10), hit);
    tree.IntersectSegment(P(-5, 1, 0.5f), P(5, 1.5f, 0.5f), hit);
    tree.IntersectSegment(P(1, 1, 1), P(1, 1, 1), hit);
  });
  return 0;
}
