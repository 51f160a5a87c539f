#pragma once

#include "engine/scene/component.hpp"

namespace zv {

/// Something that reports on the session, a frame at a time.
struct sm_Reporter {
  virtual ~sm_Reporter() = default;
  virtual void Update() = 0;
};

/// Tells the server that the session is alive, every "metrics_SessionKeepLength" seconds.
struct sm_SessionKeeper : sm_Reporter {
  void Update() override;

  float SendTimer = 0;
  bool IsNewSession = true;
};

/// What a heartbeat carries.
struct sm_SessionData {
  bool newSession = false;
};

/// Runs the reporters that the scene names.
class sm_Behavior : public Component {
 public:
  std::vector<std::string> ConnectedBehaviors;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  std::vector<std::shared_ptr<sm_Reporter>> behaviors_;
};

}  // namespace zv
