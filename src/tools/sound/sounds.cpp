/*
 * Cooks sound descriptions into raw samples plus a document that describes them. Shared
 * instruments are written into each description first, and the result, together with the recipe,
 * is the key by which Output decides whether earlier files can stay. Only if they can't is the
 * score rendered. A DataError is listed as a problem and the next sound goes on, while a failed
 * write ends the cook.
 */
#include "tools/sound/sounds.hpp"

#include <fmt/core.h>

#include "engine/core/codec.hpp"
#include "tools/sound/score.hpp"

namespace zv {
namespace {

/// Change this with the synthesiser, so that cached sounds are made again.
constexpr const char* kRecipe = "sound 1";
// The document at this path holds instruments by name and is skipped as a sound.
constexpr const char* kInstruments = "audio/instruments";

/// Puts the shared instruments in place of their names.
Value WithInstruments(Value score, const Documents& documents) {
  Value* tracks = score.Find("tracks");
  // Scores of another shape are returned as they are. An instrument written out in place is kept
  // too; only a name is looked up.
  if (!tracks || !tracks->IsList()) return score;
  const auto shared = documents.find(kInstruments);
  for (Value& track : tracks->AsList()) {
    Value* instrument = track.Find("instrument");
    if (!instrument || !instrument->IsString()) continue;
    const Value* found =
        shared == documents.end() ? nullptr : shared->second.value.Find(instrument->AsString());
    if (!found)
      ReadContext::Fail(*instrument, fmt::format("unknown instrument '{}'", instrument->AsString()));
    *instrument = *found;
  }
  return score;
}

Bytes ToSamples(const synth::Frames& sound, bool stereo) {
  // Two bytes a sample, low byte first, with left before right in stereo.
  Bytes bytes(sound.size() * (stereo ? 4 : 2));
  std::uint8_t* to = bytes.data();
  const auto put = [&](float value) {
    // Values must lie within -1 to 1, which Score::Render sees to. The fraction is cut off: 0.5
    // becomes 16383, stored as ff 3f, and -0.5 becomes 01 c0.
    const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(value * INT16_MAX));
    *to++ = sample & 0xff;
    *to++ = sample >> 8;
  };
  for (const synth::Frame& frame : sound) {
    // Mono takes the mean of both sides, which can't exceed the louder one.
    put(stereo ? frame.left : (frame.left + frame.right) / 2);
    if (stereo) put(frame.right);
  }
  return bytes;
}

void CookSound(const std::string& path, const Value& description, Output& output) {
  const std::vector<std::string> files{path + ".pcm", path + ".cbor"};
  // The description already contains its instruments, so changing a shared one remakes just the
  // sounds that use it.
  const std::string inputs = kRecipe + WriteJson(description);
  if (output.Reuse(files, inputs)) return;

  const auto score = FromValue<synth::Score>(description, ReadContext::Source::content);
  synth::Frames sound;
  try {
    sound = score.Render();
  } catch (const DataError& error) {
    // Errors from rendering don't know their place in the content, so they are raised again at the
    // description.
    ReadContext::Fail(description, error.what());
  }
  output.Write(files.front(), ToSamples(sound, score.stereo));
  output.WriteDocument(path, Value::Map{{"type", "AudioClip"},
                                        {"file", files.front()},
                                        {"sampleRate", synth::kSampleRate},
                                        {"channels", score.stereo ? 2 : 1},
                                        {"frames", sound.size()}});
  // Comes after both writes, so that a cook that fails between them leaves no note for these
  // inputs.
  output.Remember(files, inputs);
}

}  // namespace

void CookSounds(const Documents& documents, Output& output, Problems& problems) {
  for (const auto& [path, document] : documents) {
    if (document.kind != Document::Kind::sound || document.value.IsNull() || path == kInstruments) continue;
    try {
      CookSound(path, WithInstruments(document.value, documents), output);
    } catch (const DataError& error) {
      problems.Add(error.what());
    }
  }
}

}  // namespace zv
