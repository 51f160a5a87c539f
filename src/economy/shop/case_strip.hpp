#pragma once

#include "economy/shop/drops.hpp"
#include "foundation/events/event_blocks.hpp"
#include "foundation/ui/section_list.hpp"

namespace zv {

/// One block of a case strip.
class RouletteBlock : public IconGenerator {
 public:
  std::optional<DropContainer> info;
  Ref<Text> titleText;
  Ref<Text> valueText;
  Ref<Image> starIcon;
  Event<std::string> onGenerated;  ///< With the id of the item shown.
  BoolEventGroup onResult;         ///< The strip has stopped; whether on this block.

  void Generate(const DropContainer& drop);
};

/// A strip of drawn drops that runs, slows down and stops. The block in its middle is the result.
class RouletteSpinner : public Component {
 public:
  enum class AxisEnum { horizontal, vertical };

  AxisEnum spinAxis = AxisEnum::horizontal;
  Ref<Rect> caseRaw;        ///< What moves. Its children are the blocks; the first is copied as needed.
  int casesShownCount = 5;  ///< Odd, so that one is in the middle.
  float spinSpeed = 0;      ///< Canvas units a frame, less than a block. The sign is the direction.
  float stopSpeed = 0;      ///< From this speed down, it stops at the next whole block.
  float animateSpeed = 0;   ///< The rate of slowing down, and the speed at which that ends.
  float dropPanelShowDelay = 0;
  Event<> onSpin;
  Event<std::string> onPassed;  ///< Another block is in the middle; with its item's id.
  Event<> onStopped;

  std::string blockId;  ///< The case.
  float velocity = 0;

  /// Fills the strip from a case. Ignored while it is busy.
  void Initialize(const std::string& caseId, std::function<void()> repeatSpin,
                  std::function<void(const DropContainer&)> onResult);
  /// Ignored while it is busy.
  void Spin();
  /// From the start of a spin until its result is handed over.
  bool IsBusy() const { return busy_; }

  virtual void OnSpinFailed() {}
  virtual void TakeItem(const DropContainer& item);
  /// Gets the result, a moment after the stop.
  virtual void SetDrop(const DropContainer& /*drop*/) {}

 protected:
  void OnCreate() override { startPosition_ = caseRaw->pos; }
  void OnFrame() override;
  void OnDisable() override;

  std::function<void()> repeatSpinAction;
  std::function<void(const DropContainer&)> onItemCalculated;

 private:
  int Axis() const { return static_cast<int>(spinAxis); }
  float Direction() const { return spinSpeed > 0 ? 1.0f : -1.0f; }
  RouletteBlock& Block(int index) const;
  void DrawInto(RouletteBlock& block) const;
  /// Place 0 waits just outside the window at the start; blocks that come later have places below 0.
  void PutAt(Object* block, int place) const;
  void GenerateCases();
  void Stop();
  Routine HandOver(DropContainer drop);

  Vec2 startPosition_{0};
  int blocksSwapped_ = 1;
  int blocksPassed_ = 0;
  float spinSeconds_ = 0;
  bool busy_ = false;
};

/// The panel on which a case is opened. It grants the drop, shows the reward and goes.
class ZVRouleteUI : public RouletteSpinner {
 public:
  Ref<SectionBlock> caseView;  ///< Names the case.

  void ShowCase() const;
  void TakeItem(const DropContainer& item) override;
  void SetDrop(const DropContainer& drop) override;
  /// Not while it is busy: a drop that was seen can't be refused.
  void Close();

 private:
  void OnFrame() override;
};

}  // namespace zv
