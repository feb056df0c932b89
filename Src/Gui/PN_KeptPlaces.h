#pragma once

#include <vector>

namespace Kestrom {
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

// Where layout objects stood when a screen first read them. The objects live in the layout
// resource, which outlives the screens made over it: a screen that moves them puts them back
// before another screen reads them, so that moved places are never taken for base places.
class CKeptPlaces {
 public:
  void Keep(Kestrom::SLayoutObject& object);
  // Every kept object back at its place; none is kept afterwards.
  void Restore();

 private:
  struct SPlace {
    Kestrom::SLayoutObject* object;
    float x, y;
  };
  std::vector<SPlace> m_aPlaces;
};

}  // namespace Pannato
