#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// What an event carries besides its type. The sender owns it; its kind tells a receiver
// which payload class it is.
class CEventArgs : public CMemWatch {
 public:
  explicit CEventArgs(int32_t kind) : m_nKind(kind) {}

  int32_t GetKind() const { return m_nKind; }

 private:
  int32_t m_nKind;
};

class CIntEventArgs : public CEventArgs {
 public:
  static constexpr int32_t kKind = 4;

  explicit CIntEventArgs(int32_t value) : CEventArgs(kKind), m_nValue(value) {}

  int32_t m_nValue;
};

class CBoolEventArgs : public CEventArgs {
 public:
  static constexpr int32_t kKind = 5;

  explicit CBoolEventArgs(bool value) : CEventArgs(kKind), m_bValue(value) {}

  bool m_bValue;
};

}  // namespace Kestrom
