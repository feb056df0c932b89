/*
 * Defines the one progress record that resource creation writes and the loading screen's thread
 * reads.
 */
#include "Framework/Resources/ksLoadProgress.h"

namespace Kestrom {

SLoadProgress g_LoadProgress;

}  // namespace Kestrom
