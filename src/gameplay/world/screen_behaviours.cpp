/*
 * Fills in a notice, doubles a widget on another parent, and places or flips icons. Spawn and
 * Rotate are described as operations beside the fields, while the coin follows its text from frame
 * to frame.
 */
#include "gameplay/world/screen_behaviours.hpp"

#include "engine/core/describe.hpp"

namespace zv {

void platformManager::OnStart() {
  using_text->text = "Use Google Play Game Services";
  descr_text->text = "Google Play Game Services is required for Leaderboards, Achievements and Multiplayer.";
}

void UIDoubleSpawner::Spawn(bool on) {
  // A double that was removed earlier in this frame is still listed.
  const auto& children = spPoint->Children();
  // The first live child is taken for the old double, so spPoint must hold nothing else.
  const auto first = std::ranges::find_if_not(children, &Object::IsBeingDestroyed);
  if (first != children.end()) (*first)->Destroy();
  if (!on) return;

  if (!_rect) _rect = Rect::Of(object);
  const Rect& parent = *Rect::Of(spPoint);
  // With both anchors at the parent's middle, pos counts from there, so the centre is taken off
  // the converted screen point.
  const Vec2 place = parent.FromScreen(_rect->ToScreen().origin) - parent.LocalArea().Center();
  Rect& copy = *Rect::Of(Instantiate(object, spPoint));
  copy.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  copy.SetPivot(_rect->Pivot());
  copy.margin = {};
  copy.size = _rect->Size();
  copy.pos = place;
}

void CoinMoving::Rotate() {
  if (movtype == mtype::rotater) object->SetLocalScale(object->LocalScale() * Vec3(1, -1, 1));
}

void CoinMoving::OnFrame() {
  if (movtype != mtype::coiner || !target_text || positions.empty()) return;
  // Characters count, not bytes. With three positions, a text of two takes index 1 and one of five
  // takes index 2; an empty text leaves the coin where it is.
  const std::size_t length = DecodeUtf8(target_text->text).size();
  if (length > 0) rt->pos = positions[std::min(length, positions.size()) - 1];
}

ZV_DESCRIBE(platformManager, Component) {
  ZV_FIELDS(using_text, descr_text);
}

ZV_DESCRIBE(raceblock, Component) {
  ZV_FIELDS(room_name, room_nameshown, roommap, roommapshown, player_count, notloaded, password, icon);
}

ZV_DESCRIBE(UIDoubleSpawner, Component) {
  ZV_FIELDS(spPoint);
  ZV_OPERATIONS(Spawn);
}

ZV_ENUM(CoinMoving::mtype, coiner, rotater);

ZV_DESCRIBE(CoinMoving, Component) {
  ZV_FIELDS(movtype, target_text, positions);
  ZV_OPERATIONS(Rotate);
}

}  // namespace zv
