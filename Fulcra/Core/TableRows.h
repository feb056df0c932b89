#pragma once

#include <cstddef>

// Compile-time checks of a table whose rows follow an enumeration: a table sized by the
// enumeration's count enumerator (static_assert(std::size(kRows) == COUNT)) that must also
// name each member in a column of its own, once, so that no member is left without its row.
// static_assert(NamesEachOnce(kRows, &SRow::m_eMember, COUNT));
template <typename Row, std::size_t N, typename Member>
constexpr bool NamesEachOnce(const Row (&rows)[N], Member Row::*column, int count) {
  for (int member = 0; member < count; ++member) {
    int named = 0;
    for (const Row& row : rows) named += static_cast<int>(row.*column) == member ? 1 : 0;
    if (named != 1) return false;
  }
  return true;
}
