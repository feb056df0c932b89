#pragma once

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The help's pictures, one a page, each showing what its page tells, in the game's own
// pictures of foods, devices and coins, on a cream card with a brown rim (256 x 128 texels):
// 1. the day's goal: a customer whose bubble shows a hamburger, and the goal's star at the
//    end of a filling bar;
// 2. cooking: a raw patty, an arrow, the grill with the patty on it and the fryer with fries;
// 3. serving: a hamburger on a plate, an arrow, and the smiling customer;
// 4. money and the shop: coins, an arrow, and a lamp of the shop's upgrades.
// A page number outside 1..4 gives the card alone.
SRgbaImage PaintHelpPicture(int page);
