/*
 * Steps a game and holds its state. Code reaches its App through a pointer kept for each thread,
 * which Scope sets and restores. Step moves the clock, then runs the systems phase by phase,
 * repeating the physics phases to catch up with game time. Background work runs on other threads,
 * and its follow-up in the replies phase on the thread that steps. States are made on first use
 * and end in reverse; shutdown actions, jobs and systems go before them.
 */
#include "engine/core/app.hpp"

#include <array>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <typeindex>

namespace zv {
namespace {

/// After a longer stall the game slows down rather than leaps.
constexpr float kLongestFrame = 1.0f / 3;
// Indexes are given out per type across the process, and State throws for one past this range.
constexpr std::size_t kMaxStates = 1024;
// Right only while `commit` is the last phase; it gives 15.
constexpr auto kPhaseCount = static_cast<std::size_t>(Phase::commit) + 1;

// The one pointer that everything else hangs from.
thread_local App* currentApp = nullptr;

void WriteToStandardError(std::string_view message) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace

struct App::Internals {
  /// Counts the ends of background work, for a main thread that waits for the next.
  struct WorkEnds {
    std::mutex mutex;
    std::condition_variable ended;
    std::uint64_t count = 0;

    void Note() {
      {
        const std::scoped_lock lock(mutex);
        ++count;
      }
      ended.notify_all();
    }
  };

  struct Job {
    std::future<void> work;
    std::function<void()> done;
    // A share of localWork: HasLocalBackgroundWork sees the job until this is released, after
    // `done` has run.
    std::shared_ptr<void> token;
  };

  // A deque, since freeSlots and each Tracked point at its elements, which must stay put as it
  // grows.
  std::deque<std::uint32_t> slots;
  std::vector<std::uint32_t*> freeSlots;

  std::recursive_mutex logMutex;
  LogSink logHook;
  bool inLogHook = false;

  std::map<std::type_index, std::shared_ptr<void>> services;
  // Fixed in size, so that a worker can read one state while the main thread makes another.
  std::array<std::atomic<void*>, kMaxStates> states{};
  std::vector<std::pair<std::size_t, std::shared_ptr<void>>> statesInOrder;

  // A deque keeps a running system in place while it adds another.
  std::array<std::deque<std::function<void()>>, kPhaseCount> systems;
  std::multimap<int, std::function<void()>> shutdownActions;
  std::list<Job> jobs;
  std::shared_ptr<void> backgroundWork = std::make_shared<int>();
  std::shared_ptr<void> localWork = std::make_shared<int>();
  // Shared with the threads that end the work, which may do so after the App.
  std::shared_ptr<WorkEnds> workEnds = std::make_shared<WorkEnds>();
  std::uint64_t workEndsSeen = 0;  ///< As counted when the last `replies` phase began.
  double physicsDebt = 0;

  void NoteWorkEndsSeen() {
    const std::scoped_lock lock(workEnds->mutex);
    workEndsSeen = workEnds->count;
  }

  void FinishJobs() {
    std::list<Job> finished;
    for (auto job = jobs.begin(); job != jobs.end();) {
      const auto current = job++;
      if (current->work.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finished.splice(finished.end(), jobs, current);
      }
    }
    // Taken out of `jobs` first, so that a follow-up may start work of its own or poll again.
    for (const Job& job : finished) {
      if (job.done) Guarded("After background work", job.done);
    }
  }
};

App::App(AppConfig config)
    : screenSize(config.screenSize),
      config_(std::move(config)),
      random_(config_.seed),
      internals_(std::make_unique<Internals>()) {
  MakeCurrent();
  On(Phase::replies, [this] {
    // Noted before the jobs are looked at, so that work ending in between still cuts the next wait
    // short.
    internals_->NoteWorkEndsSeen();
    internals_->FinishJobs();
  });
}

App::~App() {
  App* const previous = std::exchange(currentApp, this);
  while (!internals_->shutdownActions.empty()) {
    // Taken out before it runs, so that an action may add others, even to its own stage.
    const auto action = internals_->shutdownActions.extract(internals_->shutdownActions.begin());
    Guarded("Shutdown", action.mapped());
  }
  // The futures come from std::async, so this waits for running work to end while the states still
  // exist. Follow-ups that have not run are dropped.
  internals_->jobs.clear();
  Log::SetHook({});
  for (auto& systems : internals_->systems) systems.clear();
  auto& states = internals_->statesInOrder;
  // Ending a state or service may make a state anew, so this goes round until none are left.
  while (!states.empty() || !internals_->services.empty()) {
    while (!states.empty()) {
      auto [index, instance] = std::move(states.back());
      states.pop_back();
      instance.reset();
      // Cleared only now, so that a destructor asking for its own state finds it instead of making
      // a second.
      internals_->states[index] = nullptr;
    }
    std::exchange(internals_->services, {});
  }
  currentApp = previous == this ? nullptr : previous;
}

App* App::Current() {
  return currentApp;
}

void App::MakeCurrent() {
  currentApp = this;
}

App::Scope::Scope(App& app) : previous_(std::exchange(currentApp, &app)) {}

App::Scope::~Scope() {
  currentApp = previous_;
}

App& app() {
  if (!currentApp) throw std::logic_error("No App is current on this thread");
  return *currentApp;
}

void App::Step(float seconds) {
  const Scope scope(*this);
  ++time.frame;
  nextFrameHurried_ = false;
  time.unscaledDelta = seconds;
  time.unscaledNow += seconds;
  // A stall of 1 s adds a third of a second to game time at scale 1, but a full second to
  // unscaledNow.
  time.delta = std::min(seconds, kLongestFrame) * time.scale;
  time.now += time.delta;

  for (std::size_t index = 0; index < kPhaseCount; ++index) {
    const auto phase = static_cast<Phase>(index);
    if (phase == Phase::physicsStep) {
      RunPhysicsSteps();
    } else if (phase != Phase::physicsSimulation) {
      Run(phase);
    }
  }
}

void App::RunPhysicsSteps() {
  // Systems in a step see the step as `delta`, while time.now already stands at the frame's end.
  const float frameDelta = std::exchange(time.delta, kPhysicsStep);
  double& debt = internals_->physicsDebt;
  // The remainder carries over: from no debt, a frame of 0.05 s runs two steps and leaves 0.01 s.
  for (debt += frameDelta; debt >= kPhysicsStep; debt -= kPhysicsStep) {
    Run(Phase::physicsStep);
    Run(Phase::physicsSimulation);
  }
  time.delta = frameDelta;
}

void App::Run(Phase phase) {
  auto& systems = internals_->systems[static_cast<std::size_t>(phase)];
  // By index: a system may add another.
  for (std::size_t i = 0; i < systems.size(); ++i) Guarded("Frame", systems[i]);
}

void App::On(Phase phase, std::function<void()> system) {
  internals_->systems[static_cast<std::size_t>(phase)].push_back(std::move(system));
}

void App::OnShutdown(int stage, std::function<void()> action) {
  internals_->shutdownActions.emplace(stage, std::move(action));
}

void App::RunInBackground(std::function<void()> work, std::function<void()> done) {
  auto running = std::async(std::launch::async, [this, ends = internals_->workEnds, work = std::move(work)] {
    const Scope scope(*this);
    Guarded("Background work", work);
    ends->Note();
  });
  // `jobs` has no lock, so work is to be started from the thread that steps the App.
  internals_->jobs.push_back({std::move(running), std::move(done), internals_->localWork});
}

std::shared_ptr<void> App::BeginBackgroundWork() {
  // A token of its own, whose end wakes a frame that waits for background work.
  struct End {
    mutable std::shared_ptr<void> work;
    std::shared_ptr<Internals::WorkEnds> ends;
    void operator()(void*) const {
      // Released before the note, so that a woken waiter finds this work gone.
      work.reset();
      ends->Note();
    }
  };
  const std::shared_ptr<void>& work = internals_->backgroundWork;
  // The token has a count of its own, whose end runs End; the copy of `work` inside End is what
  // HasBackgroundWork counts.
  return {work.get(), End{work, internals_->workEnds}};
}

bool App::HasBackgroundWork() const {
  return internals_->backgroundWork.use_count() > 1 || HasLocalBackgroundWork();
}

bool App::HasLocalBackgroundWork() const {
  return internals_->localWork.use_count() > 1;
}

void App::AwaitBackgroundWork(double seconds) const {
  Internals::WorkEnds& ends = *internals_->workEnds;
  std::unique_lock lock(ends.mutex);
  ends.ended.wait_for(lock, std::chrono::duration<double>(std::max(seconds, 0.0)),
                      [&] { return ends.count != internals_->workEndsSeen || !HasBackgroundWork(); });
}

void App::PollReplies() {
  const Scope scope(*this);
  Run(Phase::replies);
}

std::size_t App::NextStateIndex() {
  // Numbers types, not anything that a game changes.
  static std::atomic<std::size_t> count = 0;
  return count++;
}

void* App::State(std::size_t index, StateFactory make) {
  std::atomic<void*>& slot = internals_->states.at(index);
  if (void* existing = slot.load(std::memory_order_acquire)) return existing;
  // T's constructor may ask for other states; those enter statesInOrder first and so outlive this
  // one.
  std::shared_ptr<void> made = make();
  slot = made.get();
  internals_->statesInOrder.emplace_back(index, std::move(made));
  return slot;
}

void App::SetService(const std::type_info& type, std::shared_ptr<void> implementation) {
  internals_->services[type] = std::move(implementation);
}

void* App::Service(const std::type_info& type, bool required) const {
  const auto found = internals_->services.find(type);
  void* implementation = found != internals_->services.end() ? found->second.get() : nullptr;
  if (!implementation && required) throw std::logic_error("The App has no " + ReadableName(type));
  return implementation;
}

Tracked::Tracked() : app_(&app()) {
  auto& internals = *app_->internals_;
  if (internals.freeSlots.empty()) internals.freeSlots.push_back(&internals.slots.emplace_back());
  life_.slot_ = internals.freeSlots.back();
  life_.generation_ = *life_.slot_;
  internals.freeSlots.pop_back();
}

Tracked::~Tracked() {
  EndLife();
}

void Tracked::EndLife() {
  if (!life_.Alive()) return;
  // The generation moves on, so that a holder of the old number can be told apart even once the
  // slot is reused.
  ++*life_.slot_;
  app_->internals_->freeSlots.push_back(life_.slot_);
}

void ThrowNullRef(const std::type_info& pointerType) {
  std::string callers;
  for (const StackFrame& frame : StackFrames(1)) callers += "\n    " + frame.type + "::" + frame.function;
  throw NullRefError("a null " + ReadableName(pointerType) + " was used" + callers);
}

void Log::Write(LogLevel level, std::string_view message) {
  if (!currentApp) return WriteToStandardError(message);
  auto& internals = *currentApp->internals_;
  const std::lock_guard lock(internals.logMutex);
  const LogSink& sink = currentApp->config_.logSink;
  sink ? sink(level, message) : WriteToStandardError(message);
  // A message logged from within the hook reaches the sink but not the hook again, which could go
  // on without end.
  if (!internals.logHook || std::exchange(internals.inLogHook, true)) return;
  // Called through a copy, since the hook may replace itself by SetHook while it runs.
  Guarded("Log hook", [&] { LogSink(internals.logHook)(level, message); });
  internals.inLogHook = false;
}

void Log::SetHook(LogSink hook) {
  auto& internals = *app().internals_;
  const std::lock_guard lock(internals.logMutex);
  internals.logHook = std::move(hook);
}

}  // namespace zv
