/*
 * Keeps views of the season in step with the model through a dirty flag. The model's signal or
 * enabling a view raises the flag, and the next frame with a loaded record refreshes the view and
 * lowers it. The season view adds the level's span and a countdown, which runs every frame
 * regardless of the flag.
 */
#include "progression/season_pass/season_views.hpp"

#include "backend/clock/server_clock.hpp"
#include "engine/core/describe.hpp"
#include "progression/season_pass/season_progress.hpp"

namespace zv {

void SPM_ProgressChangeListener::SetIsDirty(bool dirty) {
  isDirty_ = dirty;
  isWaitingForChange.Invoke(dirty);
}

void SPM_ProgressChangeListener::OnCreate() {
  SPM_Main::ViewsDirty().Connect(this, [this] {
    // A view that isn't live can skip the signal, because enabling it marks it dirty anyway.
    if (IsLive()) SetIsDirty(true);
  });
}

void SPM_ProgressChangeListener::OnEnable() {
  SPM_Main::Reload();
  SetIsDirty(true);
}

void SPM_ProgressChangeListener::OnFrame() {
  if (isDirty_ && SPM_Main::ProgressData()) OnProgressRefresh();
}

float LevelSpan::Fraction(float points) const {
  // Also prevents a division by zero when two neighboring levels ask for the same points.
  if (to <= from) return 1;
  return std::clamp((points - static_cast<float>(from)) / static_cast<float>(to - from), 0.0f, 1.0f);
}

LevelSpan CurrentLevelSpan() {
  const auto& levels = SPM_Storage::Levels();
  if (levels.empty()) return {};
  // With levels at 100, 250 and 500, no level reached gives 0 to 100 and two reached give 250 to
  // 500. With all three reached the index is held at 2, so the span is 250 to 500 again.
  const int next = std::min(SPM_Main::CurrentLevel(), static_cast<int>(levels.size()) - 1);
  return {next > 0 ? levels[next - 1].requiredProgress : 0, levels[next].requiredProgress};
}

Duration SPM_ProgressUI::TimeLeft() {
  return SPM_Storage::SeasonFinishDate() - ServerTimePinger::GetDateTime();
}

void SPM_ProgressUI::SetAvailable(bool available) {
  // This runs every frame, so the event is sent only when the value changes.
  if (available == available_) return;
  available_ = available;
  ifSeasonAvailable.Invoke(available);
}

void SPM_ProgressUI::OnFrame() {
  SPM_ProgressChangeListener::OnFrame();
  const Duration left = TimeLeft();
  SetAvailable(left > Duration());
  if (available_) timeToEndLeft.Invoke({ServerTimePinger::GenerateDisplayTime(left)});
}

void SPM_ProgressUI::OnProgressRefresh() {
  const LevelSpan span = CurrentLevelSpan();
  const float points = SPM_Main::CurrentProgress();
  levelInfo.Invoke({SPM_Main::CurrentLevel()});
  progress.Invoke(span.Fraction(points));
  // For 300 points in the span 250 to 500 this shows 50 of 250. The minimum keeps the first number
  // from exceeding the second.
  progressInfo.Invoke(
      {std::min(points, static_cast<float>(span.to)) - static_cast<float>(span.from), span.to - span.from});
  // Sent without comparing, since SetAvailable stays silent while the season is over and the flag
  // still has its initial false.
  ifSeasonAvailable.Invoke(TimeLeft() > Duration());
  // The base lowers the dirty flag; without this call the view would refresh in every frame.
  SPM_ProgressChangeListener::OnProgressRefresh();
}

ZV_DESCRIBE(SPM_ProgressChangeListener, Component) {
  ZV_FIELDS(isWaitingForChange);
  type.Property("IsDirty", &SPM_ProgressChangeListener::IsDirty, &SPM_ProgressChangeListener::SetIsDirty);
}

ZV_DESCRIBE(SPM_ProgressUI, SPM_ProgressChangeListener) {
  ZV_FIELDS(progress, levelInfo, progressInfo, timeToEndLeft, ifSeasonAvailable);
  type.Property("Available", &SPM_ProgressUI::Available, &SPM_ProgressUI::SetAvailable);
}

}  // namespace zv
