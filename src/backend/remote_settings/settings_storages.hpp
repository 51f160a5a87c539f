#pragma once

#include <memory>

#include "backend/remote_settings/remote_settings.hpp"

namespace zv {

/// Where the remote settings come from and are kept.
class rms_Storage : public Tracked {
 public:
  /// The kind that the parameters choose.
  static std::unique_ptr<rms_Storage> Make(const rms_Parameters& parameters);

  virtual void Init(bool connectionReached) = 0;
  virtual void RequestData() = 0;
  virtual bool Exist(std::string_view key) = 0;
  virtual bool GetBool(std::string_view key) = 0;
  virtual int GetInt(std::string_view key) = 0;
  virtual float GetFloat(std::string_view key) = 0;
  virtual std::string GetString(std::string_view key) = 0;
};

}  // namespace zv
