/*
 * Brings up a player from inline YAML and wires it by hand, so that movement can be tested without
 * the game scene. The panels are born as the player's children, then detached and handed to the
 * controller, and only after that is its start routine called. Two frames are stepped before the
 * caller gets the controller.
 */
#include "support/playground.hpp"

#include "gameplay/player/run/game_manager.hpp"
#include "support/spawn.hpp"

namespace zv {
namespace {

constexpr const char* kPlayerWithPanels = R"(
name: playa_local
template: FPSControllerVrel
NetworkView: null
children:
  - name: Panels
    template: Widgets/Canvas
    children:
      - name: Buttons
        template: Controls/Buttons
        with: {onLeftDown: [root.AddTouch: left], onLeftUp: [root.DropTouch: left],
               onRightDown: [root.AddTouch: right], onRightUp: [root.DropTouch: right]}
      - {name: A, template: Controls/JoystickA, with: &jump {onJumpDown: [root.joystickJump], onJumpUp: [root.joystickNotJump]}}
      - {name: B, template: Controls/JoystickB, with: *jump}
      - {name: Casual, template: Controls/JoystickBCasual, with: *jump}
)";

}  // namespace

VRelController* SpawnPlayer(TestGame& game, ControlScheme scheme) {
  game.Enter();
  // Set before the spawn, so that the player already finds the chosen scheme when it comes up.
  Settings::SetSetting("Controls", static_cast<float>(scheme));
  Object* player = Spawn(kPlayerWithPanels);
  Object* panels = player->Find("Panels");
  // Detached before the player is placed, so the spawn point's position and rotation don't carry
  // over to the panels.
  panels->SetParent(nullptr);
  if (const Object* start = Scenes::FindWithTag(GameManager::kSpawnTag)) {
    player->SetPosition(start->Position());
    player->SetRotation(start->Rotation());
  }
  auto* controller = player->Get<VRelController>();
  controller->useButtons_panel = panels->Find("Buttons");
  controller->useJoystick_panel = panels->Find("A");
  controller->useJoystick_panelB = panels->Find("B");
  controller->useJoystick_panelBCasual = panels->Find("Casual");
  controller->SStart();
  game.Step(2);
  return controller;
}

}  // namespace zv
