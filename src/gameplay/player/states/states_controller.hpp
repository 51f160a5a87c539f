#pragma once

#include <optional>

#include "engine/scene/component.hpp"

namespace zv {

class Animator;

/// Lets a scene set an animator's values by text. Without an animator it does nothing.
class StatesComtrollerAnimator : public Component {
 public:
  Ref<Animator> animator;

  /// Takes "parameter/target/speed", and moves a frame's worth towards the target.
  virtual void InterpolateAnimation(const std::string& text);
  /// Takes "parameter/bool/true", "parameter/int/2", "parameter/float/0.5" or "parameter/trigger".
  virtual void SetAnimatorValue(const std::string& text);

  /// The animator's speed as it was when first asked for.
  float DefaultAnimatorSpeed();
  float AnimatorSpeedMultiplier() const;
  void SetAnimatorSpeedMultiplier(float multiplier);

 private:
  std::optional<float> _defaultAnimatorSpeed;
};

/// A character's states, one current in each cluster, with what the scene does for them. The base controller
/// leads those below it, and on the local player repeats everything to the other players.
class StatesController : public StatesComtrollerAnimator {
 public:
  enum class StateType { Mooving, SkillCasting, Reactions };

  /// One state.
  struct StateContainer {
    std::string name;
    Event<> basicOperation;      ///< As it is entered.
    Event<> loopOperation;       ///< In every frame while it is current.
    Event<> outCalledOperation;  ///< On request.
  };

  /// States of which one is current.
  struct StatesCluster {
    StateType type = StateType::Mooving;
    std::string swithcedState;
    Event<> mainOperation;  ///< In every frame.
    std::vector<StateContainer> states;

    const StateContainer* Find(std::string_view name) const;
    void Select(const std::string& name);
  };

  bool baseController = false;
  std::vector<StatesCluster> stateModes;
  std::vector<Ref<StatesController>> ChildControllers;

  StatesController* BaseController();
  /// A model that comes late takes up the states that are current.
  void AddController(StatesController* controller);

  std::string GetState(StateType type) const;
  /// Does nothing when the state is the current one.
  void SetState(StateType type, const std::string& name);
  void SetState(int clusterIndex, const std::string& name, bool sync);
  /// An empty name stands for the current state.
  void CallOutOpperation(StateType type, const std::string& stateName, bool sync);
  void Reset();
  /// Selects the first state of the cluster of that type name, on the base controller.
  void ResetState(const std::string& typeName);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  /// Logs an error when there is none.
  std::optional<int> ClusterIndex(StateType type, std::string_view operation) const;
  void SyncEvent(const std::string& method, int cluster, const std::string& name) const;

  Ref<StatesController> _baseController;
};

}  // namespace zv
