#include "gameplay/player/run/game_manager.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"

namespace zv {
namespace {

struct RunVariables {
  float recordTimer = 0;
  float alottedTimer = 0;
  int lastRespawnPoint = 0;
};

}  // namespace

ZV_DESCRIBE(GameManager, Component) {
  ZV_FIELDS(isTestMode);
}

GameManager* GameManager::Instance() {
  return FindInstance<GameManager>();
}

float& GameManager::RecordTimer() {
  return state<RunVariables>().recordTimer;
}

float& GameManager::AlottedTimer() {
  return state<RunVariables>().alottedTimer;
}

int& GameManager::LastRespawnPoint() {
  return state<RunVariables>().lastRespawnPoint;
}

bool GameManager::IsTestMode() {
  return Instance() && Instance()->isTestMode;
}

void GameManager::setRespawn(int number, Object* reacher) {
  if (!VRelController::LocalOn(reacher) || number <= LastRespawnPoint()) return;
  LastRespawnPoint() = number;
}

}  // namespace zv
