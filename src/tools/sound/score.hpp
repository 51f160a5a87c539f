#pragma once

#include <string>

#include "tools/sound/instrument.hpp"

namespace zv::synth {

/// One instrument and what it plays.
struct Track {
  Instrument instrument;
  /// One word a step: a note ("F#4"), a tone of the bar's chord ("1", "2"; higher numbers go up an
  /// octave), "*" for the whole chord, "x" for middle C, "-" to hold, "." to rest. "|" is for the eye.
  std::string notes;
  float step = 0.25f;     ///< In beats.
  std::vector<int> bars;  ///< First and last bar of each stretch that the notes repeat in; once when empty.
  int octave = 0;
  float gain = 1;
  float pan = 0;
  float echo = 0;
  float duck = 0;  ///< How far the track dips on each beat, to make room for the drum.
};

/// A sound effect or a piece of music, four beats to the bar.
struct Score {
  float tempo = 60;
  std::vector<std::string> chords;  ///< One a bar, repeating: "A3 C4 E4".
  std::vector<Track> tracks;
  float reverb = 0;
  float peak = 0.7f;  ///< The loudest sample, of 1.
  bool stereo = false;

  /// Throws DataError for a word that is no note.
  Frames Render() const;
};

}  // namespace zv::synth
