/*
 * Keeps one channel for each pair of target and property that a clip has animated. Begin points
 * the channels at the tracks of a new clip, and Show samples, blends and writes them. Channels
 * outlive their clip, which is how a property that the next clip leaves alone finds its way back
 * to its rest value.
 */
#include "engine/animation/poser.hpp"

#include "engine/scene/component.hpp"

namespace zv {
namespace {

Vec4 Packed(Quat rotation) {
  return {rotation.x, rotation.y, rotation.z, rotation.w};
}

Quat Unpacked(Vec4 value) {
  // The constructor takes w first, while the packed form keeps it last.
  return {value.w, value.x, value.y, value.z};
}

Vec4 FromAny(const std::any& value) {
  if (const auto* vector = std::any_cast<Vec2>(&value)) return {*vector, 0, 0};
  if (const auto* vector = std::any_cast<Vec3>(&value)) return {*vector, 0};
  if (const auto* color = std::any_cast<Color>(&value)) return color->Rgba();
  if (const auto* flag = std::any_cast<bool>(&value)) return Vec4(*flag ? 1.0f : 0.0f);
  return Vec4(static_cast<float>(ToNumber(value).value_or(0)));
}

std::any ToAny(Vec4 value, const std::type_info& type) {
  if (type == typeid(Vec2)) return Vec2(value);
  if (type == typeid(Vec3)) return Vec3(value);
  if (type == typeid(Color)) return Color{value.r, value.g, value.b, value.a};
  // A flag in a blend thus flips halfway: from 0 to 1 it turns on at a blend of 0.5.
  if (type == typeid(bool)) return value.x >= 0.5f;
  return value.x;
}

Component* FindComponent(const Object& object, std::string_view typeName) {
  for (const auto& component : object.Components()) {
    const Component& instance = *component;
    // Climbs to the base types, so a track may name a base of the component. The first component
    // that matches is taken.
    for (const TypeInfo* type = FindType(typeid(instance)); type; type = type->Base()) {
      if (type->name == typeName) return component.get();
    }
  }
  return nullptr;
}

}  // namespace

bool Poser::Connect(Channel& channel, Object& root) {
  Object* object = channel.target.empty() ? &root : root.Find(channel.target);
  if (!object) return false;
  const auto connect = [&channel](Tracked* owner, Vec4 rest, auto write) {
    // All three start at the value found now, so the first fade begins at the present pose.
    channel.rest = channel.from = channel.shown = rest;
    channel.write = Bind(owner, write);
    return true;
  };

  const std::string& property = channel.property;
  if (property == "position") {
    return connect(object, {object->LocalPosition(), 0}, [object](Vec4 v) { object->SetLocalPosition(v); });
  }
  if (property == "scale") {
    return connect(object, {object->LocalScale(), 0}, [object](Vec4 v) { object->SetLocalScale(v); });
  }
  if (property == "active") {
    return connect(object, FromAny(object->ActiveSelf()),
                   [object](Vec4 v) { object->SetActive(v.x >= 0.5f); });
  }
  if (property == "rotation") {
    channel.isRotation = true;
    return connect(object, Packed(object->LocalRotation()),
                   [object](Vec4 v) { object->SetLocalRotation(Unpacked(v)); });
  }

  const std::size_t dot = property.find('.');
  // Without a dot there is no component, and the return below comes before the position is used to
  // cut out the field.
  Component* component = dot == std::string::npos ? nullptr : FindComponent(*object, property.substr(0, dot));
  if (!component) return false;
  const std::string field = property.substr(dot + 1);
  const std::any current = ReadProperty(*component, field);
  if (!current.has_value()) return false;
  // Keeping a pointer to the type is fine after `current` is gone, as type_info objects last until
  // the program ends.
  return connect(component, FromAny(current), [component, field, type = &current.type()](Vec4 v) {
    CallByName(*component, field, {ToAny(v, *type)});
  });
}

void Poser::Begin(Object& root, std::shared_ptr<const AnimationClip> clip) {
  clip_ = std::move(clip);
  for (Channel& channel : channels_) {
    // A fade that is cut short carries on from the pose shown at that moment.
    channel.from = channel.shown;
    // The old tracks belong to the previous clip, which may be gone by now. With a null clip the
    // channels stay without tracks, so Show leads them back to rest.
    channel.track = nullptr;
  }
  if (!clip_) return;

  for (const AnimationTrack& track : clip_->tracks) {
    const auto known = std::ranges::find_if(channels_, [&](const Channel& channel) {
      return channel.target == track.target && channel.property == track.property;
    });
    if (known != channels_.end()) {
      // A known channel isn't connected again, since that would take a pose in mid-animation for
      // its rest value. If a clip has two tracks for the same property, the later one wins.
      known->track = &track;
      continue;
    }
    Channel channel;
    channel.target = track.target;
    channel.property = track.property;
    channel.track = &track;
    if (Connect(channel, root)) {
      channels_.push_back(std::move(channel));
    } else {
      Log::Error("Can't animate " + track.property + " of \"" + track.target + "\" in " + root.Path());
    }
  }
}

void Poser::Show(float seconds, float blend) {
  const float time = clip_ ? clip_->TimeAt(seconds) : 0;
  // By index: switching an object on may start another clip on this very poser.
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    Channel& channel = channels_[i];
    Vec4 value = channel.track ? channel.track->Sample(time) : channel.rest;
    // Tracks hold Euler degrees, but the rest value is a packed quaternion already.
    if (channel.track && channel.isRotation) value = Packed(FromEuler(value));
    if (blend < 1) {
      value = channel.isRotation ? Packed(Slerp(Unpacked(channel.from), Unpacked(value), blend))
                                 : glm::mix(channel.from, value, blend);
    }
    // Compares with the last value written, not with the object, so a change made elsewhere stays
    // until the animated value moves.
    if (value == channel.shown) continue;
    channel.shown = value;
    // The write can lead back into Begin, which may grow channels_ and leave `channel` dangling.
    // So `shown` is stored first, and a copy of the function is called.
    const auto write = channel.write;
    write(value);
  }
}

}  // namespace zv
