#pragma once

#include <string>

// A folder of this test process's own for scratch files, ending in '/'. Tests run side by
// side in separate processes, so a shared temporary folder would let them overwrite each
// other's files; this one is made on first use and removed when the process ends.
const std::string& TestScratchFolder();
