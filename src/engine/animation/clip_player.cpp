/*
 * Plays one named clip at a time by advancing its entry's clock in the late frame and showing the
 * result through the poser. playing_ points into `clips`, so that list has to stay in place while
 * a clip plays.
 */
#include "engine/animation/clip_player.hpp"

#include "engine/core/describe.hpp"

namespace zv {

ClipPlayer::Entry* ClipPlayer::Find(std::string_view name) {
  const auto entry = std::ranges::find(clips, name, &Entry::name);
  // An entry whose clip is unset counts as missing, which lets callers use the clip unchecked.
  if (entry != clips.end() && entry->clip) return &*entry;
  Log::Error("No clip \"" + std::string(name) + "\" on " + object->Path());
  return nullptr;
}

void ClipPlayer::Play(std::string_view name) {
  Entry* entry = Find(name);
  if (!entry) return;
  playing_ = entry;
  entry->time = entry->speed < 0 ? entry->clip->Length() : 0;
  poser_.Begin(*object, entry->clip.Shared());
  poser_.Show(entry->time);
}

void ClipPlayer::SetNormalizedTime(std::string_view name, float time) {
  // Play resets this time, so a jump has to come after it.
  if (Entry* entry = Find(name)) entry->time = time * entry->clip->Length();
}

void ClipPlayer::SetSpeed(std::string_view name, float speed) {
  if (Entry* entry = Find(name)) entry->speed = speed;
}

void ClipPlayer::OnEnable() {
  if (playOnEnable && !clips.empty()) Play(clips.front().name);
}

void ClipPlayer::OnLateFrame() {
  if (!playing_) return;
  Entry& entry = *playing_;
  entry.time += entry.speed * (unscaledTime ? app().time.unscaledDelta : DeltaTime());
  poser_.Show(entry.time);

  if (entry.clip->wrap != AnimationClip::Wrap::once) return;
  if (entry.speed < 0 ? entry.time > 0 : entry.time < entry.clip->Length()) return;
  // Stopping comes before the event, so that a handler can start another clip without having it
  // stopped here.
  Stop();
  onFinished.Invoke();
}

ZV_DESCRIBE(ClipPlayer::Entry) {
  ZV_FIELDS(name, clip, speed);
}

ZV_DESCRIBE(ClipPlayer, Component) {
  ZV_FIELDS(clips, playOnEnable, unscaledTime, onFinished);
  ZV_OPERATIONS(Play, Stop, SetNormalizedTime, SetSpeed);
  ZV_PROPERTIES(IsPlaying);
}

}  // namespace zv
