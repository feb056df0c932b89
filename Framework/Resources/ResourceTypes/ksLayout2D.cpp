/*
 * Builds 2D layouts. Reserve checks and charges the content budget before sizing the object list,
 * and Add indexes objects in order and names them on request. Two helpers parse
 * semicolon-separated pairs and colors.
 */
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"

namespace Kestrom {

CLayout2D::CLayout2D() : m_Names(kNameBuckets) {}

CLayout2D::~CLayout2D() = default;

void CLayout2D::Reserve(uint32_t capacity, const char* path) {
  CheckContentBudget(path, EContentMeasure::LayoutObjects, capacity);
  // The count is widened to 64 bits before multiplying so large capacities cannot wrap. Each
  // object costs its struct plus its slot in the list.
  m_Charge = CContentCharge(path, uint64_t(capacity) * (sizeof(SLayoutObject) + sizeof(m_aObjects[0])));
  m_aObjects.reserve(capacity);
  m_nCapacity = capacity;
  m_bFilled = true;
}

void CLayout2D::Add(SLayoutObject* object, bool named) {
  // The index is the object's position in the list, starting at 0.
  object->m_nIndex = int32_t(m_aObjects.size());
  m_aObjects.emplace_back(object);
  if (named) m_Names.Insert(object->m_szName.GetText(), object);
}

void ParseLayoutPair(const char* text, float& x, float& y) {
  CStr parts(text);
  parts.Split(';');
  const uint32_t count = parts.GetPartCount();
  // "3;4.5" gives 3 and 4.5, while "7" leaves y at 0.
  x = count > 0 ? parts.GetPart(0).ToFloat() : 0.0f;
  y = count > 1 ? parts.GetPart(1).ToFloat() : 0.0f;
}

uint32_t ParseLayoutColor(const char* text) {
  CStr parts(text);
  parts.Split(';');
  const int kShifts[] = {16, 8, 0, 24};  // red, green, blue, alpha
  uint32_t color = 0;
  for (uint32_t i = 0; i < 4 && i < parts.GetPartCount(); ++i) {
    // Each part is cut to its low byte: "255;128;0;255" gives 0xFFFF8000, a missing alpha leaves
    // 0, and 300 becomes 44.
    color |= uint32_t(uint8_t(parts.GetPart(i).ToInt())) << kShifts[i];
  }
  return color;
}

}  // namespace Kestrom
