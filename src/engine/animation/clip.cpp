/*
 * Turns written keys into values over time. A player maps its running time into the clip with
 * TimeAt and then samples each track at that moment; both rely on the keys being in order of time.
 */
#include "engine/animation/clip.hpp"

#include "engine/core/describe.hpp"

namespace zv {
namespace {

float Eased(AnimationTrack::Ease ease, float t) {
  switch (ease) {
    case AnimationTrack::Ease::smooth: return t * t * (3 - 2 * t);
    case AnimationTrack::Ease::in: return t * t;
    case AnimationTrack::Ease::out: return t * (2 - t);
    // Holds the earlier key's value until the next key is reached.
    case AnimationTrack::Ease::step: return 0;
    case AnimationTrack::Ease::linear: break;
  }
  return t;
}

Vec4 ReadKeyValue(const Value& value, ReadContext& context) {
  if (value.IsBool()) return Vec4(value.AsBool() ? 1.0f : 0.0f);
  if (value.IsNumber()) return Vec4(static_cast<float>(value.AsNumber()));
  if (value.IsString()) {
    Color color;
    Codec<Color>::Read(color, value, context);
    return color.Rgba();
  }
  // The loop below writes one axis per number, and there are four axes.
  if (!value.IsList() || value.AsList().size() > 4) ReadContext::Fail(value, "expected up to four numbers");
  // Axes left out keep these defaults: [2, 3] becomes (2, 3, 0, 1), and a colour of three numbers
  // is opaque.
  Vec4 result{0, 0, 0, 1};
  int axis = 0;
  for (const Value& number : value.AsList()) Codec<float>::Read(result[axis++], number, context);
  return result;
}

}  // namespace

void Codec<Keyframe>::Read(Keyframe& out, const Value& value, ReadContext& context) {
  if (!value.IsList() || value.AsList().size() != 2) ReadContext::Fail(value, "a key is [seconds, value]");
  Codec<float>::Read(out.time, value.AsList()[0], context);
  out.value = ReadKeyValue(value.AsList()[1], context);
}

Value Codec<Keyframe>::Write(const Keyframe& in) {
  return Value::List{in.time, Value::List{in.value.x, in.value.y, in.value.z, in.value.w}};
}

Vec4 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return Vec4(0);
  // The next key is strictly later than `time` and the one before it is not, so the division below
  // never meets a zero span. Of keys at the same moment, the last one takes over.
  const auto next = std::ranges::find_if(keys, [time](const Keyframe& key) { return key.time > time; });
  if (next == keys.begin()) return next->value;
  if (next == keys.end()) return keys.back().value;
  const Keyframe& last = *std::prev(next);
  return glm::mix(last.value, next->value, Eased(ease, (time - last.time) / (next->time - last.time)));
}

float AnimationClip::Length() const {
  float length = 0;
  for (const AnimationTrack& track : tracks) {
    if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
  }
  return length;
}

float AnimationClip::TimeAt(float seconds) const {
  const float length = Length();
  // A clip without length ends here too, before it could become a divisor.
  if (length <= 0 || wrap == Wrap::once) return std::clamp(seconds, 0.0f, length);
  if (wrap == Wrap::loop) return glm::mod(seconds, length);
  // Runs forth and back: with a length of 2, second 3 gives 2 - |3 - 2| = 1. The mod of glm rounds
  // down, so negative seconds also land inside the clip.
  return length - std::abs(glm::mod(seconds, 2 * length) - length);
}

ZV_ENUM(AnimationTrack::Ease, smooth, linear, in, out, step);
ZV_ENUM(AnimationClip::Wrap, once, loop, pingPong);

ZV_DESCRIBE(AnimationTrack) {
  ZV_FIELDS(target, property, ease, keys);
}

ZV_DESCRIBE(AnimationClip) {
  ZV_FIELDS(wrap, tracks);
}

}  // namespace zv
