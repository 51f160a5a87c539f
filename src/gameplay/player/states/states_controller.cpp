/*
 * Keeps one current state per cluster and invokes the scene's events for it. The base controller
 * passes changes to its children and, through the root's network view, to the other players.
 * SetState passes a cluster index, so children must list their clusters in the base's order. A
 * child registers itself in OnStart and then takes up the states already current. The animator
 * part turns slash-separated text into parameter values.
 */
#include "gameplay/player/states/states_controller.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/core/describe.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"

namespace zv {
namespace {

/// The value that was read from `text`; throws when there is none.
template <class T>
T Parsed(const std::optional<T>& value, const std::string& text) {
  if (!value) throw DataError("Not a value for an animator: " + text);
  return *value;
}

std::array<std::string, 3> ThreeWords(const std::string& text) {
  std::vector<std::string> words = Split(text, '/');
  // Missing words become empty and surplus ones are dropped: "jump/trigger" gives "jump",
  // "trigger" and "".
  words.resize(3);
  return {words[0], words[1], words[2]};
}

}  // namespace

ZV_DESCRIBE(StatesComtrollerAnimator, Component) {
  ZV_FIELDS(animator);
  ZV_OPERATIONS(InterpolateAnimation, SetAnimatorValue);
  type.Property("AnimatorSpeedMultiplier", &StatesComtrollerAnimator::AnimatorSpeedMultiplier,
                &StatesComtrollerAnimator::SetAnimatorSpeedMultiplier);
}
ZV_ENUM(StatesController::StateType, Mooving, SkillCasting, Reactions);
ZV_DESCRIBE(StatesController::StateContainer) {
  ZV_FIELDS(name, basicOperation, loopOperation, outCalledOperation);
}
ZV_DESCRIBE(StatesController::StatesCluster) {
  ZV_FIELDS(type, swithcedState, mainOperation, states);
}
ZV_DESCRIBE(StatesController, StatesComtrollerAnimator) {
  ZV_FIELDS(baseController, stateModes);
  ZV_OPERATIONS(CallOutOpperation, Reset, ResetState);
}

void StatesComtrollerAnimator::InterpolateAnimation(const std::string& text) {
  if (!animator) return;
  const auto [name, target, speed] = ThreeWords(text);
  // The share is of the distance still left, so steps shrink: at speed 5 and a frame of 0.02 s it
  // is 0.1, and a value going from 0 to 1 passes 0.1, then 0.19.
  const float share = DeltaTime() * Parsed(ParseFloat(speed), text);
  animator->SetFloat(name, Lerp(animator->GetFloat(name), Parsed(ParseFloat(target), text), share));
}

void StatesComtrollerAnimator::SetAnimatorValue(const std::string& text) {
  if (!animator) return;
  const auto [name, kind, value] = ThreeWords(text);
  // An unknown kind sets nothing and logs nothing, while an unreadable value throws.
  if (kind == "bool") animator->SetBool(name, Parsed(ParseBool(value), text));
  if (kind == "int") animator->SetInteger(name, Parsed(ParseInt(value), text));
  if (kind == "float") animator->SetFloat(name, Parsed(ParseFloat(value), text));
  if (kind == "trigger") animator->SetTrigger(name);
}

float StatesComtrollerAnimator::DefaultAnimatorSpeed() {
  // Without an animator nothing is stored, so one assigned later still has its speed recorded.
  if (!_defaultAnimatorSpeed && animator) _defaultAnimatorSpeed = animator->speed;
  return _defaultAnimatorSpeed.value_or(1);
}

float StatesComtrollerAnimator::AnimatorSpeedMultiplier() const {
  return animator ? animator->speed : 1;
}

void StatesComtrollerAnimator::SetAnimatorSpeedMultiplier(float multiplier) {
  // Scaling the recorded speed keeps repeated calls from compounding: from 1.5, a multiplier of 2
  // gives 3 each time.
  if (animator) animator->speed = DefaultAnimatorSpeed() * multiplier;
}

const StatesController::StateContainer* StatesController::StatesCluster::Find(std::string_view name) const {
  const auto found = std::ranges::find(states, name, &StateContainer::name);
  return found == states.end() ? nullptr : &*found;
}

void StatesController::StatesCluster::Select(const std::string& name) {
  if (const StateContainer* selected = Find(name)) {
    // Stored before the event runs, so a handler that asks for the state gets the new one. An
    // unknown name leaves the current state alone.
    swithcedState = name;
    return selected->basicOperation.Invoke();
  }
  std::vector<std::string> names;
  for (const StateContainer& known : states) names.push_back(known.name);
  Log::Error(fmt::format("Error in SetState: No stateName={}. Please use one of these: {}.", name,
                         Join(names, ", ")));
}

StatesController* StatesController::BaseController() {
  // Climbs from this object towards the root and keeps the nearest base controller; while that one
  // is held, the loop doesn't run again.
  for (const Object* at = object; at && !_baseController; at = at->Parent()) {
    for (StatesController* candidate : at->GetAll<StatesController>()) {
      if (candidate->baseController && !_baseController) _baseController = candidate;
    }
  }
  return baseController ? this : _baseController.Get();
}

void StatesController::AddController(StatesController* controller) {
  std::erase_if(ChildControllers, [](const auto& child) { return !child; });
  // A controller already listed leaves here, so its entry events aren't run a second time.
  if (std::ranges::count(ChildControllers, controller, &Ref<StatesController>::Get) > 0) return;
  ChildControllers.emplace_back(controller);
  for (int i = 0; i < std::ssize(stateModes); ++i) {
    if (!stateModes[i].swithcedState.empty()) controller->SetState(i, stateModes[i].swithcedState, false);
  }
}

void StatesController::OnStart() {
  if (!baseController && BaseController()) BaseController()->AddController(this);
}

void StatesController::OnFrame() {
  for (const StatesCluster& cluster : stateModes) {
    cluster.mainOperation.Invoke();
    // Looked up after mainOperation, so a state that it has just switched to gets its
    // loopOperation in this same frame.
    if (const StateContainer* current = cluster.Find(cluster.swithcedState)) current->loopOperation.Invoke();
  }
}

std::optional<int> StatesController::ClusterIndex(StateType type, std::string_view operation) const {
  // With two clusters of one type, the first is used.
  const auto found = std::ranges::find(stateModes, type, &StatesCluster::type);
  if (found != stateModes.end()) return static_cast<int>(found - stateModes.begin());
  std::vector<std::string> names;
  for (const StatesCluster& cluster : stateModes) names.push_back(EnumName(cluster.type));
  Log::Error(fmt::format("Error in {}: No stateType={}. Please use one of these: {}.", operation,
                         EnumName(type), Join(names, ", ")));
  return std::nullopt;
}

std::string StatesController::GetState(StateType type) const {
  const auto index = ClusterIndex(type, "GetState");
  return index ? stateModes[*index].swithcedState : "";
}

void StatesController::SetState(StateType type, const std::string& name) {
  const auto index = ClusterIndex(type, "SetState");
  // This overload alone skips the current state; the one taking an index enters it again and
  // repeats its basicOperation.
  if (index && stateModes[*index].swithcedState != name) SetState(*index, name, true);
}

void StatesController::SetState(int clusterIndex, const std::string& name, bool sync) {
  // A child with fewer clusters than its base ignores the indexes it lacks.
  if (clusterIndex < 0 || clusterIndex >= std::ssize(stateModes)) return;
  stateModes[clusterIndex].Select(name);
  // Children stop here, so the sync flag matters only on a base controller.
  if (!baseController) return;
  if (sync) SyncEvent("RPC_SyncState", clusterIndex, name);
  // The loop runs over a copy because a state's event may add a controller and so change the list.
  for (const auto& child : std::vector(ChildControllers)) {
    if (child) child->SetState(clusterIndex, name, true);
  }
}

void StatesController::CallOutOpperation(StateType type, const std::string& stateName, bool sync) {
  for (const StatesCluster& cluster : stateModes) {
    const StateContainer* wanted = cluster.Find(stateName.empty() ? cluster.swithcedState : stateName);
    // A cluster of the right type without the state is passed over, so a later one of that type
    // can still answer.
    if (cluster.type != type || !wanted) continue;
    wanted->outCalledOperation.Invoke();
    if (!baseController) return;
    // The other players get the resolved name, but children get stateName as it came: an empty one
    // means each child's own current state.
    if (sync) SyncEvent("RPC_SyncOperation", static_cast<int>(type), wanted->name);
    for (const auto& child : std::vector(ChildControllers)) {
      if (child) child->CallOutOpperation(type, stateName, true);
    }
    return;
  }
}

void StatesController::Reset() {
  // No event runs and nothing is sent. With the names empty, SetState can enter the former state
  // again.
  for (StatesCluster& cluster : stateModes) cluster.swithcedState.clear();
}

void StatesController::ResetState(const std::string& typeName) {
  StatesController* base = BaseController();
  if (!base) return;
  for (const StatesCluster& cluster : base->stateModes) {
    if (EnumName(cluster.type) != typeName || cluster.states.empty()) continue;
    return base->SetState(cluster.type, cluster.states.front().name);
  }
}

void StatesController::SyncEvent(const std::string& method, int cluster, const std::string& name) const {
  const Object* root = object->Root();
  const auto* view = root->Get<NetworkView>();
  // Only the owner's copy sends, so a change arriving at the other players isn't sent out again
  // from there.
  if (!view || !view->IsMine() || !MultiplierMainManager::IsInRoom()) return;
  MultiplierMainManager::SendRPC(root, method, RpcTarget::others, {cluster, name});
}

}  // namespace zv
