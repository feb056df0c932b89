#pragma once

namespace Pannato {

class CDish;
class CIngredient;

// What the kitchen asks of the customer standing at a counter place.
class ICounterCustomer {
 public:
  virtual ~ICounterCustomer() = default;

  // Whether an open request wants the dish the plate shows.
  virtual bool WantsDish(const CDish& dish) const = 0;
  // Whether the customer takes the single item (a free food, or an open request of it).
  virtual bool AcceptsItem(const CIngredient& ingredient) const = 0;
  // Hands over a dish or a food (the other null); whether the customer took it.
  virtual bool Serve(CDish* dish, CIngredient* food) = 0;
  virtual void SetGlowVisible(bool on) = 0;
  virtual void SetGlowIntensity(float value) = 0;
};

}  // namespace Pannato
