#pragma once

#include <cstdint>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The demo's people: faces, the cooks a player chooses and the parts that set customers
// apart. Smooth edges, with room around each drawing so that nothing is cut at the border.

// The skin of a face drawn without a colour of its own; layouts darken it for other skins.
struct SFaceLooks {
  static constexpr uint8_t kSkin[3] = {245, 205, 170};
  static constexpr uint8_t kMouth[3] = {80, 30, 30};  // dark: red below 100
};

// A round face with two eyes and a mouth: mood 1 smiles, 2 stays straight, 3 frowns under
// knitted brows.
SRgbaImage PaintFace(int size, int mood);
// The same in a skin of its own.
SRgbaImage PaintFace(int size, int mood, const uint8_t (&skin)[3]);

// A cook's smiling face of that skin under a white cook's hat; lit: a little brighter, in a
// gold ring of the colour.
SRgbaImage PaintCook(int size, const uint8_t (&skin)[3], bool lit, const uint8_t (&ring)[3]);

// What a customer wears on or about the head. Hair is a light brown in a darker rim, which the
// kitchen's hair colours darken (one hair picture a customer, as each gets a colour of its
// own); the hats are white, tinted by their layouts; the nurse's cap
// and the glasses keep colours of their own.
enum class ECustomerPart {
  kShortHair,  // a cap of hair over the top of the head
  kLongHair,   // down to the shoulders, open where the face is, below a fringe
  kBunHair,    // a cap of hair with a knot on top
  kMoustache,  // under the nose
  kPeakedCap,  // a crown and a peak
  kHardHat,    // a dome with a brim
  kTopHat,     // a tall hat with a brim
  kBow,        // two loops and a knot
  kNurseCap,   // a white cap with a red cross
  kGlasses,    // two round dark rims and a bridge
};
SRgbaImage PaintCustomerPart(int size, ECustomerPart part);
