#include "engine/ui/rect.hpp"

#include "engine/core/describe.hpp"
#include "engine/ui/canvas.hpp"

namespace zv {
namespace {

struct Preset {
  std::string_view name;
  Vec2 min;
  Vec2 max;
};

constexpr Preset kPresets[] = {
    {"top-left", {0, 1}, {0, 1}},    {"top", {0.5f, 1}, {0.5f, 1}},    {"top-right", {1, 1}, {1, 1}},
    {"left", {0, 0.5f}, {0, 0.5f}},  {"right", {1, 0.5f}, {1, 0.5f}},  {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"bottom-left", {0, 0}, {0, 0}}, {"bottom", {0.5f, 0}, {0.5f, 0}}, {"bottom-right", {1, 0}, {1, 0}},
    {"fill", {0, 0}, {1, 1}},        {"fill-top", {0, 1}, {1, 1}},     {"fill-bottom", {0, 0}, {1, 0}},
    {"fill-left", {0, 0}, {0, 1}},   {"fill-right", {1, 0}, {1, 1}},   {"fill-x", {0, 0.5f}, {1, 0.5f}},
    {"fill-y", {0.5f, 0}, {0.5f, 1}}};

Anchors Between(Vec2 min, Vec2 max) {
  return {min, max, (min + max) / 2.0f};
}

Anchors ReadPreset(const Value& name) {
  for (const Preset& preset : kPresets) {
    if (preset.name == name.AsString()) return Between(preset.min, preset.max);
  }
  ReadContext::Fail(name, "unknown place \"" + name.AsString() + "\" (try top-left, center or fill-top)");
}

template <class T>
T ReadAs(const Value& value, ReadContext& context) {
  T result{};
  Codec<T>::Read(result, value, context);
  return result;
}

bool HasFour(const Value& value) {
  return value.IsList() && value.AsList().size() == 4;
}

}  // namespace

void Codec<Edges>::Read(Edges& out, const Value& value, ReadContext& context) {
  if (HasFour(value)) {
    const Vec4 sides = ReadAs<Vec4>(value, context);
    out = {sides.x, sides.y, sides.z, sides.w};
  } else {
    const Vec2 axes = ReadAs<Vec2>(value, context);
    out = {axes.x, axes.y, axes.x, axes.y};
  }
}

Value Codec<Edges>::Write(const Edges& in) {
  return Value::List{in.left, in.top, in.right, in.bottom};
}

void Codec<Align>::Read(Align& out, const Value& value, ReadContext& context) {
  const Vec2 point = value.IsString() ? ReadPreset(value).pivot : ReadAs<Vec2>(value, context);
  out = {point.x, point.y};
}

Value Codec<Align>::Write(const Align& in) {
  return Value::List{in.x, in.y};
}

void Codec<Anchors>::Read(Anchors& out, const Value& value, ReadContext& context) {
  if (value.IsString()) {
    out = ReadPreset(value);
  } else if (HasFour(value)) {
    const Vec4 corners = ReadAs<Vec4>(value, context);
    out = {{corners.x, corners.y}, {corners.z, corners.w}};
  } else {
    const Vec2 point = ReadAs<Vec2>(value, context);
    out = {point, point};
  }
}

Value Codec<Anchors>::Write(const Anchors& in) {
  return Value::List{in.min.x, in.min.y, in.max.x, in.max.y};
}

ZV_ENUM(Fit, none, width, height, both);

ZV_DESCRIBE(Rect, Component) {
  ZV_FIELDS(anchor, pivot, pos, size, margin, fit, minSize, maxSize, grow, ignoreLayout, collapse);
  ZV_OPERATIONS(SetAnchors, SetPivot);
  ZV_PROPERTIES(Width, Height);
}

Rect* Rect::Of(Object* object) {
  Rect* rect = object->Get<Rect>();
  return rect ? rect : object->Add<Rect>();
}

Anchors Rect::Anchoring() const {
  if (anchor) return *anchor;
  Anchors chosen;
  for (int axis = 0; axis < 2; ++axis) {
    if (size[axis] > 0 || Fits(axis)) chosen.min[axis] = chosen.max[axis] = 0.5f;
  }
  return chosen;
}

void Rect::SetAnchors(Vec2 min, Vec2 max) {
  anchor = Anchors{min, max, Anchoring().pivot};
}

void Rect::EnsurePlaced() const {
  if (!placedAt_ && object->ActiveInHierarchy()) Canvas::LayOutNow();
}

Vec2 Rect::Size() const {
  EnsurePlaced();
  if (placedAt_) return placedSize_;
  if (object->Get<Canvas>() && !(object->Parent() && object->Parent()->GetInParents<Canvas>())) {
    return Vec2(app().screenSize) / Canvas::ScaleFactor();
  }
  const Rect* parent = object->Parent() ? object->Parent()->GetInParents<Rect>() : nullptr;
  return AnchoredArea(parent ? parent->LocalArea() : Area()).Size();
}

Area Rect::LocalArea() const {
  const Vec2 whole = Size();
  const Vec2 min = -whole * Pivot();
  return {min, min + whole};
}

Placement Rect::ToScreen() const {
  EnsurePlaced();
  const Mat4& world = object->WorldMatrix();
  return {Vec2(world[0]), Vec2(world[1]), Vec2(world[3])};
}

Area Rect::ScreenArea() const {
  return ToScreen().Around(LocalArea());
}

bool Rect::JoinsLayout() const {
  return !ignoreLayout && !(collapse && std::ranges::all_of(widgets_, &Widget::IsBlank));
}

float Rect::Limited(int axis, float length) const {
  return std::max(minSize[axis], maxSize[axis] > 0 ? std::min(length, maxSize[axis]) : length);
}

float Rect::ContentLength(int axis, float width) const {
  float length = 0;
  for (const Widget* widget : widgets_) length = std::max(length, widget->ContentLength(axis, width));
  return length;
}

float Rect::WantedWidth() const {
  return Limited(0, size.x > 0 && !Fits(0) ? size.x : ContentLength(0, 0));
}

float Rect::WantedHeight(float width) const {
  return Limited(1, size.y > 0 && !Fits(1) ? size.y : ContentLength(1, width));
}

Area Rect::AnchoredArea(const Area& parent) const {
  const Anchors anchors = Anchoring();
  const Area room = margin.Inside(parent);
  const Area span{room.At(anchors.min), room.At(anchors.max)};
  Vec2 whole = span.Size() + size;
  const auto fits = [&](int axis) {
    return Fits(axis) || (size[axis] == 0 && anchors.min[axis] == anchors.max[axis]);
  };
  whole.x = fits(0) ? WantedWidth() : Limited(0, whole.x);
  whole.y = fits(1) ? WantedHeight(whole.x) : Limited(1, whole.y);
  const Vec2 min = span.At(Pivot()) - whole * Pivot();
  return {min, min + whole};
}

void Rect::PlaceByAnchors(const Area& parent) {
  // Settled once, so that a size that passes through zero doesn't change them.
  if (!anchor) anchor = Anchoring();
  Place(AnchoredArea(parent));
}

void Rect::Place(const Area& area) {
  Area allowed = area;
  for (const Widget* widget : widgets_) widget->Constrain(allowed);
  const Vec3 current = object->LocalPosition();
  // Whoever moved the object itself meant to move the rectangle.
  if (placedAt_) pos += Vec2(current) - *placedAt_;
  placedSize_ = glm::max(allowed.Size(), 0.0f);
  rest_ = allowed.At(Pivot());
  placedAt_ = rest_ + pos;
  if (*placedAt_ != Vec2(current)) object->SetLocalPosition({*placedAt_, current.z});
}

ZV_DESCRIBE(Widget, Component) {}

Rect& Widget::GetRect() const {
  if (!rect_) rect_ = Rect::Of(object);
  return *rect_;
}

void Widget::OnEnable() {
  GetRect().widgets_.push_back(this);
}

void Widget::OnDisable() {
  if (rect_) std::erase(rect_->widgets_, this);
}

}  // namespace zv
