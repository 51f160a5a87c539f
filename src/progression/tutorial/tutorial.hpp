#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace zv {

class Button;
class TutorialBlock;

/// The data asset "TutorialSettings": the steps of the tutorial, and whether every player sees them.
struct TutorialSettings {
  /// What makes a step available.
  enum class StepActivationTrigger { UserLevelAchived, UserMatchPlayed };

  /// One step. Its key is also what the scene's blocks are registered under, with "_" and a micro-step.
  struct TutorialStep {
    std::string key;
    StepActivationTrigger activationTrigger = StepActivationTrigger::UserLevelAchived;
    std::string value;  ///< For UserLevelAchived, the rank to reach.
    int priority = 0;   ///< Lower is shown first.
  };

  bool TestMode = false;  ///< Every player sees the tutorial, not only a new one.
  std::vector<TutorialStep> tutorialSteps;

  /// Loaded on first use and kept.
  static const TutorialSettings& Get();
};

/// Which step of the tutorial the player is at, and which of the scene's blocks show it. Main thread only.
class TutorialManager {
 public:
  /// The blocks of one key, in the order they registered.
  struct TutorialGroup {
    std::string key;
    std::vector<Ref<TutorialBlock>> blocks;
  };

  /// The key of the step to show: the available one of lowest priority that was not skipped.
  static std::optional<std::string> RequiredStep();
  static bool Finished() { return !RequiredStep(); }
  /// True skips every step; false does nothing.
  static void Finished(bool finished);
  /// Kept on the device. Back to the step's first micro-step.
  static void SkipStep(const std::string& key);
  static void RegisterBlock(TutorialBlock* block);
  /// Shows the groups whose key occurs in the current step's key, "_" and micro-step, and hides the others.
  static void UpdateBlocksUI();
  /// Whether a block of the scenes that are loaded shows the current step. A step may be taught in one scene
  /// only, such as a word in the menu.
  static bool ShowsStep();

  static int& microStep();
  static const std::vector<TutorialGroup>& TutorialGroups();
};

/// A part of a scene that the tutorial shows while its key occurs in the current step and micro-step.
class TutorialBlock : public Component {
 public:
  using VizualizationEvent = Event<bool>;

  std::vector<std::string> keys;
  VizualizationEvent vizualization;          ///< Whether it is shown.
  VizualizationEvent vizualizationInversed;  ///< Whether it is hidden.

  void Initialize(const std::vector<std::string>& newKeys);
  void Vizualizate(bool shown) const;
  void MicroStepIncrease() const;
  void SetMicroStep(int step) const;
  void SkipCurrentStep() const;
  /// Lets a tutorial element press a real control.
  void InvokeButton(Button* button) const;

 private:
  void OnStart() override;
};

}  // namespace zv
