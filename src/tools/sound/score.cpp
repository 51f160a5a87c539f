/*
 * Renders a written score to samples. Each track gets a Player of its own, which reads the notes
 * word by word, plays them into its own buffer and then applies echo and ducking, so these effects
 * don't touch other tracks. Render adds the buffers up, puts reverb on the mix, trims the quiet
 * end and scales the rest to the wanted peak. Faults in the score are thrown as DataError.
 */
#include "tools/sound/score.hpp"

#include <map>
#include <sstream>

#include "engine/core/describe.hpp"

namespace zv::synth {
namespace {

constexpr int kBeatsPerBar = 4;
constexpr int kMiddleC = 60;
constexpr float kEchoBeats = 0.75f;
// Room for echoes and reverb to die away. What stays quiet at the end is trimmed again in Render.
constexpr float kTailSeconds = 2.5f;
// A share of the loudest sample, about -54 dB.
constexpr float kSilence = 0.002f;

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) {
    if (word != "|") words.push_back(word);
  }
  return words;
}

int NoteNumber(const std::string& name) {
  // The position in this string is the semitone above C, with blanks for the black keys: F is at 5
  // and A at 9.
  const std::size_t semitone = std::string_view("C D EF G A B").find(name.front());
  const int accidental = name.size() < 3 ? 0 : (name[1] == '#') - (name[1] == 'b');
  const auto octave = ParseInt(name.substr(accidental ? 2 : 1));
  if (semitone == std::string_view::npos || !octave) throw DataError("'" + name + "' is no note");
  // "F#4" gives 12 * 5 + 5 + 1 = 66 and "A4" gives 69, which Instrument::Play takes as 440 Hz.
  return 12 * (*octave + 1) + static_cast<int>(semitone) + accidental;
}

/// Plays one track of a score.
class Player {
 public:
  Player(const Score& score, const Track& track) : score_(score), track_(track), words_(Words(track.notes)) {}

  Frames Play() {
    if (words_.empty() || track_.step <= 0) throw DataError("a track needs notes and a step above 0");
    if (track_.bars.size() % 2 != 0) throw DataError("'bars' holds pairs of a first and a last bar");
    if (track_.bars.empty()) PlayStretch(0, words_.size());
    for (std::size_t i = 0; i < track_.bars.size(); i += 2) {
      // Bars count from 1 and include the last: the pair 3, 4 starts at beat 8 and lasts 8 beats,
      // which is 32 steps of 0.25. A pair in reverse order plays nothing.
      const int beats = std::max(0, track_.bars[i + 1] - track_.bars[i] + 1) * kBeatsPerBar;
      PlayStretch(std::max(0, track_.bars[i] - 1) * kBeatsPerBar, RoundToInt(beats / track_.step));
    }
    sound_.resize(sound_.size() + static_cast<std::size_t>(kTailSeconds * kSampleRate));
    // Echo goes first, so that its repeats are ducked along with the notes.
    if (track_.echo > 0) Echo();
    if (track_.duck > 0) Duck();
    // The buffer is moved out, so a Player plays only once.
    return std::move(sound_);
  }

 private:
  float Seconds(float beats) const { return beats * 60 / score_.tempo; }
  std::size_t FrameAt(float beat) const { return static_cast<std::size_t>(Seconds(beat) * kSampleRate); }

  void PlayStretch(int firstBeat, std::size_t steps) {
    for (std::size_t step = 0; step < steps; ++step) {
      const std::string& word = words_[step % words_.size()];
      // A hold was already counted by the note before it; one with no note before it is silent.
      if (word == "." || word == "-") continue;
      // Holds are counted across the point where the words start again, but not past the end of
      // the stretch: "C4 - - ." gives a length of 3.
      int length = 1;
      while (step + length < steps && words_[(step + length) % words_.size()] == "-") ++length;
      const float beat = firstBeat + step * track_.step;
      for (const int note : NotesOf(word, beat)) PlayNote(note + 12 * track_.octave, length, FrameAt(beat));
    }
  }

  std::vector<int> NotesOf(const std::string& word, float beat) const {
    if (word == "x") return {kMiddleC};
    const auto tone = ParseInt(word);
    if (!tone && word != "*") return {NoteNumber(word)};
    std::vector<int> chord;
    if (!score_.chords.empty()) {
      // The chord is that of the bar in which the note starts, even if it is held into the next.
      const auto bar = static_cast<std::size_t>(beat) / kBeatsPerBar;
      for (const auto& name : Words(score_.chords[bar % score_.chords.size()]))
        chord.push_back(NoteNumber(name));
    }
    // The default of 1 lets "*" through this test, while a tone of 0 or less is refused.
    if (chord.empty() || tone.value_or(1) < 1) throw DataError("'" + word + "' is no tone of a chord");
    if (!tone) return chord;
    const int size = static_cast<int>(chord.size());
    // In the chord "A3 C4 E4", tone 4 wraps round to the first note an octave up: 57 + 12 = 69.
    return {chord[(*tone - 1) % size] + 12 * ((*tone - 1) / size)};
  }

  void PlayNote(int note, int length, std::size_t at) {
    // Within a track, only number and length tell notes apart, so a repeated one is synthesised
    // once and then copied.
    Frames& played = notes_[{note, length}];
    if (played.empty()) played = track_.instrument.Play(note, Seconds(length * track_.step));
    sound_.resize(std::max(sound_.size(), at + played.size()));
    // The nearer side keeps its full gain and only the other is lowered: a pan of 0.5 gives left
    // 0.5 and right 1.
    const float left = track_.gain * std::min(1.0f, 1 - track_.pan);
    const float right = track_.gain * std::min(1.0f, 1 + track_.pan);
    // Taken after the resize, which may move the buffer.
    Frame* to = sound_.data() + at;
    for (const Frame& frame : played) {
      to->left += frame.left * left;
      to++->right += frame.right * right;
    }
  }

  /// Each repeat comes from the other side.
  void Echo() {
    const std::size_t delay = FrameAt(kEchoBeats);
    // Reads frames that already hold echoes, so each repeat is repeated in turn. At an echo of
    // 0.5, a left sound returns on the right at 0.35 and then on the left at 0.175.
    for (std::size_t i = delay; i < sound_.size(); ++i) {
      sound_[i].left += sound_[i - delay].right * track_.echo;
      sound_[i].right += sound_[i - delay].left * track_.echo * 0.7f;
    }
  }

  void Duck() {
    constexpr float kDipBeats = 0.03f;
    // Kept in double, since a float would lose the position within the beat in a long piece.
    const double beatsPerFrame = score_.tempo / 60.0 / kSampleRate;
    for (std::size_t i = 0; i < sound_.size(); ++i) {
      const auto inBeat = static_cast<float>(std::fmod(i * beatsPerFrame, 1.0));
      // The dip starts from 0 on the beat, to avoid a click, is deepest about 3% into it and then
      // recovers. With a duck of 0.8, half a beat in, the gain is 1 - 0.8 * 0.25 = 0.8.
      const float gain = 1 - track_.duck * std::min(inBeat / kDipBeats, (1 - inBeat) * (1 - inBeat));
      sound_[i].left *= gain;
      sound_[i].right *= gain;
    }
  }

  const Score& score_;
  const Track& track_;
  std::vector<std::string> words_;
  std::map<std::pair<int, int>, Frames> notes_;
  Frames sound_;
};

float Loudness(Frame frame) {
  // The louder side counts, so scaling by it keeps both sides within the peak.
  return std::max(std::abs(frame.left), std::abs(frame.right));
}

}  // namespace

Frames Score::Render() const {
  if (tempo <= 0) throw DataError("the tempo must be above 0");
  Frames sound;
  for (const Track& track : tracks) {
    const Frames played = Player(*this, track).Play();
    sound.resize(std::max(sound.size(), played.size()));
    Frame* to = sound.data();
    for (const Frame& frame : played) {
      to->left += frame.left;
      to++->right += frame.right;
    }
  }
  if (reverb > 0) AddReverb(sound, reverb);

  float loudest = 0;
  for (const Frame& frame : sound) loudest = std::max(loudest, Loudness(frame));
  // Also catches a score without tracks. Past this point some frame is loud enough to stop the
  // trimming, and the division below is sound.
  if (loudest == 0) throw DataError("the sound is silent");
  while (Loudness(sound.back()) < kSilence * loudest) sound.pop_back();
  // One gain for both sides keeps their balance. Clamping the peak to 1 keeps the samples within
  // the range that 16-bit output can hold.
  const float gain = Clamp01(peak) / loudest;
  for (Frame& frame : sound) frame = {frame.left * gain, frame.right * gain};
  return sound;
}

ZV_DESCRIBE(Track) {
  ZV_FIELDS(instrument, notes, step, bars, octave, gain, pan, echo, duck);
}

ZV_DESCRIBE(Score) {
  ZV_FIELDS(tempo, chords, tracks, reverb, peak, stereo);
}

}  // namespace zv::synth
