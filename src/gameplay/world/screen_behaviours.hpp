#pragma once

#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"

// Small components of screens, each with one job.
namespace zv {

/// Writes the platform's sign-in notice into two texts.
class platformManager final : public Component {
 public:
  Ref<Text> using_text;
  Ref<Text> descr_text;

 protected:
  void OnStart() override;
};

/// Holds the widgets of one entry of the race room list.
class raceblock final : public Component {
 public:
  Ref<Text> room_name;
  Ref<Text> room_nameshown;
  Ref<Text> roommap;
  Ref<Text> roommapshown;
  Ref<Text> player_count;
  Ref<Object> notloaded;
  Ref<Object> password;
  Ref<Image> icon;
};

/// Shows a double of its object under another parent, such as one that is drawn above a dimmed screen.
class UIDoubleSpawner final : public Component {
 public:
  Ref<Object> spPoint;

  /// Removes the last double; with `on`, makes a new one in the same place on the screen.
  void Spawn(bool on);

 private:
  Ref<Rect> _rect;
};

/// Keeps a coin icon behind a number of any length, or flips an arrow.
class CoinMoving final : public Component {
 public:
  enum class mtype { coiner, rotater };

  mtype movtype = mtype::coiner;
  Ref<Text> target_text;
  std::vector<Vec3> positions;  ///< By the text's length; a longer text takes the last.

  void Rotate();

 protected:
  void OnStart() override { rt = Rect::Of(object); }
  void OnFrame() override;

 private:
  Ref<Rect> rt;
};

}  // namespace zv
