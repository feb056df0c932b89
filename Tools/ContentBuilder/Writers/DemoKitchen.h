#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"
#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The pictures of the demo kitchen's layouts, JPT textures in "Textures/": the food shapes
// "Food_Round", "Food_Long" and "Food_Cup" and the customers' "Customer_Dress", all white for
// the layouts to tint; the faces "Face_Happy", "Face_Idle" and "Face_Angry" and what sets a
// customer apart (FacePictures.h): "Customer_Hair", "Customer_LongHair", "Customer_BunHair",
// "Customer_Moustache", "Customer_PeakedCap", "Customer_HardHat", "Customer_TopHat",
// "Customer_Bow", "Customer_NurseCap" and "Customer_Glasses"; the counter's tile
// "Kitchen_Panel" and the coin's four-frame sheet "Kitchen_Coin" (MPT, a gold coin turning);
// and the shops' pictures of the kitchens' upgrades, "Upgrade_<name>" for each name of
// UpgradeIcons.h.
std::vector<SArchiveFile> MakeDemoKitchen();

// The coin's sheet: four frames of 32 x 32 texels side by side, the first facing the eye.
SRgbaImage CoinSheet();
