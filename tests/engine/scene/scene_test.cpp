/*
 * Follows components through their life by having a Witness write each callback into a diary,
 * which the tests compare as one string. Because the order of words is the order of calls, this
 * covers callbacks, routines, event wiring and scene changes alike. Taking the diary also empties
 * it, so a test takes it once before the part it wants to look at.
 */
#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

struct Diary {
  std::string text;
};

std::string TakeDiary() {
  return std::exchange(state<Diary>().text, "");
}

/// Writes down what it hears.
class Witness : public Component {
 public:
  std::string word;
  Ref<Witness> other;
  Event<float> onNumber;
  std::function<void()> everyFrame;

  // Puts the current word in front, so a note shows the state at the time of the call as well as
  // the call itself.
  void Note(std::string_view what) { state<Diary>().text += word + std::string(what) + ' '; }
  void NoteNumber(int number) { Note(std::to_string(number)); }
  // Gives scene data an operation that loads a scene by name.
  static void Open(const std::string& scene) { Scenes::Load(scene); }

  // Each round waits for a whole Tick, so the count takes one second of game time a round.
  Routine Count(int times) {
    for (int i = 0; i < times; ++i) co_await Tick();
  }
  Routine Tick() {
    co_await Wait(1);
    Note("tick");
  }
  Routine AwaitFlag(std::shared_ptr<bool> flag) {
    // The reference is to the routine's own parameter, which lives as long as the routine does.
    co_await WaitUntil([&] { return *flag; });
    Note("flag");
  }

 private:
  void OnCreate() override { Note("created"); }
  void OnEnable() override { Note("enabled"); }
  void OnStart() override { Note("started"); }
  void OnFrame() override {
    if (everyFrame) everyFrame();
  }
  void OnDisable() override { Note("disabled"); }
  void OnDestroy() override { Note("destroyed"); }
};

// Scene data reaches the fields and operations by these names, so renaming one breaks the wiring
// in the JSON below.
ZV_DESCRIBE(Witness, Component) {
  ZV_FIELDS(word, other, onNumber);
  ZV_OPERATIONS(Note, NoteNumber, Open);
}

TEST(Scene, ComponentHearsItsLifeInOrderAndMayDestroyItselfOrThrow) {
  TestGame game;
  const Ref<Witness> witness = Object::Create("A")->Add<Witness>();
  witness->everyFrame = [&] {
    // Destruction waits until the callback is over, which is why "frame" still comes before
    // "disabled".
    witness->object->Destroy();
    witness->Note("frame");
    // other was not set, so using it raises the expected error and nothing is noted.
    witness->other->Note("never");
  };
  game.ExpectError("a null Witness* was used");
  game.Step(2);
  EXPECT_EQ(TakeDiary(), "created enabled started frame disabled destroyed ");
  EXPECT_FALSE(witness);
}

TEST(Scene, RoutinesFollowGameTimeAndEndWithTheirOwner) {
  TestGame game;
  Witness* witness = Object::Create("A")->Add<Witness>();
  game.Step();
  TakeDiary();
  const auto flag = std::make_shared<bool>();
  const RoutineHandle counting = witness->StartRoutine(witness->Count(5));
  witness->StartRoutine(witness->AwaitFlag(flag));
  game.Run(2.1);
  // Stopped time halts Wait but not WaitUntil, which still checks its condition in each frame.
  app().time.scale = 0;
  *flag = true;
  game.Run(5);
  EXPECT_EQ(TakeDiary(), "tick tick flag ");

  app().time.scale = 1;
  witness->object->Destroy();
  game.Run(5);
  EXPECT_EQ(TakeDiary(), "disabled destroyed ");
  EXPECT_FALSE(counting.Running());
  // Only the test's own pointer is left, so the finished routine has released its copy.
  EXPECT_EQ(flag.use_count(), 1);
}

TEST(Scene, CopiesPointAtTheirOwnPartsAndKeepTheirWiring) {
  TestGame game;
  // Three kinds of listener: an operation that takes the event's value, a field to set, and an
  // operation with a fixed argument. A template isn't alive, so it notes nothing.
  const Object* original = BuildTemplate(ParseJson(R"({"name": "A",
      "Witness": {"other": "B", "onNumber": ["B.NoteNumber", {"B.word": "b"}, {"B.Witness.Note": "!"}]},
      "children": [{"name": "B", "position": [0, 0, 2], "Witness": {}}]})"));
  EXPECT_EQ(TakeDiary(), "");

  const Object* copy = Instantiate(original, Vec3(1, 0, 0), FromEuler({0, 90, 0}));
  TakeDiary();
  copy->Get<Witness>()->onNumber.Invoke(7.5f);
  // Listeners run in order: 7.5 arrives as the whole number 7 before the word is set, and "!"
  // follows it.
  EXPECT_EQ(TakeDiary(), "7 b! ");
  EXPECT_EQ(copy->Get<Witness>()->other->object, copy->Child(0));
  EXPECT_EQ(original->Child(0)->Get<Witness>()->word, "");
  // A quarter turn takes the child's (0, 0, 2) to (2, 0, 0), and the copy's own position adds 1.
  EXPECT_LT(glm::distance(copy->Child(0)->Position(), Vec3(3, 0, 0)), 1e-5f);
}

TEST(Scene, LoadsReplaceAllButKeptObjectsAndADamagedSceneChangesNothing) {
  TestGame game;
  Resources::Replace("scenes/First", ParseJson(R"({"objects": [{"name": "Kept"},
      {"name": "Door", "Witness": {"onNumber": [{"self.Open": "SECOND"}, {"self.Note": "after"}]}}]})"));
  Resources::Replace("scenes/Second", ParseJson(R"({"objects": [{"name": "New"}]})"));
  Resources::Replace("scenes/Damaged", ParseJson(R"({"objects": [{"Witness": {"wrod": 1}}]})"));
  Scenes::LoadInBackground("first");
  ASSERT_TRUE(game.RunUntilScene("First"));
  Scenes::Find("Kept")->KeepOnSceneLoad();
  TakeDiary();

  // The load waits for the next step, so the second listener still runs in the old scene. Scene
  // names match in any case.
  FindInstance<Witness>()->onNumber.Invoke(0);
  game.Step();
  EXPECT_EQ(TakeDiary(), "after disabled destroyed ");
  EXPECT_EQ(FindInstance<Witness>(), nullptr);

  game.ExpectError("Witness has no field 'wrod'");
  // The misspelt field is found before the current scene is given up, so Second and the kept
  // object remain.
  Scenes::Load("Damaged");
  game.Step();
  EXPECT_EQ(Scenes::ActiveName(), "Second");
  EXPECT_TRUE(Scenes::Find("Kept") && Scenes::Find("New"));
}

}  // namespace
}  // namespace zv
