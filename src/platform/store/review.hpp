#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The store's in-app review. Every answer comes on the main thread, in a later frame.
namespace zv {

class Object;

/// What the store needs to open its review dialog. It is asked for beforehand and serves one dialog.
struct ReviewInfo {
  std::uint64_t number = 0;
};

/// The store's own dialog, in which the player rates the game and may write a few words.
class ReviewService {
 public:
  /// The answer to a request for review info.
  struct InfoAnswer {
    std::string error;  ///< Empty when all went well.
    ReviewInfo info;
  };
  /// An error, or empty once the dialog is over. Like a real store it never says whether a review was
  /// written.
  using Launched = std::function<void(const std::string& error)>;

  virtual ~ReviewService() = default;
  virtual void RequestReviewFlow(std::function<void(const InfoAnswer&)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, Launched done) = 0;
};

/// A desktop's review: a dialog that says what it is and keeps each review in `file`, a JSON object a
/// line, on this computer. `dialogParent` gives the canvas object on which the dialog opens.
std::shared_ptr<ReviewService> MakeDesktopReviews(std::filesystem::path file,
                                                  std::function<Object*()> dialogParent);

}  // namespace zv
