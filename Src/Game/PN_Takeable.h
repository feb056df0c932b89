#pragma once

namespace Pannato {

// What the player carries between slots: an ingredient or a dish.
class ITakeable {
 public:
  virtual ~ITakeable() = default;

  virtual bool IsDish() const = 0;
  // Back where it came from, as it was before it was taken.
  virtual void Release() = 0;
};

}  // namespace Pannato
