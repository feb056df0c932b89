#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

// A typed debug variable: shows the value it points at as text and steps it up or
// down within its limits. The value belongs to whoever registered the variable.
class CDebugVarType : public CMemWatch {
 public:
  static constexpr uint32_t kTextSize = 1024;

  // 'i' Int, 'f' Float, 'c' Char, 'v' Vector3 and Vector4, 'b' Bool, 'm' Matrix4.
  virtual char GetTypeCode() const = 0;
  // The selected variable is shown in brackets (a vector brackets its selected component).
  virtual void Format(bool selected, char (&text)[kTextSize]) const = 0;
  // Moves a vector's selected component on the numeric keypad's 2 and 1; false for
  // the other types, which have no components.
  virtual bool SelectComponent() { return false; }
  virtual void StepUp(float timeStep) = 0;
  virtual void StepDown(float timeStep) = 0;

 protected:
  // value + delta held within [minimum, maximum]; shared by every float step.
  static float StepWithin(float value, float delta, float minimum, float maximum);
};

// A number with a step and inclusive limits.
template <typename T>
class CDebugVarNumber : public CDebugVarType {
 public:
  CDebugVarNumber(T* value, T step, T minimum, T maximum)
      : m_pValue(value), m_step(step), m_minimum(minimum), m_maximum(maximum) {}

 protected:
  T* m_pValue;
  T m_step;
  T m_minimum;
  T m_maximum;
};

// A whole number: shown with its sign, stepped by step x the table's speed factor.
template <typename T>
class CDebugVarWhole : public CDebugVarNumber<T> {
 public:
  using CDebugVarNumber<T>::CDebugVarNumber;
  void Format(bool selected, char (&text)[CDebugVarType::kTextSize]) const override;
  void StepUp(float timeStep) override;
  void StepDown(float timeStep) override;

 private:
  void StepBy(int64_t direction);
};

class CDebugVarInt : public CDebugVarWhole<int32_t> {
 public:
  using CDebugVarWhole::CDebugVarWhole;
  char GetTypeCode() const override { return 'i'; }
};

// A signed byte.
class CDebugVarChar : public CDebugVarWhole<int8_t> {
 public:
  using CDebugVarWhole::CDebugVarWhole;
  char GetTypeCode() const override { return 'c'; }
};

// Steps by step x the time step, so a held key moves it at step per second.
class CDebugVarFloat : public CDebugVarNumber<float> {
 public:
  using CDebugVarNumber::CDebugVarNumber;
  char GetTypeCode() const override { return 'f'; }
  void Format(bool selected, char (&text)[kTextSize]) const override;
  void StepUp(float timeStep) override;
  void StepDown(float timeStep) override;
};

// Either step toggles it.
class CDebugVarBool : public CDebugVarType {
 public:
  explicit CDebugVarBool(bool* value) : m_pValue(value) {}
  char GetTypeCode() const override { return 'b'; }
  void Format(bool selected, char (&text)[kTextSize]) const override;
  void StepUp(float timeStep) override;
  void StepDown(float timeStep) override;

 private:
  bool* m_pValue;
};
