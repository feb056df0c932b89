/*
 * Holds only constant data: a catalogue as XML text, the fixture's layouts with their object
 * names, and an environment file as XML text. The three refer to each other by name. Every Layout,
 * Object and HitBox the environment names is listed in Layouts(), and every ingredient, dish,
 * customer and transformator it names is defined in kCatalogue. A name changed in one must change
 * in the others, or loading the fixture no longer gets past name lookup. Layouts() gives only
 * names, and FixtureKitchen.h turns each into a layout file of dummy objects.
 */
#pragma once

// A small catalogue and kitchen whose layouts hold dummy objects only, so that an
// environment file over them loads without a device: the fuzz target reads its inputs over
// these, and its seeds include the kitchen.

#include <string>
#include <utility>
#include <vector>

namespace EnvironmentFixture {

// Covers each catalogue shape once: a plain ingredient (Bun), one with a request scale and two
// upgrade looks whose second, Meat_1, must exist in the Foods layout (Meat), one made by the Grill
// after a time (MeatRaw), one reusing another's object (Water), one with no layout or object at
// all (IceTea), and a two-ingredient dish whose ingredients are ordered.
const char kCatalogue[] =
    "<GameData><FoodTransformators><Transformator Name=\"Grill\"/></FoodTransformators><Ingredients>"
    "<Ingredient Name=\"Bun\" Price=\"1\" Layout=\"Foods\" Object=\"Bun\"/>"
    "<Ingredient Name=\"Meat\" Price=\"2\" Layout=\"Foods\" Object=\"Meat\" RequestScale=\"0.5;0.5\"><Upgrades>"
    "<Upgrade Layout=\"Foods\" Object=\"Meat\"/><Upgrade Layout=\"Foods\" Object=\"Meat_1\" Price=\"3\"/></Upgrades>"
    "</Ingredient><Ingredient Name=\"MeatRaw\" Layout=\"Foods\" Object=\"Meat\"><Preparation>"
    "<Transformator Name=\"Grill\" Time=\"3\" Result=\"Meat\"/></Preparation></Ingredient>"
    "<Ingredient Name=\"Water\" Layout=\"Foods\" Object=\"Bun\"/><Ingredient Name=\"IceTea\"/></Ingredients>"
    "<Dishes><Dish Name=\"Burger\" Price=\"5\" Layout=\"Dish_Burger\"><Ingredients><Ingredient Name=\"Bun\" "
    "Order=\"1\"/>"
    "<Ingredient Name=\"Meat\" Order=\"2\" IdInLayout=\"9\"/></Ingredients></Dish></Dishes>"
    "<Customers><Customer Name=\"Girl\" Layout=\"Customer_Girl\"/></Customers></GameData>";

// Layouts by name, with the names of their dummy objects.
inline std::vector<std::pair<std::string, std::vector<std::string>>> Layouts() {
  // Object order matters: DummyLayout puts object i at (i, 0), so reordering a list moves the
  // dummies. The Kitchen list matches every Object and HitBox attribute the environment gives for
  // that layout, Props matches its upgrade looks, and Shop is its upgrade menu. HUD_RequestBubbles
  // and Customer_Girl are named by no part of kEnvironment, and Customer_Girl is named by the
  // catalogue's customer.
  return {
      {"Foods", {"Bun", "Meat", "Meat_1"}},
      {"Dish_Burger", {"Bottom", "Top"}},
      {"Customer_Girl", {"root/Happy", "root/Idle", "root/Angry"}},
      {"HUD_RequestBubbles", {"root/dummy1", "root/BubbleBar", "root/Bubble1", "root/Bubble2", "root/Bubble3"}},
      {"Kitchen",
       {"Trash", "Tray", "Slot1", "Slot2", "Money1", "Money2", "Coin1", "Coin2", "BunPlace", "MeatPlace", "Prop0",
        "Prop1", "Plate", "PlateBox", "PlateItemBox", "Grill", "GrillBox"}},
      {"Props", {"Wall0", "Wall1", "MeatLook1"}},
      {"Shop", {"Back"}},
  };
}

// Two levels over every section of the kitchen.
const char kEnvironment[] =
    "<Environment Layout=\"Kitchen\" UpgradesLayout=\"Props\" UpgradeMenu=\"Shop\"><Levels>"
    "<Level MinimumMoneyToWin=\"5\"><Sequence><Customer Type=\"Girl\" Delay=\"5\" TipTime=\"3\" ExitTime=\"20\">"
    "<Request Name=\"Burger\"><Alternative Name=\"Burger\"/></Request><Request Name=\"Meat\"/></Customer>"
    "<Customer Type=\"Girl\" Delay=\"4\" ExitTime=\"10\"><Request Name=\"IceTea\"/><Request Name=\"Water\"/>"
    "</Customer></Sequence><IngredientSpawnersForLevel><IngredientSpawner Name=\"Bun\"/>"
    "<IngredientSpawner Name=\"MeatRaw\"/></IngredientSpawnersForLevel></Level>"
    "<Level MinimumMoneyToWin=\"1\"><Sequence><Customer Type=\"Girl\" Delay=\"1\" ExitTime=\"2\">"
    "<Request Name=\"Bun\"/></Customer></Sequence></Level></Levels>"
    "<Trash Layout=\"Kitchen\" Object=\"Trash\"/>"
    "<Containers><Container Layout=\"Kitchen\" Object=\"Tray\" Name=\"Tray\"><Accepts Ingredient=\"Meat\"/>"
    "</Container></Containers>"
    "<CustomerSlots><CustomerSlot Layout=\"Kitchen\" Object=\"Slot1\"/><CustomerSlot Layout=\"Kitchen\" "
    "Object=\"Slot2\"/></CustomerSlots><MoneySlots><MoneySlot Layout=\"Kitchen\" HitBox=\"Money1\" Object=\"Coin1\"/>"
    "<MoneySlot Layout=\"Kitchen\" HitBox=\"Money2\" Object=\"Coin2\"/></MoneySlots>"
    "<IngredientSpawners><IngredientSpawner Name=\"Bun\" IngredientName=\"Bun\" Layout=\"Kitchen\" "
    "Object=\"BunPlace\" PoolSize=\"2\" StaysInHand=\"yes\"/><IngredientSpawner Name=\"MeatRaw\" "
    "IngredientName=\"MeatRaw\" Layout=\"Kitchen\" Object=\"MeatPlace\" AutoPlace=\"True\"><AssociatedProps>"
    "<Upgrade><Prop Object=\"Prop0\"/></Upgrade><Upgrade><Prop Object=\"Prop1\"/></Upgrade></AssociatedProps>"
    "</IngredientSpawner></IngredientSpawners>"
    "<DishSlots><DishSlot Layout=\"Kitchen\" Object=\"Plate\" HitBox=\"PlateBox\" HitBoxForIngredient=\"PlateItemBox\">"
    "<Accepts Name=\"Bun\"/></DishSlot></DishSlots>"
    "<FoodTransformators><Transformator Name=\"Grill\" Layout=\"Kitchen\" Object=\"Grill\" HitBox=\"GrillBox\" "
    "Sound=\"sound_meat_fries\" AllowTake=\"False\" SpawnLocationCount=\"1\"><Container Name=\"Tray\"/>"
    "<Accepts Name=\"MeatRaw\"/></Transformator></FoodTransformators>"
    "<IngredientUpgrades><Upgrade Ingredient=\"Meat\"><UpgradedProp Layout=\"Props\" Object=\"MeatLook1\" "
    "Level=\"1\"/></Upgrade></IngredientUpgrades><EnvironmentUpgrades><Prop><Upgrade UpgradeCost=\"0\">"
    "<UpgradedProp Layout=\"Props\" Object=\"Wall0\"/></Upgrade><Upgrade UpgradeCost=\"50\" ExitTimeAdded=\"2\">"
    "<UpgradedProp Layout=\"Props\" Object=\"Wall1\"/></Upgrade></Prop></EnvironmentUpgrades></Environment>";

}  // namespace EnvironmentFixture
