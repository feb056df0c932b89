#include "Tools/ContentBuilder/Writers/DemoGameSounds.h"

#include <string>

#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"

namespace {

const uint32_t kRate = 22050;
const float kQuality = 0.0f;

enum class EShape { Click, Note, Chime, Noise, Loop };

struct SSoundRecipe {
  const char* m_szName;
  EShape m_eShape;
  double m_fFrequency;  // the first note; a loop's is a whole number of cycles in its length
  double m_fSeconds;
};

// In the order of the game's ids.
const SSoundRecipe kSounds[] = {
    {"sound_credits", EShape::Chime, 523.25, 0.6},
    {"sound_button_press", EShape::Click, 1800, 0.04},
    {"sound_button_back", EShape::Click, 1200, 0.04},
    {"sound_button_onenter", EShape::Click, 2400, 0.02},
    {"sound_button_level_select", EShape::Note, 880, 0.08},
    {"sound_text_type", EShape::Click, 3000, 0.015},
    {"sound_button_tab_press", EShape::Click, 1500, 0.05},
    {"sound_take_left", EShape::Note, 660, 0.06},
    {"sound_take_right", EShape::Note, 700, 0.06},
    {"sound_take_drink", EShape::Note, 990, 0.06},
    {"sound_order", EShape::Chime, 784, 0.2},
    {"sound_put1", EShape::Note, 440, 0.07},
    {"sound_put2", EShape::Note, 494, 0.07},
    {"sound_put3", EShape::Note, 523.25, 0.07},
    {"sound_trash", EShape::Noise, 0, 0.25},
    {"sound_time", EShape::Click, 1000, 0.03},
    {"sound_money", EShape::Chime, 1318.5, 0.15},
    {"sound_cook_left_done", EShape::Chime, 880, 0.2},
    {"sound_cook_right_done1", EShape::Chime, 932.3, 0.2},
    {"sound_cook_right_done2", EShape::Chime, 987.8, 0.2},
    {"sound_cook_right_done3", EShape::Chime, 1046.5, 0.2},
    {"sound_potatoes_fry", EShape::Loop, 180, 0.5},
    {"sound_fries_done", EShape::Chime, 698.5, 0.2},
    {"sound_meat_put_on_grill", EShape::Noise, 0, 0.2},
    {"sound_bread_put_on_dish", EShape::Note, 392, 0.06},
    {"sound_meat_fries", EShape::Loop, 150, 0.5},
    {"sound_meat_burn", EShape::Note, 220, 0.3},
    {"sound_ketchup", EShape::Noise, 0, 0.1},
    {"sound_serve_fastdrink", EShape::Note, 1174.7, 0.1},
    {"sound_serve_fries", EShape::Note, 1046.5, 0.1},
    {"sound_serve_burger", EShape::Note, 987.8, 0.1},
    {"sound_put_jam1", EShape::Note, 330, 0.08},
    {"sound_put_jam2", EShape::Note, 349.2, 0.08},
    {"sound_put_jam3", EShape::Note, 370, 0.08},
    {"sound_put_coffee", EShape::Note, 587.3, 0.08},
    {"sound_coffee_loop", EShape::Loop, 120, 0.5},
    {"sound_serve_glass", EShape::Chime, 1568, 0.12},
    {"sound_put_plate1", EShape::Note, 294, 0.07},
    {"sound_put_plate2", EShape::Note, 311.1, 0.07},
    {"sound_put_soup", EShape::Noise, 0, 0.15},
    {"sound_soup_loop", EShape::Loop, 90, 0.5},
    {"sound_buy", EShape::Chime, 659.3, 0.3},
    {"sound_lose", EShape::Chime, 196, 0.6},
    {"sound_win", EShape::Chime, 784, 0.6},
    {"sound_star", EShape::Chime, 1760, 0.2},
    {"sound_achievement", EShape::Chime, 1046.5, 0.5},
    {"sound_targetscore", EShape::Chime, 1318.5, 0.4},
    {"sound_go", EShape::Note, 880, 0.25},
    {"sound_pour_wine1", EShape::Noise, 0, 0.3},
    {"sound_pour_wine2", EShape::Noise, 0, 0.35},
    {"sound_glass", EShape::Chime, 2093, 0.1},
    {"sound_serve_wine", EShape::Note, 1396.9, 0.1},
    {"sound_serve_soup", EShape::Note, 830.6, 0.1},
    {"sound_serve_coffee", EShape::Note, 740, 0.1},
    {"sound_levelcomplete_positive", EShape::Chime, 1046.5, 0.8},
    {"sound_levelcomplete_negative", EShape::Chime, 261.6, 0.8},
    {"sound_freefood_served", EShape::Note, 1568, 0.12},
};

std::vector<int16_t> Join(std::vector<int16_t> first, const std::vector<int16_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A note and the note a fifth above it, each half the length.
std::vector<int16_t> Chime(double frequency, double seconds) {
  return Join(MakeTone(frequency, seconds / 2, kRate, 0.4, true), MakeTone(frequency * 1.5, seconds / 2, kRate, 0.4, true));
}

// Two tones without fades, each a whole number of cycles long: the end runs into the start.
std::vector<int16_t> Loop(double frequency, double seconds) {
  std::vector<int16_t> low = MakeTone(frequency, seconds, kRate, 0.25);
  const std::vector<int16_t> high = MakeTone(frequency * 3, seconds, kRate, 0.1);
  for (size_t i = 0; i < low.size(); ++i) low[i] = static_cast<int16_t>(low[i] + high[i]);
  return low;
}

std::vector<int16_t> Synthesise(const SSoundRecipe& sound, uint32_t seed) {
  switch (sound.m_eShape) {
    case EShape::Click:
    case EShape::Note:
      return MakeTone(sound.m_fFrequency, sound.m_fSeconds, kRate, 0.5, true);
    case EShape::Chime:
      return Chime(sound.m_fFrequency, sound.m_fSeconds);
    case EShape::Noise:
      return MakeNoiseBurst(sound.m_fSeconds, kRate, 0.4, seed);
    case EShape::Loop:
      return Loop(sound.m_fFrequency, sound.m_fSeconds);
  }
  return {};
}

}  // namespace

std::vector<SArchiveFile> MakeDemoGameSounds() {
  std::vector<SArchiveFile> files;
  uint32_t seed = 1;
  for (const SSoundRecipe& sound : kSounds) {
    files.push_back({std::string("Sounds/Game/") + sound.m_szName + ".ogg",
                     EncodeOggVorbis(Synthesise(sound, seed++), 1, kRate, kQuality)});
  }
  return files;
}
