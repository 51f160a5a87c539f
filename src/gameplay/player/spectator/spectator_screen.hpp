#pragma once

#include "engine/scene/component.hpp"

namespace zv {

class Text;
class VRelSpectator;

/// The spectator's screen and its buttons.
class obmanka2 : public Component {
 public:
  Ref<Object> chMode_btn;                   ///< Back to playing.
  std::vector<Ref<Object>> deactivateobjs;  ///< Shown only in standard rooms.
  Ref<Object> loading_panel;
  Ref<Object> chatCanvas;
  Ref<Text> targetName;
  std::string nobodyText;  ///< In the name's place while there is nobody to watch.

  static obmanka2* Instance();
  /// Covers the screen until it has found the local spectator.
  void UpdateDisplays();

  void nextTarget() const;
  void changeView() const;
  void changeMode() const;
  // The room can't be paused: these two open and close the chat.
  void PauseOn() const;
  void PauseOff() const;
  void ToggleChat() const;
  void gameExit() const;

 private:
  void OnStart() override { UpdateDisplays(); }
  void OnFrame() override;
  void OnDisable() override { PauseOff(); }

  Ref<VRelSpectator> vrel_spectator;
  bool isSet = false;
};

}  // namespace zv
