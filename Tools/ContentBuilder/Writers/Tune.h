#pragma once

#include <cstdint>
#include <vector>

// A short looping tune for the demo's music: a four-chord progression in the key, a bass on
// each beat, an arpeggio in eighths, drums, and a melody of two four-bar phrases in the form
// A A B A. It is mixed round its own length, so its end runs into its start without a seam.
struct STune {
  int m_nRoot;  // the key's note (MIDI number, 60 is middle C)
  bool m_bMinor;
  double m_fBeatsPerMinute;
  int m_nBars;       // of four beats; a whole number of progressions (four bars each)
  uint32_t m_nSeed;  // picks the melody
  bool m_bDrums;
};

double TuneSeconds(const STune& tune);
std::vector<int16_t> ComposeTune(const STune& tune, uint32_t rate);
