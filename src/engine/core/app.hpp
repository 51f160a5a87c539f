#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <typeinfo>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/ref.hpp"

namespace zv {

inline constexpr float kPhysicsStep = 0.02f;

/// The parts of a frame, in order. The two physics phases run once for each 0.02 s of game time.
enum class Phase {
  sceneLoads,
  input,
  replies,  ///< Finished background work, web replies, room packets.
  uiEvents,
  physicsStep,
  physicsSimulation,
  frame,
  routines,
  animation,
  lateFrame,
  layout,
  draw,
  endOfFrame,
  destruction,
  commit,
};

/// What an App is handed.
struct AppConfig {
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  std::uint64_t seed = 0;
  int processorCount = 1;
  glm::ivec2 screenSize{1280, 720};
  std::string version = "1.0.0";
  LogSink logSink;  ///< Standard error when empty. Calls never overlap.
};

/// Game time. Inside a physics step `delta` is the step.
struct FrameTime {
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;  ///< Takes effect from the next frame.
  double now = 0;
  double unscaledNow = 0;
  std::int64_t frame = 0;
};

/// One running game: it owns all state, and steps it a frame at a time.
/// A new App is the current one of its thread until it ends or another is made current.
class App {
 public:
  explicit App(AppConfig config);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  static App* Current();
  void MakeCurrent();

  /// Makes an App current for a while, such as on a worker thread.
  class Scope {
   public:
    explicit Scope(App& app);
    Scope(const Scope&) = delete;
    ~Scope();

   private:
    App* previous_;
  };

  /// Runs one frame that took `seconds` of real time.
  void Step(float seconds);
  /// Runs `system` in that phase of every frame from now on. State structs call this as they are made.
  void On(Phase phase, std::function<void()> system);
  /// Runs when the App ends, while all state still exists: `stage` 0 first, then 1, and so on.
  /// The scene hears the quit notice in stage 0 and is destroyed in stage 1.
  void OnShutdown(int stage, std::function<void()> action);

  /// Runs `work` on another thread, then `done` on the main thread in a later `replies` phase.
  void RunInBackground(std::function<void()> work, std::function<void()> done);
  /// While the token lives, something outside the frame is at work and will answer soon. Tests give
  /// it a moment of real time before they step game time on. Any thread may drop the token.
  [[nodiscard]] std::shared_ptr<void> BeginBackgroundWork();
  bool HasBackgroundWork() const;
  /// True while work of this machine's own (disk, decoding) runs, which ends however slow a peer is.
  bool HasLocalBackgroundWork() const;
  /// Waits until background work has ended since the last `replies` phase, or none is under way, for at most
  /// `seconds` of real time.
  void AwaitBackgroundWork(double seconds) const;
  /// Runs the `replies` phase alone.
  void PollReplies();

  const AppConfig& Config() const { return config_; }
  const Clock& DeviceClock() const { return *config_.clock; }
  Random& Rng() { return random_; }

  /// Lets the next frame begin as soon as this one has ended, or while background work is under way as soon
  /// as some of it ends, rather than when the frame rate allows. Work that moves on from frame to frame, such
  /// as the launch's steps, asks for it in each frame.
  void HurryNextFrame() { nextFrameHurried_ = true; }
  /// Whether the frame that ran last asked for that.
  bool NextFrameHurried() const { return nextFrameHurried_; }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  /// Hands the App an outside service, or an interface that a lower layer declares.
  template <class Interface>
  void Provide(std::shared_ptr<Interface> implementation) {
    SetService(typeid(Interface), std::move(implementation));
  }

  FrameTime time;
  glm::ivec2 screenSize;     ///< In pixels.
  int targetFrameRate = 60;  ///< No cap at 0 or below.
  bool runInBackground = true;

  // What state<T>() and service<T>() stand on.
  using StateFactory = std::shared_ptr<void> (*)();
  static std::size_t NextStateIndex();
  void* State(std::size_t index, StateFactory make);
  void* Service(const std::type_info& type, bool required) const;

 private:
  friend class Tracked;
  friend class Log;
  struct Internals;

  void SetService(const std::type_info& type, std::shared_ptr<void> implementation);
  void Run(Phase phase);
  void RunPhysicsSteps();

  AppConfig config_;
  Random random_;
  bool quitRequested_ = false;
  bool nextFrameHurried_ = false;
  std::unique_ptr<Internals> internals_;
};

/// The current App.
App& app();

/// The current App's one T, made on first use. States end in reverse order of their making.
/// Make a state on the main thread before a worker reads it.
template <class T>
T& state() {
  static const std::size_t index = App::NextStateIndex();
  return *static_cast<T*>(app().State(index, [] { return std::shared_ptr<void>(new T()); }));
}

/// The service that the App was handed; throws when it has none.
template <class Interface>
Interface& service() {
  return *static_cast<Interface*>(app().Service(typeid(Interface), true));
}

/// The service that the App was handed, or null.
template <class Interface>
Interface* FindService() {
  return static_cast<Interface*>(app().Service(typeid(Interface), false));
}

/// Game time of the current frame, in seconds.
inline float DeltaTime() {
  return app().time.delta;
}

}  // namespace zv
