#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The demo content's models and animation by their paths below the content folder:
// "Models/DemoCrate.bmo" (a unit crate centred on its one node, material "DemoCrate"),
// "Models/DemoArm.bmo" (an arm of three segments along x, each skinned to its own bone of the
// chain "ArmRoot", "ArmMiddle", "ArmTip", material "DemoSkin") and
// "Animations/DemoArmWave.ban" (the arm waving about z over two seconds, looping, with events
// 1 and 2 at the wave's peaks and 3 at its start, and the offset node bobbing up and down).
std::vector<SArchiveFile> MakeDemoModels();
