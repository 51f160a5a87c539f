// Downloaded content bundles: any bytes open as a bundle of documents or are refused with
// DataError, and every document that a bundle holds reads or is refused the same way.
#include "engine/resources/bundle.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zv;
  try {
    Bundle bundle(std::span(data, size));
    for (const std::string& file : bundle.Files()) {
      try {
        bundle.Read(file);
        bundle.LoadAsset(file);
      } catch (const DataError&) {
      }
    }
  } catch (const DataError&) {
  }
  return 0;
}
