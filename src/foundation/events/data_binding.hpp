#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace zv {

/// Base of the components that show what is published under their `id`.
class DataChangeResiever : public Component {
 public:
  std::string id;

  virtual void DataChanged(float /*singleData*/) {}
  virtual void DataChanged(const std::string& /*stringData*/) {}
  virtual void DataChanged(bool /*booleanData*/) {}
  virtual void DataChanged(Vec3 /*vector3Data*/) {}

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

/// Carries live values to the receivers of an id, so that a producer needs no reference to its views.
class DataManager {
 public:
  static void RegisterResiever(DataChangeResiever* resiever);
  static void RemoveResiever(DataChangeResiever* resiever);

  static void UpdateData(std::string_view id, float data);
  static void UpdateData(std::string_view id, bool data);
  static void UpdateData(std::string_view id, Vec3 data);
  static void UpdateData(std::string_view id, const std::string& data);
  static void UpdateData(std::string_view id, const char* data) { UpdateData(id, std::string(data)); }
};

/// Lets a scene publish: its operation `DataChanged` takes a number, a text, a flag or a vector.
class DataChangeSender : public Component {
 public:
  std::string id;

  void DataChanged(const std::any& value) const;
};

}  // namespace zv
