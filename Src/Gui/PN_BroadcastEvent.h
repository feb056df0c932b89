#pragma once

#include <cstdint>

namespace Pannato {

// An event of that type to every handler of the context's event manager, from no handler
// and without arguments; nothing without a context or manager.
void SendToAllHandlers(int32_t type);

}  // namespace Pannato
