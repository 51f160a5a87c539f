/*
 * Plays a clip of picture files by running a clock and swapping the due frame into one texture.
 * OnFrame settles the time first, then asks Fetch for a picture, one at a time, so slow decoding
 * skips frames and does not delay the clock.
 */
#include "engine/render/video_player.hpp"

#include "engine/core/describe.hpp"

namespace zv {

void VideoPlayer::Stop() {
  playing_ = false;
  // The next OnFrame then fetches frame 0, as it shows the due frame even while paused.
  time_ = 0;
}

void VideoPlayer::OnFrame() {
  if (current_ != clip.Shared()) {
    current_ = clip.Shared();
    time_ = 0;
    shownFrame_ = -1;
    playing_ = playing_ || playOnEnable;
  }
  if (!current_ || current_->frames.empty() || current_->frameRate <= 0) return;

  const int count = static_cast<int>(current_->frames.size());
  const float length = static_cast<float>(count) / current_->frameRate;
  // A clip that ended without looping rests at `length`, so playing it again starts from 0.
  if (playing_) time_ = (time_ < length ? time_ : 0) + app().time.unscaledDelta;
  const bool finished = playing_ && time_ >= length;
  if (finished) {
    // Ten frames at 5 a second last 2 seconds: a time of 2.1 loops to 0.1, or stops at 2, where
    // the frame is held to the last, 9.
    time_ = loop ? std::fmod(time_, length) : length;
    playing_ = loop;
  }
  const int frame = std::min(static_cast<int>(time_ * current_->frameRate), count - 1);
  if (frame != shownFrame_ && !fetching_) Fetch(frame);
  if (finished) onFinished.Invoke();
}

void VideoPlayer::Fetch(int frame) {
  fetching_ = true;
  const std::string file = current_->frames[frame] + ".png";
  const auto picture = std::make_shared<std::optional<Bitmap>>();
  const auto decode = [file, picture] {
    if (const auto bytes = Resources::ReadBytes(file)) *picture = DecodePng(*bytes);
  };
  const auto show = [this, file, picture, frame, from = current_] {
    fetching_ = false;
    // The clip changed while this frame was decoded, so the picture is dropped.
    if (from != current_) return;
    // Set for a damaged frame too, or it would be fetched again and again.
    shownFrame_ = frame;
    if (*picture) return target_->Replace(std::move(**picture));
    playing_ = false;
    Log::Error("The video frame " + file + " is missing or damaged");
  };
  app().RunInBackground(decode, Bind(this, show));
}

ZV_DESCRIBE(VideoClip) {
  type.Field("frames", &VideoClip::frames).Names("texture");
  ZV_FIELDS(frameRate);
}

ZV_DESCRIBE(VideoPlayer, Component) {
  ZV_FIELDS(clip, playOnEnable, loop, onFinished);
  ZV_OPERATIONS(Play, Pause, Stop);
  ZV_PROPERTIES(IsPlaying);
}

}  // namespace zv
