#pragma once

// The paths the archive-table seeds hold, looked up by the fuzz target so that it walks
// deep into the trie; the last three are not packed (one spells a packed path otherwise).
inline const char* const kArchiveTablePaths[] = {
    "a.txt",
    "System/Configs/SystemDictionary.xml",
    "System/Configs/SystemResources.xml",
    "Textures/Wall.dds",
    "Textures/Wall.png",
    "Textures/Walls/Old/Brick.dds",
    "Sounds/v1.2/Wall.ogg",
    "Scripts/Start.lua",
    "a.b.c",
    "Textures/Floor.dds",
    "noextension",
    "textures\\wall.DDS",
};
