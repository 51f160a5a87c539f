#pragma once

#include <memory>
#include <vector>

namespace zv {

/// Deep copies. Records hold their parts by value, so only the pointers around them need following.
class Cloner {
 public:
  template <class T>
  static T Clone(const T& item) {
    return item;
  }
  template <class T>
  static std::shared_ptr<T> Clone(const std::shared_ptr<T>& item) {
    return item ? std::make_shared<T>(Clone(*item)) : nullptr;
  }
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& items) {
    std::vector<T> copies;
    copies.reserve(items.size());
    for (const T& item : items) copies.push_back(Clone(item));
    return copies;
  }
};

}  // namespace zv
