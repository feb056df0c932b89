/*
 * Turns effect-sound ids into resource names by their place in a fixed table, and names back into
 * ids. Names are compared without letter case through the engine's upper-case table.
 */
#include "Src/Game/PN_SoundIds.h"

#include <iterator>

#include "Fulcra/Core/CStr.h"

namespace Pannato {

namespace {

// Each name's position is its id, and variant groups must stay adjacent here: 31-33 are the jam
// puts, 37-38 the plate puts, 48-49 the wine pours.
const char* const kEffectSoundNames[] = {
    "sound_credits",
    "sound_button_press",
    "sound_button_back",
    "sound_button_onenter",
    "sound_button_level_select",
    "sound_text_type",
    "sound_button_tab_press",
    "sound_take_left",
    "sound_take_right",
    "sound_take_drink",
    "sound_order",
    "sound_put1",
    "sound_put2",
    "sound_put3",
    "sound_trash",
    "sound_time",
    "sound_money",
    "sound_cook_left_done",
    "sound_cook_right_done1",
    "sound_cook_right_done2",
    "sound_cook_right_done3",
    "sound_potatoes_fry",
    "sound_fries_done",
    "sound_meat_put_on_grill",
    "sound_bread_put_on_dish",
    "sound_meat_fries",
    "sound_meat_burn",
    "sound_ketchup",
    "sound_serve_fastdrink",
    "sound_serve_fries",
    "sound_serve_burger",
    "sound_put_jam1",
    "sound_put_jam2",
    "sound_put_jam3",
    "sound_put_coffee",
    "sound_coffee_loop",
    "sound_serve_glass",
    "sound_put_plate1",
    "sound_put_plate2",
    "sound_put_soup",
    "sound_soup_loop",
    "sound_buy",
    "sound_lose",
    "sound_win",
    "sound_star",
    "sound_achievement",
    "sound_targetscore",
    "sound_go",
    "sound_pour_wine1",
    "sound_pour_wine2",
    "sound_glass",
    "sound_serve_wine",
    "sound_serve_soup",
    "sound_serve_coffee",
    "sound_levelcomplete_positive",
    "sound_levelcomplete_negative",
    "sound_freefood_served",
};
// Adding a name without raising the count in the header, or the reverse, fails to compile.
static_assert(std::size(kEffectSoundNames) == kEffectSoundCount);

// The cast keeps bytes above 127 from indexing the table with a negative value.
unsigned char Folded(char c) { return ToUpperTable[static_cast<unsigned char>(c)]; }

// The loop stops at the end of a or at the first differing letter, and the last comparison settles
// it. "Sound_Go" and "sound_go" give true, while "sound_go" and "sound_goal" compare '\0' with 'A'
// and give false.
bool SameNameIgnoringCase(const char* a, const char* b) {
  while (*a != '\0' && Folded(*a) == Folded(*b)) {
    ++a;
    ++b;
  }
  return Folded(*a) == Folded(*b);
}

}  // namespace

const char* GetEffectSoundName(int32_t id) {
  return id >= 0 && id < kEffectSoundCount ? kEffectSoundNames[id] : nullptr;
}

int32_t FindEffectSoundId(const char* name) {
  if (!name) return -1;
  for (int32_t id = 0; id < kEffectSoundCount; ++id) {
    // The first match in table order wins.
    if (SameNameIgnoringCase(kEffectSoundNames[id], name)) return id;
  }
  return -1;
}

}  // namespace Pannato
