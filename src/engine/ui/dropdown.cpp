/*
 * Opens a copy of a prepared list, fills it with one button for each option and closes it once one
 * is chosen or the player presses elsewhere. Show builds the list and then the blocker, a huge
 * invisible area just beneath it that catches other presses; Hide takes both away. A chosen item
 * goes through SetValue, which tells the listeners, before the list closes. `openList_` alone
 * decides whether the dropdown counts as open.
 */
#include "engine/ui/dropdown.hpp"

#include "engine/core/describe.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/scroll_view.hpp"

namespace zv {
namespace {

constexpr int kListOrder = 30000;
constexpr float kBlockerSide = 100000;

}  // namespace

void Codec<Dropdown::Option>::Read(Dropdown::Option& out, const Value& value, ReadContext& context) {
  // Content may give an option as a map or as a bare text, which leaves the image as it was; Write
  // always gives the record.
  if (value.IsMap()) return ReadRecord(typeid(out), &out, value, context);
  Codec<std::string>::Read(out.text, value, context);
}

Value Codec<Dropdown::Option>::Write(const Dropdown::Option& in) {
  return WriteRecord(typeid(in), &in);
}

ZV_DESCRIBE(Dropdown::Option) {
  ZV_FIELDS(text, image);
}

ZV_DESCRIBE(Dropdown, Control) {
  ZV_FIELDS(options, value, caption, list, onValueChanged);
  ZV_OPERATIONS(SetValue, Show, Hide);
}

void Dropdown::SetValue(int index) {
  // The lower bound is applied last: without options the upper one is -1, and the value becomes 0.
  // The size is cast before subtracting, since an unsigned 0 would wrap around.
  index = std::max(0, std::min(index, static_cast<int>(options.size()) - 1));
  if (std::exchange(value, index) == index) return;
  Refresh();
  onValueChanged.Invoke(value);
}

void Dropdown::Show() {
  if (IsOpen() || !list || !IsInteractable()) return;
  openList_ = CreateList();
  // A canvas of its own lifts the list out of any mask around the dropdown, such as that of a
  // scrolling page.
  openList_->Add<Canvas>()->order = kListOrder;
  Object* model = openList_->Find("Item");
  if (model) {
    // The model stays in the list, hidden, and only its copies are shown.
    model->SetActive(false);
    for (int index = 0; index < std::ssize(options); ++index) AddItem(model, index);
  }
  openList_->SetActive(true);
  blocker_ = CreateBlocker();
  KeepListOnScreen();
}

void Dropdown::AddItem(const Object* model, int index) {
  const Option& option = options[static_cast<std::size_t>(index)];
  Object* item = InstantiateInactive(model, model->Parent());
  // KeepListOnScreen finds the chosen item by this name.
  item->name = "Item " + std::to_string(index);
  if (auto* label = item->GetInChildren<Text>(true)) label->text = option.text;
  if (Object* chosen = item->Find("Chosen")) chosen->SetActive(index == value);
  if (Object* icon = item->Find("Icon")) {
    icon->SetActive(static_cast<bool>(option.image));
    if (auto* image = icon->Get<Image>()) image->sprite = option.image;
  }
  if (auto* button = item->Get<Button>()) {
    button->onClick.Connect(this, [this, index] {
      // If a listener disables the dropdown here, OnDisable has already removed the list, and Hide
      // finds nothing to do.
      SetValue(index);
      Hide();
    });
  }
  item->SetActive(true);
}

void Dropdown::KeepListOnScreen() {
  // The list was only just made, and its area on the screen is known only after a layout.
  Canvas::LayOutNow();
  Rect& rect = *Rect::Of(openList_);
  const Area own = GetRect().ScreenArea();
  const Area placed = rect.ScreenArea();
  Vec2 shift(0);
  // Mirrors the list about the middle of the control: with the control from 100 to 140 and the
  // list from -60 to 100, the shift is 200, and the list runs from 140 to 300.
  if (placed.min.y < 0) shift.y = own.max.y + own.min.y - placed.max.y - placed.min.y;  // Opens upwards.
  // Keeps the list within the right and top edges first, then the left and bottom ones, which win
  // when it is larger than the screen.
  shift = glm::max(-placed.min, glm::min(shift, Vec2(app().screenSize) - placed.max));
  // The difference of two converted points turns the shift from pixels into units without the
  // control's own position.
  rect.pos += GetRect().FromScreen(shift) - GetRect().FromScreen(Vec2(0));
  auto* view = openList_->GetInChildren<ScrollView>();
  Object* chosen = openList_->Find("Item " + std::to_string(value));
  if (view && chosen) view->ScrollTo(Rect::Of(chosen));
}

void Dropdown::Hide() {
  if (!IsOpen()) return;
  for (Object* part : {openList_.Get(), blocker_.Get()}) {
    if (part) part->SetActive(false);
  }
  // The reference is emptied first, so IsOpen is already false when DestroyBlocker runs.
  std::exchange(openList_, nullptr)->Destroy();
  DestroyBlocker(std::exchange(blocker_, nullptr));
}

Object* Dropdown::CreateList() {
  Object* copy = InstantiateInactive(list, list->Parent());
  copy->name = "Open list";
  return copy;
}

Object* Dropdown::CreateBlocker() {
  Object* blocker = Object::Create("Blocker", object);
  Rect* rect = blocker->Add<Rect>();
  rect->size = Vec2(kBlockerSide);
  rect->ignoreLayout = true;
  // One below the list, so it covers lower canvases and the dropdown itself: a second press there
  // closes the list through the blocker.
  blocker->Add<Canvas>()->order = kListOrder - 1;
  auto* events = blocker->Add<PointerEvents>();
  events->onClick.Connect(this, [this] { Hide(); });
  events->onBeginDrag.Connect(this, [this] { Hide(); });
  return blocker;
}

void Dropdown::DestroyBlocker(Object* blocker) {
  if (blocker) blocker->Destroy();
}

void Dropdown::Operate() {
  IsOpen() ? Hide() : Show();
}

void Dropdown::Refresh() {
  if (!caption) return;
  // `value` can be written directly, so it may lie outside the options; the caption is then empty.
  const bool valid = value >= 0 && value < std::ssize(options);
  caption->text = valid ? std::string_view(options[static_cast<std::size_t>(value)].text) : "";
}

// Closes without the subclass's last step: nothing was chosen.
void Dropdown::OnDisable() {
  Control::OnDisable();
  if (openList_) std::exchange(openList_, nullptr)->Destroy();
  if (blocker_) std::exchange(blocker_, nullptr)->Destroy();
}

}  // namespace zv
