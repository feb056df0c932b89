#include "Tools/ContentBuilder/Writers/DemoGameSounds.h"

#include <array>
#include <string>

#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/SoundSynth.h"

namespace {

const uint32_t kRate = 22050;
const float kQuality = 0.0f;
const double kPeak = 0.7;

using SVoice = CSoundMix::SVoice;
using SNoise = CSoundMix::SNoise;

// What a sound is made of; its pitch is the first note or the noise's centre, in Hz.
enum class EKind {
  kClick,      // a short tick of noise and a high blip
  kPop,        // a quick glide, up or down to the second pitch
  kThud,       // a low knock of something set down
  kClack,      // china on china: a hard, short, unpitched ring
  kBell,       // one struck bell, ringing out
  kDingDong,   // a bell, then a lower one
  kCoin,       // two quick bright bell strikes
  kRise,       // a bright arpeggio up from the pitch: a win, a purchase, a star
  kFall,       // a minor arpeggio down from the pitch: a loss
  kFanfare,    // a major chord struck after a rising run
  kHiss,       // noise swelling and dying: steam, burning
  kSizzleHit,  // a hot surface touched: a loud hiss dying quickly with crackles
  kSplat,      // a soft wet burst: ketchup, soup, jam
  kWhistle,    // a held two-tone whistle: go
  kSizzle,     // loop: frying meat, bright noise full of crackles
  kFry,        // loop: deep fat bubbling, darker noise and many small pops
  kBubbles,    // loop: a pot simmering, low rising blubs
  kCoffee,     // loop: a machine's hum under a gurgle
  kPour,       // loop: liquid running into a glass, a glugging band of noise
};

struct SSoundRecipe {
  const char* m_szName;
  EKind m_eKind;
  double m_fPitch;
  double m_fSeconds;
  double m_fSecondPitch = 0;
};

// In the order of the game's ids.
const SSoundRecipe kSounds[] = {
    {"sound_credits", EKind::kFanfare, 523.25, 1.2},
    {"sound_button_press", EKind::kClick, 1800, 0.05},
    {"sound_button_back", EKind::kPop, 1100, 0.08, 700},
    {"sound_button_onenter", EKind::kClick, 2600, 0.03},
    {"sound_button_level_select", EKind::kPop, 700, 0.12, 1100},
    {"sound_text_type", EKind::kClick, 3200, 0.03},
    {"sound_button_tab_press", EKind::kClick, 1400, 0.06},
    {"sound_take_left", EKind::kPop, 500, 0.08, 800},
    {"sound_take_right", EKind::kPop, 550, 0.08, 880},
    {"sound_take_drink", EKind::kPop, 800, 0.08, 1300},
    {"sound_order", EKind::kDingDong, 987.8, 0.7},
    {"sound_put1", EKind::kThud, 160, 0.12},
    {"sound_put2", EKind::kThud, 190, 0.12},
    {"sound_put3", EKind::kThud, 220, 0.12},
    {"sound_trash", EKind::kHiss, 900, 0.35, 120},
    {"sound_time", EKind::kClick, 900, 0.04},
    {"sound_money", EKind::kCoin, 2093, 0.35},
    {"sound_cook_left_done", EKind::kBell, 1318.5, 0.6},
    {"sound_cook_right_done1", EKind::kBell, 1174.7, 0.6},
    {"sound_cook_right_done2", EKind::kBell, 1318.5, 0.6},
    {"sound_cook_right_done3", EKind::kBell, 1568, 0.6},
    {"sound_potatoes_fry", EKind::kFry, 2500, 2.0},
    {"sound_fries_done", EKind::kDingDong, 1318.5, 0.6},
    {"sound_meat_put_on_grill", EKind::kSizzleHit, 5000, 0.6},
    {"sound_bread_put_on_dish", EKind::kThud, 240, 0.1},
    {"sound_meat_fries", EKind::kSizzle, 6000, 2.0},
    {"sound_meat_burn", EKind::kHiss, 7000, 0.9, 2500},
    {"sound_ketchup", EKind::kSplat, 700, 0.2},
    {"sound_serve_fastdrink", EKind::kPop, 600, 0.12, 1500},
    {"sound_serve_fries", EKind::kPop, 700, 0.12, 1400},
    {"sound_serve_burger", EKind::kPop, 500, 0.14, 1000},
    {"sound_put_jam1", EKind::kSplat, 400, 0.16},
    {"sound_put_jam2", EKind::kSplat, 450, 0.16},
    {"sound_put_jam3", EKind::kSplat, 500, 0.16},
    {"sound_put_coffee", EKind::kClack, 1500, 0.15},
    {"sound_coffee_loop", EKind::kCoffee, 100, 2.0},
    {"sound_serve_glass", EKind::kCoin, 2637, 0.3},
    {"sound_put_plate1", EKind::kClack, 1900, 0.15},
    {"sound_put_plate2", EKind::kClack, 2300, 0.15},
    {"sound_put_soup", EKind::kSplat, 300, 0.25},
    {"sound_soup_loop", EKind::kBubbles, 180, 2.0},
    {"sound_buy", EKind::kRise, 1046.5, 0.6},
    {"sound_lose", EKind::kFall, 392, 1.0},
    {"sound_win", EKind::kRise, 523.25, 0.9},
    {"sound_star", EKind::kRise, 2093, 0.35},
    {"sound_achievement", EKind::kFanfare, 659.3, 1.2},
    {"sound_targetscore", EKind::kDingDong, 1568, 0.6},
    {"sound_go", EKind::kWhistle, 1760, 0.4, 2217},
    {"sound_pour_wine1", EKind::kPour, 1200, 1.5},
    {"sound_pour_wine2", EKind::kPour, 1500, 1.5},
    {"sound_glass", EKind::kCoin, 3136, 0.3},
    {"sound_serve_wine", EKind::kPop, 900, 0.12, 1800},
    {"sound_serve_soup", EKind::kPop, 400, 0.14, 800},
    {"sound_serve_coffee", EKind::kPop, 650, 0.12, 1300},
    {"sound_levelcomplete_positive", EKind::kFanfare, 523.25, 1.6},
    {"sound_levelcomplete_negative", EKind::kFall, 329.6, 1.6},
    {"sound_freefood_served", EKind::kPop, 1200, 0.1, 1800},
};

// A struck bell's partials: inharmonic, so it rings rather than sings.
const std::vector<double> kBellPartials = {1.0, 2.76, 5.40, 8.93};
const std::vector<double> kClackPartials = {1.0, 1.59, 2.14, 2.65, 3.16};
// Frequency ratios: a major chord up to the octave, and a minor one down from the top.
const std::array<double, 4> kMajorArpeggio = {1.0, 1.26, 1.5, 2.0};
const std::array<double, 4> kMinorFall = {1.0, 0.84, 0.67, 0.5};

// Each voice stays on the lines of its fields, so that a sound reads as a few rows; the
// formatter would give every field a line of its own.
// clang-format off
void Bell(CSoundMix& mix, double start, double frequency, double seconds, double amplitude = 0.5) {
  mix.Add(SVoice{.start = start, .seconds = seconds, .frequency = frequency, .amplitude = amplitude, .attack = 0.002,
                 .decay = 0.99, .release = 0.05, .partials = kBellPartials});
}

void Pluck(CSoundMix& mix, double start, double frequency, double seconds, double amplitude = 0.5) {
  mix.Add(SVoice{.start = start, .seconds = seconds, .frequency = frequency, .amplitude = amplitude, .attack = 0.005,
                 .decay = 0.9, .release = 0.05, .harmonics = 4});
}

// Short bursts of noise at places of their own, round the loop when the mix is a loop.
void Crackles(CSoundMix& mix, int count, double low, double amplitude, uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    const double start = mix.Seconds() * ((seed * 7919u + static_cast<uint32_t>(i) * 104729u) % 1000u) / 1000.0;
    const double loudness = amplitude * (0.4 + 0.6 * ((seed + static_cast<uint32_t>(i) * 31u) % 10u) / 10.0);
    mix.Add(SNoise{.start = start, .seconds = 0.012, .low = low, .high = 11000, .amplitude = loudness,
                   .attack = 0.0005, .decay = 0.9999, .release = 0.004, .seed = seed + static_cast<uint32_t>(i)});
  }
}

void Compose(CSoundMix& mix, const SSoundRecipe& sound, uint32_t seed) {
  const double pitch = sound.m_fPitch;
  const double seconds = sound.m_fSeconds;
  switch (sound.m_eKind) {
    case EKind::kClick:
      mix.Add(SNoise{.seconds = 0.006, .low = 2000, .high = 9000, .amplitude = 0.6, .attack = 0.0005, .release = 0.004,
                     .seed = seed});
      mix.Add(SVoice{.seconds = seconds, .frequency = pitch, .amplitude = 0.5, .attack = 0.001, .decay = 0.9999,
                     .release = 0.005});
      return;
    case EKind::kPop:
      mix.Add(SVoice{.seconds = seconds, .frequency = pitch, .endFrequency = sound.m_fSecondPitch, .amplitude = 0.6,
                     .attack = 0.003, .decay = 0.99, .release = 0.02, .harmonics = 2});
      return;
    case EKind::kThud:
      mix.Add(SVoice{.seconds = seconds, .frequency = pitch, .endFrequency = pitch * 0.6, .amplitude = 0.7,
                     .attack = 0.002, .decay = 0.9999, .release = 0.02});
      mix.Add(SNoise{.seconds = 0.05, .high = 900, .amplitude = 0.8, .attack = 0.001, .decay = 0.9999, .seed = seed});
      return;
    case EKind::kClack:
      mix.Add(SVoice{.seconds = seconds, .frequency = pitch, .amplitude = 0.5, .attack = 0.001, .decay = 0.99999,
                     .release = 0.02, .partials = kClackPartials});
      mix.Add(SNoise{.seconds = 0.02, .low = 1500, .high = 8000, .amplitude = 0.4, .attack = 0.0005, .seed = seed});
      return;
    case EKind::kBell:
      Bell(mix, 0, pitch, seconds);
      return;
    case EKind::kDingDong:
      Bell(mix, 0, pitch, seconds);
      Bell(mix, seconds / 3, pitch * 0.8, seconds * 2 / 3);
      return;
    case EKind::kCoin:
      Bell(mix, 0, pitch, seconds, 0.4);
      Bell(mix, 0.07, pitch * 1.335, seconds - 0.07, 0.4);
      return;
    case EKind::kRise:
      for (size_t step = 0; step < kMajorArpeggio.size(); ++step) {
        const double start = static_cast<double>(step) * seconds / 6;
        Bell(mix, start, pitch * kMajorArpeggio[step], seconds - start, 0.35);
      }
      return;
    case EKind::kFall:
      for (size_t step = 0; step < kMinorFall.size(); ++step) {
        const double start = static_cast<double>(step) * seconds / 5;
        Pluck(mix, start, pitch * kMinorFall[step], seconds - start);
      }
      return;
    case EKind::kFanfare:
      for (int step = 0; step < 3; ++step) Pluck(mix, step * 0.1, pitch * (1.0 + step * 0.25), 0.15, 0.4);
      for (double ratio : kMajorArpeggio) Pluck(mix, 0.3, pitch * ratio, seconds - 0.3, 0.35);
      return;
    case EKind::kHiss:
      mix.Add(SNoise{.seconds = seconds, .low = sound.m_fSecondPitch, .high = pitch, .amplitude = 0.6,
                     .attack = seconds / 4, .decay = 0.9, .release = seconds / 3, .seed = seed});
      return;
    case EKind::kSizzleHit:
      mix.Add(SNoise{.seconds = seconds, .low = 2000, .high = pitch, .amplitude = 0.7, .attack = 0.005, .decay = 0.97,
                     .release = 0.1, .seed = seed});
      Crackles(mix, 12, 3000, 0.8, seed);
      return;
    case EKind::kSplat:
      mix.Add(SNoise{.seconds = seconds, .low = 80, .high = pitch * 3, .amplitude = 0.8, .attack = 0.004,
                     .decay = 0.999, .release = 0.03, .seed = seed});
      mix.Add(SVoice{.seconds = seconds, .frequency = pitch, .endFrequency = pitch / 2, .amplitude = 0.4,
                     .attack = 0.004, .decay = 0.999, .release = 0.03});
      return;
    case EKind::kWhistle:
      mix.Add(SVoice{.seconds = seconds / 2, .frequency = pitch, .amplitude = 0.5, .attack = 0.02, .release = 0.02,
                     .harmonics = 2});
      mix.Add(SVoice{.start = seconds / 2, .seconds = seconds / 2, .frequency = sound.m_fSecondPitch, .amplitude = 0.5,
                     .attack = 0.02, .release = 0.05, .harmonics = 2});
      return;
    case EKind::kSizzle:
      mix.Add(SNoise{.seconds = seconds, .low = 1500, .high = pitch, .amplitude = 0.5, .seed = seed});
      Crackles(mix, 60, 2500, 1.2, seed);
      mix.Tremolo(6, 0.15);
      return;
    case EKind::kFry:
      mix.Add(SNoise{.seconds = seconds, .low = 300, .high = pitch, .amplitude = 0.6, .seed = seed});
      Crackles(mix, 120, 800, 0.7, seed);
      mix.Tremolo(10, 0.2);
      return;
    case EKind::kBubbles:
      mix.Add(SNoise{.seconds = seconds, .low = 40, .high = 400, .amplitude = 0.4, .seed = seed});
      for (int i = 0; i < 14; ++i) {
        const double start = seconds * i / 14 + 0.03 * (i % 3);
        const double base = pitch * (1.0 + 0.15 * (i % 5));
        mix.Add(SVoice{.start = start, .seconds = 0.09, .frequency = base, .endFrequency = base * 2.2, .amplitude = 0.5,
                       .attack = 0.01, .decay = 0.99, .release = 0.03});
      }
      return;
    case EKind::kCoffee:
      mix.Add(SVoice{.seconds = seconds, .frequency = pitch, .amplitude = 0.25, .attack = 0, .release = 0,
                     .harmonics = 5});
      mix.Add(SNoise{.seconds = seconds, .low = 200, .high = 1500, .amplitude = 0.5, .seed = seed});
      mix.Tremolo(8, 0.5);
      return;
    case EKind::kPour:
      mix.Add(SNoise{.seconds = seconds, .low = pitch / 3, .high = pitch, .amplitude = 0.7, .seed = seed});
      mix.Tremolo(9, 0.6);
      return;
  }
}
// clang-format on

bool IsLoop(EKind kind) {
  return kind == EKind::kSizzle || kind == EKind::kFry || kind == EKind::kBubbles || kind == EKind::kCoffee ||
         kind == EKind::kPour;
}

}  // namespace

std::vector<SArchiveFile> MakeDemoGameSounds() {
  std::vector<SArchiveFile> files;
  uint32_t seed = 1;
  for (const SSoundRecipe& sound : kSounds) {
    CSoundMix mix(sound.m_fSeconds, kRate, IsLoop(sound.m_eKind));
    Compose(mix, sound, seed++);
    files.push_back({std::string("Sounds/Game/") + sound.m_szName + ".ogg",
                     EncodeOggVorbis(mix.ToSamples(kPeak), 1, kRate, kQuality)});
  }
  return files;
}

bool IsDemoGameSoundLoop(const char* name) {
  for (const SSoundRecipe& sound : kSounds) {
    if (std::string(sound.m_szName) == name) return IsLoop(sound.m_eKind);
  }
  return false;
}
