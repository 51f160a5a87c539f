#include <fmt/format.h>

#include <cstdlib>
#include <numeric>

#include "engine/core/files.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "support/flaky_server.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

constexpr std::int64_t kShortRun = 5000;
/// A long run says how far it got now and then.
constexpr std::int64_t kFramesBetweenTallies = 100'000;
/// A screen that neither Escape nor any of its buttons changes for this long holds the player.
constexpr double kTrapSeconds = 30;
constexpr float kShortestLine = 10;
constexpr float kLongestLine = 60;

/// What a player types into a field, when they are in a mood to break it.
const std::vector<std::string> kTexts = {
    "hello",
    "Ünïcødé ßøæ 日本語 🙂",
    "<b>bold</b><color=#ff0000>red",
    "{} {0} %s %n %%",
    "'; DROP TABLE settings; --",
    "error code: no record of this player",
    "../../../../etc/passwd",
    "0123456789",
    "-1",
    "99999999999999999999",
    std::string(300, 'x'),
    "   ",
};

/// An advertisement wanted in the first seconds, before the service is up, or before one has loaded.
const std::vector<std::string> kNoAdvertisementErrors = {
    "<AdsConnector.Api.Initializator> [CreatConnector] Not Initialized",
    "<AdsConnector.Api.RewardedAds> [OnFailedToLoad] Show Ad Failed: no advertisement is loaded",
};

const std::vector<Key> kGameKeys = {Key::w, Key::a, Key::s, Key::d, Key::space, Key::r, Key::e, Key::shift};

/// What the monkey did, for the figures of a long run.
struct Tally {
  std::int64_t frames = 0;
  int taps = 0;
  int pokes = 0;
  int drags = 0;
  int texts = 0;
  int escapes = 0;
  int steers = 0;
  int lineChanges = 0;
  int launches = 0;
  int maps = 0;
};

std::ostream& operator<<(std::ostream& out, const Tally& tally) {
  return out << fmt::format(
             "{} frames: {} taps on controls, {} anywhere, {} drags, {} texts, {} Escapes, {} steers; "
             "the line changed {} times; {} launches, {} maps entered",
             tally.frames, tally.taps, tally.pokes, tally.drags, tally.texts, tally.escapes, tally.steers,
             tally.lineChanges, tally.launches, tally.maps);
}

/// Plays the shipped game with random taps, drags, words and keys, while the server comes and goes, and
/// fails the test on a screen that the player can't leave.
class Monkey {
 public:
  Monkey(TestGame& game, FlakyServer& server, std::uint64_t seed)
      : game_(game), server_(server), random_(seed) {}

  /// Plays from the launch until that many frames have passed, or a trap is found.
  Tally Play(std::int64_t frames) {
    Launch();
    for (std::int64_t told = 0; Frames() < frames && !trapped_;) {
      if (game_.Enter().QuitRequested()) Relaunch();
      ChangeLineWhenDue();
      Act();
      Watch();
      if (Frames() - told >= kFramesBetweenTallies) {
        told = tally_.frames = Frames();
        std::cout << tally_ << std::endl;
      }
    }
    tally_.frames = Frames();
    return tally_;
  }

 private:
  /// An index below `count`.
  std::size_t Draw(std::size_t count) {
    return static_cast<std::size_t>(random_.Range(0, static_cast<int>(count)));
  }
  /// An index by weight.
  std::size_t Draw(const std::vector<float>& weights) {
    float left = random_.Fraction() * std::accumulate(weights.begin(), weights.end(), 0.0f);
    for (std::size_t index = 0; index + 1 < weights.size(); ++index) {
      if ((left -= weights[index]) < 0) return index;
    }
    return weights.size() - 1;
  }

  double Now() const { return game_.DeviceClock().Seconds(); }
  std::int64_t Frames() { return earlierFrames_ + game_.Enter().time.frame; }

  void Launch() {
    game_.Launch({server_.Url()});
    ++tally_.launches;
    changedAt_ = Now();
  }

  void Relaunch() {
    earlierFrames_ += app().time.frame;
    game_.Restart();
    Launch();
  }

  void ChangeLineWhenDue() {
    if (Now() < lineDueAt_) return;
    lineDueAt_ = Now() + random_.Range(kShortestLine, kLongestLine);
    const double draw = random_.Fraction();
    const ServerLine line = draw < 0.5    ? ServerLine::up
                            : draw < 0.75 ? ServerLine::refusing
                                          : ServerLine::silent;
    if (line != server_.Line()) ++tally_.lineChanges;
    server_.SetLine(line);
  }

  void Act() {
    const std::size_t move = Draw({40, 6, 8, 6, 6, 12, 6});
    switch (move) {
      case 0: return TapControl();
      case 1: return TapAnywhere();
      case 2: return DragSomething();
      case 3: return TypeSomething();
      case 4: return PressEscape();
      case 5: return Steer();
      default: return game_.Step(random_.Range(1, 60));
    }
  }

  /// Controls that were seldom tapped are tried first, so that the whole game gets its turn.
  void TapControl() {
    const auto controls = TappableObjects(game_);
    if (controls.empty()) return game_.Step();
    std::vector<float> weights;
    for (const Object* control : controls)
      weights.push_back(1.0f / static_cast<float>(1 + tapped_[control->Path()]));
    Object* control = controls[Draw(weights)];
    ++tapped_[control->Path()];
    ++tally_.taps;
    TapAt(game_, Rect::Of(control)->ScreenArea().Center());
  }

  Vec2 AnyPoint() { return {random_.Range(0.0f, ScreenSize().x), random_.Range(0.0f, ScreenSize().y)}; }
  Vec2 ScreenSize() const { return Vec2(app().screenSize); }

  void TapAnywhere() {
    ++tally_.pokes;
    TapAt(game_, AnyPoint());
  }

  /// From a scroll list where there is one, else from anywhere, in any direction.
  void DragSomething() {
    ++tally_.drags;
    const auto lists = Scenes::FindAll<ScrollView>();
    const bool fromList = !lists.empty() && random_.Fraction() < 0.7f;
    const Vec2 from =
        fromList ? Rect::Of(lists[Draw(lists.size())]->object)->ScreenArea().Center() : AnyPoint();
    DragAt(game_, from, from + (AnyPoint() - ScreenSize() / 2.0f), random_.Range(2, 30));
  }

  /// Into the field that has the keyboard, else into one that is in reach.
  void TypeSomething() {
    if (!InputField::Focused()) {
      std::vector<Object*> fields;
      for (Object* control : TappableObjects(game_)) {
        if (control->Get<InputField>()) fields.push_back(control);
      }
      if (fields.empty()) return game_.Step();
      TapAt(game_, Rect::Of(fields[Draw(fields.size())])->ScreenArea().Center());
    }
    ++tally_.texts;
    InputQueue::Text(kTexts[Draw(kTexts.size())]);
    game_.Step();
    const Key after = std::array{Key::enter, Key::backspace, Key::none}[Draw(3)];
    if (after == Key::none) return;
    InputQueue::KeyDown(after);
    InputQueue::KeyUp(after);
    game_.Step(2);
  }

  void PressEscape() {
    ++tally_.escapes;
    Press(game_, Key::escape);
  }

  void Steer() {
    ++tally_.steers;
    std::vector<Key> keys;
    for (const Key key : kGameKeys) {
      if (random_.Fraction() < 0.3f) keys.push_back(key);
    }
    Hold(game_, keys, random_.Range(0.05f, 2.0f));
  }

  /// The scene and the controls in reach: what changes when the player gets somewhere.
  std::string Screen() {
    std::string screen = Scenes::ActiveName();
    for (const Object* control : TappableObjects(game_)) screen += "|" + control->Path();
    return screen;
  }

  void Watch() {
    if (Scenes::IsLoaded("Main") && !inMap_) ++tally_.maps;
    inMap_ = Scenes::IsLoaded("Main");
    if (std::string screen = Screen(); screen != screen_) {
      screen_ = std::move(screen);
      changedAt_ = Now();
    }
    if (Now() - changedAt_ > kTrapSeconds) SeekAWayOut();
  }

  /// Escape, then every control in reach, one at a time, until the screen changes.
  void SeekAWayOut() {
    Press(game_, Key::escape);
    const auto controls = TappableObjects(game_);
    const std::vector<Ref<Object>> ways(controls.begin(), controls.end());
    for (const Ref<Object>& way : ways) {
      if (Screen() != screen_) break;
      if (way) TapAt(game_, Rect::Of(way)->ScreenArea().Center());
    }
    if (Screen() != screen_) {
      changedAt_ = Now();
      return;
    }
    trapped_ = true;
    Screenshot(game_, "monkey_trap.png");
    ADD_FAILURE() << "The player can't leave this screen after " << Frames() << " frames: " << screen_
                  << "\nShown: " << Join(ShownTexts(game_), " | ");
  }

  TestGame& game_;
  FlakyServer& server_;
  Random random_;
  Tally tally_;
  std::int64_t earlierFrames_ = 0;
  double lineDueAt_ = 0;
  std::string screen_;
  double changedAt_ = 0;
  bool inMap_ = false;
  bool trapped_ = false;
  std::map<std::string, int> tapped_;
};

std::int64_t FramesToPlay() {
  const char* frames = std::getenv("ZUVREL_MONKEY_FRAMES");
  return frames ? std::atoll(frames) : kShortRun;
}

std::uint64_t Seed() {
  const char* seed = std::getenv("ZUVREL_MONKEY_SEED");
  return seed ? std::strtoull(seed, nullptr, 10) : 1;
}

TEST(Monkey, PlaysTheWholeGameWhileTheServerComesAndGoes) {
  TestGame game({.patience = std::chrono::milliseconds(200)});
  FlakyServer server(game);
  AllowLostConnection(game);
  for (const std::string& error : kNoAdvertisementErrors) game.AllowError(error);
  Monkey monkey(game, server, Seed());
  const Tally tally = monkey.Play(FramesToPlay());
  std::cout << tally << "\n";
}

}  // namespace
}  // namespace zv
