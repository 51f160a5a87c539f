/*
 * Runs the strip of blocks that picks a case's drop, and the panel that hands the drop over.
 * Initialize fills the strip, Spin starts it, and OnFrame moves and slows it, taking the block
 * that has left the window back to the front with a new drop. Stop then announces the middle
 * block, and HandOver passes its drop to SetDrop after a delay. Player input is off while the
 * strip moves, and busy_ stays set until the hand-over, which bars another spin and closing the
 * panel.
 */
#include "economy/shop/case_strip.hpp"

#include "economy/items/app_root.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/shop_window.hpp"
#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"

namespace zv {
namespace {

/// After this long a strip goes to the next block and stops, whatever its tuning and the frame rate.
constexpr float kLongestSpinSeconds = 6.5f;
constexpr Color kOneMoreColor{0.69f, 0.42f, 1, 1};

}  // namespace

void RouletteBlock::Generate(const DropContainer& drop) {
  info = drop;
  if (valueText) valueText->text = drop.displayName();
  if (starIcon) starIcon->color = TotalItemsStorage::RarityColor(drop.rarity());
  UpdateIcon(drop.iconGenerateType(), drop.iconType(), drop.iconName());
  onGenerated.Invoke(drop.itemId);
}

void RouletteSpinner::Initialize(const std::string& caseId, std::function<void()> repeatSpin,
                                 std::function<void(const DropContainer&)> onResult) {
  if (busy_) return;
  blockId = caseId;
  repeatSpinAction = std::move(repeatSpin);
  onItemCalculated = std::move(onResult);
  // Blocks that are there already may show another case's drops.
  for (int i = 1; i < caseRaw->object->ChildCount(); ++i) DrawInto(Block(i));
  // This also draws block 0, which is why the loop above starts at 1.
  GenerateCases();
}

RouletteBlock& RouletteSpinner::Block(int index) const {
  return *Ref<RouletteBlock>(caseRaw->object->Child(index)->Get<RouletteBlock>());
}

void RouletteSpinner::DrawInto(RouletteBlock& block) const {
  // When no drop can be drawn, the block keeps what it showed.
  if (const DropContainer* drop = RouletteLogic::CountDrop(blockId)) block.Generate(*drop);
}

void RouletteSpinner::PutAt(Object* block, int place) const {
  const float anchoreValue = 1.0f / static_cast<float>(casesShownCount);
  const float far = anchoreValue * static_cast<float>(place);
  Vec2 min(0), max(1);
  // Places are fractions of the strip, counted from the edge that blocks enter by. With 5 shown
  // and a positive direction, place 0 spans -0.2 to 0, just outside, and place 5 spans 0.8 to 1.
  // With a negative direction place 0 spans 1 to 1.2.
  min[Axis()] = Direction() > 0 ? far - anchoreValue : 1 - far;
  max[Axis()] = min[Axis()] + anchoreValue;
  Rect::Of(block)->SetAnchors(min, max);
}

void RouletteSpinner::GenerateCases() {
  Object* strip = caseRaw->object;
  caseRaw->pos = startPosition_;
  // Ends with one block more than the window shows, so 6 for 5: the extra one waits outside and
  // slides in first.
  while (strip->ChildCount() <= casesShownCount) {
    DrawInto(Block(Instantiate(strip->Child(0), strip)->SiblingIndex()));
  }
  // Only the waiting block is drawn anew. The visible ones keep their drops, so the strip does not
  // change before the player's eyes when a spin starts.
  DrawInto(Block(0));
  for (int i = 0; i < strip->ChildCount(); ++i) PutAt(strip->Child(i), i);
}

void RouletteSpinner::Spin() {
  if (busy_) return;
  // A speed of 0 would never move the strip, so it counts as a failed spin, like a case that can't
  // drop.
  if (spinSpeed == 0 || !RouletteLogic::CanDrop(blockId)) return OnSpinFailed();
  busy_ = true;
  // Switched on again by Stop, or by OnDisable when the strip is disabled in mid-spin. A new way
  // of ending a spin must do the same.
  EventSystem::SetEnabled(false);
  GenerateCases();
  blocksSwapped_ = 1;
  blocksPassed_ = 0;
  spinSeconds_ = 0;
  velocity = std::abs(spinSpeed);
  onSpin.Invoke();
}

void RouletteSpinner::OnFrame() {
  if (velocity <= 0) return;
  const float blockLength = caseRaw->Size()[Axis()] / static_cast<float>(casesShownCount);
  spinSeconds_ += DeltaTime();
  const bool overdue = spinSeconds_ > kLongestSpinSeconds;
  // With a rate of 2 and a frame of 0.02 seconds the speed keeps 96 percent. The cap at 1 keeps a
  // long frame from turning the speed negative.
  if (velocity > animateSpeed) velocity *= 1 - std::min(1.0f, DeltaTime() * animateSpeed);
  // A very long frame leaves no speed at all, and so does not end the spin by itself.
  if (overdue || velocity <= 0) velocity = std::max({velocity, blockLength * DeltaTime(), 1.0f});
  caseRaw->pos[Axis()] += velocity * Direction();

  const float travelled = std::abs(caseRaw->pos[Axis()] - startPosition_[Axis()]);
  const float boundary = blockLength * static_cast<float>(blocksSwapped_);
  // Half a block before the boundary the next block takes over the middle. With blocks of 100
  // units the event fires past 50, then past 150; blocksPassed_ limits it to once a block.
  if (blocksPassed_ < blocksSwapped_ && travelled > boundary - blockLength / 2) {
    blocksPassed_ = blocksSwapped_;
    onPassed.Invoke(Block(casesShownCount / 2).info->itemId);
  }
  if (travelled <= boundary) return;
  if (velocity <= stopSpeed || overdue) {
    // Snaps to the boundary, since the last step usually overshoots it. Exactly the shown number
    // of blocks then fills the window, and the middle index is the result.
    caseRaw->pos[Axis()] = startPosition_[Axis()] + boundary * Direction();
    return Stop();
  }
  Object* last = caseRaw->object->Children().back();
  // The strip itself keeps moving, so each recycled block needs a place one lower: -1 first, then
  // -2. Only one block is moved a frame, so the speed has to stay below a block's length.
  PutAt(last, -blocksSwapped_++);
  // Has to precede the draw below, which finds the block by its index 0.
  last->SetSiblingIndex(0);
  DrawInto(Block(0));
}

void RouletteSpinner::Stop() {
  velocity = 0;
  EventSystem::SetEnabled(true);
  const int middle = casesShownCount / 2;
  for (int i = 0; i < caseRaw->object->ChildCount(); ++i) Block(i).onResult.Invoke(i == middle);
  onStopped.Invoke();
  StartRoutine(HandOver(*Block(middle).info));
}

// Takes the drop by value, because the wait outlasts the caller and the block may be redrawn
// meanwhile.
Routine RouletteSpinner::HandOver(DropContainer drop) {
  co_await Wait(dropPanelShowDelay);
  // Cleared before SetDrop, since ZVRouleteUI closes itself there and Close refuses while busy.
  busy_ = false;
  SetDrop(drop);
}

void RouletteSpinner::OnDisable() {
  // A speed above 0 means that input is still off; after Stop it is already on again.
  if (std::exchange(velocity, 0) > 0) EventSystem::SetEnabled(true);
  busy_ = false;
}

void RouletteSpinner::TakeItem(const DropContainer& item) {
  for (int i = 0; i < caseRaw->object->ChildCount(); ++i) {
    // Copied first, because Generate assigns the block's info.
    if (const auto shown = Block(i).info) Block(i).Generate(*shown);
  }
  if (onItemCalculated) onItemCalculated(item);
}

void ZVRouleteUI::ShowCase() const {
  const auto item = TotalItemsStorage::Find(blockId);
  if (caseView && item) caseView->GenerateUI(item);
}

void ZVRouleteUI::TakeItem(const DropContainer& item) {
  // Granted before the base calls onItemCalculated, so the callback already finds the drop with
  // the player.
  MainVrelManager::ParseAction(item, SavePriority::NotImportant);
  RouletteSpinner::TakeItem(item);
}

void ZVRouleteUI::SetDrop(const DropContainer& drop) {
  // First, so that a grant that fails leaves no dead panel on the screen.
  Close();
  // If the case is no longer owned by now, nothing is granted or shown.
  if (!CustomizationMain::ItemExist(blockId)) return;
  TakeItem(drop);
  std::vector<MessageButton> buttons;
  if (CustomizationMain::ItemExist(blockId)) {
    buttons.push_back({.name = "One More",
                       .messageDelegate = repeatSpinAction,
                       .isCloseButton = true,
                       .color = kOneMoreColor});
  }
  ZVMarketplaceUI::ShowRewardPopUp(*drop.BaseItem(), "Reward:", drop.displayName(), buttons, true);
}

void ZVRouleteUI::Close() {
  if (!IsBusy()) object->Destroy();
}

void ZVRouleteUI::OnFrame() {
  RouletteSpinner::OnFrame();
  // The last child of the parent counts as the topmost, so Escape meant for a window above does
  // not close this one too.
  const bool onTop = object->Parent() && object->Parent()->Children().back() == object;
  if (onTop && Input::Pressed(Key::escape)) Close();
}

ZV_DESCRIBE(RouletteBlock, IconGenerator) {
  ZV_FIELDS(titleText, valueText, starIcon, onGenerated, onResult);
}

ZV_ENUM(RouletteSpinner::AxisEnum, horizontal, vertical);
ZV_DESCRIBE(RouletteSpinner, Component) {
  ZV_FIELDS(spinAxis, caseRaw, casesShownCount, spinSpeed, stopSpeed, animateSpeed, dropPanelShowDelay,
            onSpin, onPassed, onStopped);
  ZV_OPERATIONS(Spin);
}

ZV_DESCRIBE(ZVRouleteUI, RouletteSpinner) {
  ZV_FIELDS(caseView);
  ZV_OPERATIONS(Close);
}

}  // namespace zv
