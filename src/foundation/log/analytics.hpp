#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace zv {

/// The analytics queue. Anyone may add to it; the one component hands a record a period to the service.
class am_Stratum : public Component {
 public:
  enum class Types { Event, Error };

  /// One record: a label and a single pair.
  struct EventClass {
    std::string Label;
    Types Type = Types::Event;
    std::string key;
    std::string value;

    bool operator==(const EventClass&) const = default;
  };

  /// An empty key or value becomes "event".
  static void Event(std::string label, std::string key = {}, std::string value = {});
  /// An error that is already waiting is not queued again.
  static void Error(std::string condition, std::string text);
  /// The records that wait, oldest first.
  static const std::vector<EventClass>& Queue();

  bool Activated = false;
  float SendingTimer = 1;

 private:
  void OnCreate() override;
  void OnFrame() override;

  float countdown_ = 0;
};

}  // namespace zv
