#pragma once

#include "engine/render/texture.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/component.hpp"

namespace zv {

/// A silent film as a row of pictures. A data asset.
struct VideoClip {
  std::vector<std::string> frames;  ///< Texture paths.
  float frameRate = 12;
};

/// Plays a clip into a texture, in real time. Frames are decoded on another thread as they are needed.
class VideoPlayer : public Component {
 public:
  Asset<VideoClip> clip;  ///< Another one plays from its start.
  bool playOnEnable = true;
  bool loop = true;
  Event<> onFinished;  ///< Each time the end is reached.

  void Play() { playing_ = true; }
  void Pause() { playing_ = false; }
  /// Goes back to the start.
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// The number of the frame in the texture; -1 before the first has arrived.
  int ShownFrame() const { return shownFrame_; }
  /// The same texture throughout; transparent until the first frame has arrived.
  const std::shared_ptr<Texture>& Target() const { return target_; }

 protected:
  void OnEnable() override { playing_ = playOnEnable; }
  void OnFrame() override;

 private:
  void Fetch(int frame);

  std::shared_ptr<Texture> target_ = std::make_shared<Texture>(Bitmap(1, 1));
  std::shared_ptr<VideoClip> current_;
  float time_ = 0;
  int shownFrame_ = -1;
  bool playing_ = false;
  bool fetching_ = false;
};

}  // namespace zv
