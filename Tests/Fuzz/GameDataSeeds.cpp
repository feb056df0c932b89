// The demo's game data file and a small one of every section and attribute kind.
#include <string>

#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

// Holds one transformator, a raw ingredient that the Grill turns into Ham after 5 s, a Ham with an
// upgrade, one dish whose ingredient requires HamRaw, and one customer. The layouts it names,
// Foods, Dish_Hotdog and Customer_Boy, are among those the fuzz target registers, so this file can
// load all the way through.
const char kSmall[] =
    "<GameData><FoodTransformators><Transformator Name=\"Grill\"/></FoodTransformators><Ingredients>"
    "<Ingredient Name=\"Ham\" Price=\"2\" Free=\"True\" CursorOffset=\"0.1;-0.2\" Layout=\"Foods\" Object=\"Ham\""
    " OnServeSound=\"sound_serve_burger\"><Upgrades><Upgrade Layout=\"(null)\" Price=\"3\" UpgradeCost=\"40\"/>"
    "</Upgrades></Ingredient><Ingredient Name=\"HamRaw\"><Preparation><Transformator Name=\"Grill\" Time=\"5\""
    " Result=\"Ham\"/></Preparation></Ingredient></Ingredients><Dishes><Dish Name=\"Plate\" Layout=\"Dish_Hotdog\">"
    "<Ingredients><Ingredient Name=\"Ham\" Order=\"1\" IdInLayout=\"0\"><Requires Name=\"HamRaw\"/></Ingredient>"
    "</Ingredients></Dish></Dishes><Customers><Customer Name=\"Boy\" Layout=\"Customer_Boy\"/></Customers></GameData>";

// Numbers the reader refuses: not a number, negative, infinite, past 32 bits.
const char kBadNumbers[] =
    "<GameData><FoodTransformators><Transformator Name=\"Grill\"/></FoodTransformators><Ingredients>"
    "<Ingredient Name=\"Ham\" Price=\"nan\" TransformationStage=\"4294967297\" RequestScale=\"inf;1\"/>"
    "<Ingredient Name=\"HamRaw\" Price=\"-2\"><Preparation><Transformator Name=\"Grill\" Time=\"-5\""
    " Result=\"Ham\"/></Preparation><Upgrades><Upgrade Price=\"1e30\" UpgradeCost=\"-inf\"/></Upgrades>"
    "</Ingredient></Ingredients><Dishes><Dish Name=\"Plate\" Price=\"3000000000\" MakeTime=\"nan\">"
    "<Ingredients><Ingredient Name=\"Ham\" Order=\"-2147483649\"/></Ingredients></Dish></Dishes></GameData>";

// Builds three seeds: the demo's own file read from the source tree, then the two texts above.
std::vector<FuzzSeeds::Seed> MakeSeeds() {
  // The later sizeof minus one leaves out each array's closing NUL, so a seed holds only the XML
  // text.
  return {FuzzSeeds::ReadSourceFile("Content/App/Configs/GameData.xml"),
          FuzzSeeds::Seed(kSmall, kSmall + sizeof(kSmall) - 1),
          FuzzSeeds::Seed(kBadNumbers, kBadNumbers + sizeof(kBadNumbers) - 1)};
}

// The name given here is the same as the GameDataFuzz target's file name.
const FuzzSeeds kSeeds("GameDataFuzz", MakeSeeds);

}  // namespace
