/*
 * Delivers values to the components registered under an id. Receivers join the id's list when they
 * start and leave it when they are destroyed. UpdateData and DataChangeSender both end in Publish,
 * which calls the DataChanged overload for the value's type on each receiver in the list.
 */
#include "foundation/events/data_binding.hpp"

#include <map>

#include "engine/core/describe.hpp"

namespace zv {
namespace {

/// The receivers of each id.
struct Bindings {
  std::map<std::string, ListenerList<DataChangeResiever>, std::less<>> resieversDictionary;
};

// Values are not stored: with no list for the id the value is dropped, and a receiver that
// registers later sees only what is published after that.
template <class T>
void Publish(std::string_view id, const T& data) {
  const auto& lists = state<Bindings>().resieversDictionary;
  const auto list = lists.find(id);
  if (list != lists.end()) list->second.ForEach([&](auto& resiever) { resiever.DataChanged(data); });
}

}  // namespace

void DataChangeResiever::OnStart() {
  DataManager::RegisterResiever(this);
}

void DataChangeResiever::OnDestroy() {
  DataManager::RemoveResiever(this);
}

void DataManager::RegisterResiever(DataChangeResiever* resiever) {
  auto& list = state<Bindings>().resieversDictionary[resiever->id];
  // Without this test, a receiver registered twice would get each value twice.
  if (!list.Contains(resiever)) list.Add(resiever);
}

void DataManager::RemoveResiever(DataChangeResiever* resiever) {
  auto& lists = state<Bindings>().resieversDictionary;
  // Looks up the receiver's present id, so the id must not change between registration and
  // removal.
  if (const auto list = lists.find(resiever->id); list != lists.end()) list->second.Remove(resiever);
}

void DataManager::UpdateData(std::string_view id, float data) {
  Publish(id, data);
}

void DataManager::UpdateData(std::string_view id, bool data) {
  Publish(id, data);
}

void DataManager::UpdateData(std::string_view id, Vec3 data) {
  Publish(id, data);
}

void DataManager::UpdateData(std::string_view id, const std::string& data) {
  Publish(id, data);
}

void DataChangeSender::DataChanged(const std::any& value) const {
  // The flag is tested before ToNumber so that it reaches the bool overload whatever ToNumber
  // makes of it. Numbers are narrowed to float, and what matches nothing else is sent as text.
  if (const auto* flag = std::any_cast<bool>(&value)) return Publish(id, *flag);
  if (const auto* vector = std::any_cast<Vec3>(&value)) return Publish(id, *vector);
  if (const auto number = ToNumber(value)) return Publish(id, static_cast<float>(*number));
  Publish(id, ToText(value));
}

ZV_DESCRIBE(DataChangeResiever, Component) {
  ZV_FIELDS(id);
}

ZV_DESCRIBE(DataChangeSender, Component) {
  ZV_FIELDS(id);
  ZV_OPERATIONS(DataChanged);
}

}  // namespace zv
