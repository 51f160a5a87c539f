/*
 * Shows a rating dialog and appends what the player writes to a local file. RequestReviewFlow
 * hands out a numbered info, and LaunchReviewFlow accepts each number once, opens the dialog and
 * hooks its posted and closed callbacks to the file and to the caller. Posting runs posted first
 * and closed after it; cancelling runs closed alone, so the caller gets the same empty answer
 * either way.
 */
#include <fstream>
#include <mutex>
#include <set>

#include "engine/core/describe.hpp"
#include "engine/core/value.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/input_field.hpp"
#include "platform/answer_later.hpp"
#include "platform/store/review.hpp"

namespace zv {
namespace {

constexpr int kMostStars = 5;

/// The reviews file. Background work appends to it, one line at a time.
struct ReviewFile {
  std::filesystem::path path;
  std::mutex mutex;

  void Append(const std::string& line) {
    const std::lock_guard lock(mutex);
    // The flush comes before the test, so that a failed write shows in the stream's state and not
    // first when the stream is destroyed.
    if (!(std::ofstream(path, std::ios::app) << line << std::flush))
      Log::Warning("Can't write " + path.string());
  }
};

}  // namespace

/// The dialog that stands in for the store's review: stars, a few words, and where they are kept.
class DesktopReviewDialog : public Component {
 public:
  std::vector<Ref<Object>> litStars;  ///< The lit picture of each star, the first star first.
  Ref<InputField> comment;
  Ref<Button> post;
  std::function<void(int stars, const std::string& words)> posted;
  std::function<void()> closed;

  void Rate(int stars) {
    // Out-of-range input is pulled in: 7 becomes 5 and -1 becomes 0. With 3 stars, the pictures at
    // 0, 1 and 2 are lit.
    stars_ = std::clamp(stars, 0, kMostStars);
    for (int i = 0; i < std::ssize(litStars); ++i) litStars[i]->SetActive(i < stars_);
    post->interactable = stars_ > 0;
  }

  void Post() {
    // A dialog that is already on its way out takes no second review.
    if (stars_ == 0 || object->IsBeingDestroyed()) return;
    if (posted) posted(stars_, comment->text);
    Cancel();
  }

  void Cancel() {
    if (object->IsBeingDestroyed()) return;
    object->Destroy();
    // Emptied before the call, so that closed can't run twice.
    if (closed) std::exchange(closed, nullptr)();
  }

 private:
  void OnStart() override { Rate(0); }
  void OnFrame() override {
    // While the player is typing, Escape is left to the text field.
    if (Input::Pressed(Key::escape) && !Input::TextEntry()) Cancel();
  }

  int stars_ = 0;
};

// posted and closed are left out, since LaunchReviewFlow sets them on each new dialog.
ZV_DESCRIBE(DesktopReviewDialog, Component) {
  ZV_FIELDS(litStars, comment, post);
  ZV_OPERATIONS(Rate, Post, Cancel);
}

namespace {

class DesktopReviews final : public ReviewService {
 public:
  DesktopReviews(std::filesystem::path file, std::function<Object*()> dialogParent)
      : file_(std::make_shared<ReviewFile>()), dialogParent_(std::move(dialogParent)) {
    file_->path = std::move(file);
  }

  void RequestReviewFlow(std::function<void(const InfoAnswer&)> done) override {
    // Numbers start at 1, so the 0 of a default ReviewInfo is never a valid one.
    const ReviewInfo info{++issued_};
    AnswerLater([done = std::move(done), info] { done({.info = info}); });
  }

  void LaunchReviewFlow(const ReviewInfo& info, Launched done) override {
    if (info.number == 0 || info.number > issued_)
      return AnswerLater([done] { done("the review info is unknown"); });
    // insert reports false for a number that is already in the set, which marks it as used in the
    // same step.
    if (!used_.insert(info.number).second)
      return AnswerLater([done] { done("the review info was used already"); });
    const Object* original = LoadTemplate("Store/ReviewDialog");
    if (!original) return AnswerLater([done] { done("there is no review dialog"); });

    Object* dialog = Instantiate(original, dialogParent_());
    const Ref<DesktopReviewDialog> review = dialog->Get<DesktopReviewDialog>();
    // Holds the file itself and not this service, so the dialog can still save a review after the
    // service is gone.
    review->posted = [file = file_](int stars, const std::string& words) { Keep(file, stars, words); };
    review->closed = [done = std::move(done)] { done(""); };
  }

 private:
  static void Keep(const std::shared_ptr<ReviewFile>& file, int stars, const std::string& words) {
    const Value::Map record{
        {"time", app().DeviceClock().UtcNow().ToIso()}, {"stars", stars}, {"text", words}};
    // The line is finished here, with its time and line break, so the background work only has to
    // append it.
    app().RunInBackground([file, line = WriteJson(record) + '\n'] { file->Append(line); }, [] {});
  }

  std::shared_ptr<ReviewFile> file_;
  std::function<Object*()> dialogParent_;
  std::uint64_t issued_ = 0;
  std::set<std::uint64_t> used_;
};

}  // namespace

std::shared_ptr<ReviewService> MakeDesktopReviews(std::filesystem::path file,
                                                  std::function<Object*()> dialogParent) {
  return std::make_shared<DesktopReviews>(std::move(file), std::move(dialogParent));
}

}  // namespace zv
