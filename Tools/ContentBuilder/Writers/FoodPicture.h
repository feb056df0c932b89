#pragma once

#include <cstdint>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// How a food of the demo is drawn: each a picture a player knows it by, in the food's main
// colour and a second colour for its details. A raw food, the food it cooks to and the burnt
// one share a look in colours of their own.
enum class EFoodLook {
  kBun,            // a burger bun with sesame seeds (detail: the seeds)
  kHotDogBun,      // a long roll cut open along its top (detail: the cut)
  kPatty,          // a thick round patty with grill lines (detail: the lines)
  kSausage,        // a slanted sausage with a shine (detail: its tied ends)
  kFries,          // sticks standing in a carton (detail: the carton)
  kPotato,         // a lumpy potato with eyes (detail: the eyes)
  kLettuce,        // a wavy leaf with its veins (detail: the veins)
  kKetchupBottle,  // a squeeze bottle with a nozzle (detail: the cap and label)
  kSodaCup,        // a paper cup with a lid and a straw (detail: the lid and straw)
  kNutDish,        // a heap of nuts in a dish (detail: the dish)
  kSoupPot,        // a deep bowl with two handles, full (detail: the bowl)
  kSoupPlate,      // a wide soup plate with a herb leaf (detail: the plate)
  kFriedEgg,       // white with a yolk (detail: the yolk)
  kEgg,            // an egg in its shell (detail: its shine)
  kToast,          // a slice of bread with its crust (detail: the crust)
  kMash,           // a heap of mash with a pat of butter (detail: the butter)
  kJuiceGlass,     // a tumbler with a slice of orange on its rim (detail: the slice)
  kWaterBottle,    // a bottle with a cap and a label (detail: the cap)
  kPancakeWedge,   // a folded crepe (detail: its folds)
  kPancakeStack,   // three pancakes with butter on top (detail: the butter)
  kJamJar,         // a jar with a lid and a label (detail: the lid)
  kCreamSwirl,     // a swirl of whipped cream (detail: its folds)
  kCoffeeCup,      // a cup on a saucer (detail: the cup's china)
  kLatteGlass,     // a tall glass of coffee with milk (detail: the foam)
  kIceTeaGlass,    // a tall glass with ice, lemon and a straw (detail: the lemon)
  kSteak,          // a steak with its bone (detail: the bone)
  kFish,           // a fish seen from the side (detail: fins and eye ring)
  kSturgeon,       // a long fish with a pointed snout and plates along its back (detail: plates)
  kOctopus,        // a round head with curling arms (detail: suckers)
  kBakedPotato,    // a potato cut open with butter (detail: the butter)
  kSaladBowl,      // leaves in a bowl with tomatoes (detail: the bowl)
  kWineGlass,      // a stemmed glass of wine (detail: the glass)
  kFluteGlass,     // a tall narrow stemmed glass (detail: the glass)
  kCocktail,       // a cone glass with a cherry on a stick (detail: the cherry)
  kLemon,          // a lemon's half slice (detail: the rind)
  // How a sauce or a spread lies on a dish, in place of its bottle or jar.
  kSauceLine,  // a zigzag of sauce (detail: none)
  kJamDollop,  // a dollop of jam with a berry in it (detail: the berry)
};

struct SFoodColours {
  uint8_t m_aMain[3];
  uint8_t m_aDetail[3];
};

// The food drawn in its look and colours, size texels square, on a clear ground with smooth
// edges and room around it. Foods are told apart by their pictures alone: nothing is written.
SRgbaImage PaintFood(int size, EFoodLook look, const SFoodColours& colours);

// A drink machine's button: a round metal button in the drink's colour with the drink's own
// picture on it.
SRgbaImage PaintDrinkButton(int size, EFoodLook drink, const SFoodColours& colours);
