#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The save's message box, in "Textures/" as MPTs with alpha: the panel's corner, edge and
// fill ("SysMsg_NAND_Corner", "SysMsg_NAND_Edge", "SysMsg_Fill"), the buttons' edge and
// centre tiles, selected and unselected ("SysMsg_NAND_Button_Selected_Edge" and so on),
// and the box's pointer "SystemCursor".
std::vector<SArchiveFile> MakeDemoSystemMessage();
