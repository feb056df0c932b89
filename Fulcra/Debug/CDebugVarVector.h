#pragma once

#include "Fulcra/Debug/CDebugVarType.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Vector3.h"
#include "Fulcra/Math/Vector4.h"

// A vector of Count float components, of which one, chosen by an index shared by all
// vectors, is shown in brackets and stepped like a Float. An index beyond this
// vector's components (left by a longer vector) selects nothing and shows "(BUG)".
template <uint32_t Count>
class CDebugVarVector : public CDebugVarType {
 public:
  char GetTypeCode() const override { return 'v'; }
  void Format(bool selected, char (&text)[kTextSize]) const override;
  bool SelectComponent() override;
  void StepUp(float timeStep) override;
  void StepDown(float timeStep) override;

  // One index for every vector, of whatever length.
  static uint32_t GetSelectedComponent();
  static void SetSelectedComponent(uint32_t component);

 protected:
  CDebugVarVector(float* components, float step, float minimum, float maximum)
      : m_pComponents(components), m_fStep(step), m_fMinimum(minimum), m_fMaximum(maximum) {}

 private:
  void Step(float delta);

  float* m_pComponents;
  float m_fStep;
  float m_fMinimum;
  float m_fMaximum;
};

class CDebugVarVector3 : public CDebugVarVector<3> {
 public:
  CDebugVarVector3(Vector3* value, float step, float minimum, float maximum)
      : CDebugVarVector(&value->x, step, minimum, maximum) {}
};

class CDebugVarVector4 : public CDebugVarVector<4> {
 public:
  CDebugVarVector4(Vector4* value, float step, float minimum, float maximum)
      : CDebugVarVector(&value->x, step, minimum, maximum) {}
};

// Shown as four rows; it has no step.
class CDebugVarMatrix4 : public CDebugVarType {
 public:
  explicit CDebugVarMatrix4(const Matrix4* value) : m_pValue(value) {}
  char GetTypeCode() const override { return 'm'; }
  void Format(bool selected, char (&text)[kTextSize]) const override;
  void StepUp(float) override {}
  void StepDown(float) override {}

 private:
  const Matrix4* m_pValue;
};
