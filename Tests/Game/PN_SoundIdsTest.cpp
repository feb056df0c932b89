/*
 * Checks that FindEffectSoundId matches effect sound names in any letter case. It returns -1 for a
 * prefix, a longer name, an empty string, the text "(null)" and a null pointer. It also checks
 * that every id from 0 to kEffectSoundCount - 1 has a name that maps back to it, while ids outside
 * that range give null.
 */
#include "Src/Game/PN_SoundIds.h"

#include <gtest/gtest.h>

namespace {

TEST(EffectSoundIds, NamesAreFoundInAnyLetterCase) {
  const struct {
    const char* name;
    int32_t id;
  } kCases[] = {
      {"sound_bread_put_on_dish", 24},
      {"SOUND_BREAD_PUT_ON_DISH", 24},
      {"Sound_Bread_Put_On_Dish", 24},
      {"sound_credits", 0},
      {"sound_freefood_served", 56},
      {"sound_meat_put_on_grill", 23},
      {"sound_bread_put_on_dis", -1},
      {"sound_bread_put_on_dish2", -1},
      {"", -1},
      {"(null)", -1},
      {nullptr, -1},
  };
  for (const auto& c : kCases) EXPECT_EQ(Pannato::FindEffectSoundId(c.name), c.id) << (c.name ? c.name : "null");
}

TEST(EffectSoundIds, EveryIdHasItsOwnName) {
  for (int32_t id = 0; id < Pannato::kEffectSoundCount; ++id) {
    const char* name = Pannato::GetEffectSoundName(id);
    ASSERT_NE(name, nullptr) << id;
    EXPECT_EQ(Pannato::FindEffectSoundId(name), id) << name;
  }
  EXPECT_EQ(Pannato::GetEffectSoundName(-1), nullptr);
  EXPECT_EQ(Pannato::GetEffectSoundName(Pannato::kEffectSoundCount), nullptr);
}

}  // namespace
