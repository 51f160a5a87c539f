/*
 * Checks how events configured in YAML reach their actions: through filters and conditions,
 * through the hub's keyed listeners, through state flags and through data bindings. Most tests
 * wire actions to a note taker, send values or step the game, and compare the notes in the order
 * they were written. Taking the notes also empties them, so each comparison covers what happened
 * since the last one.
 */
#include <gmock/gmock.h>

#include "engine/ui/text.hpp"
#include "foundation/events/data_binding.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/events/state_flags.hpp"
#include "foundation/events/string_condition.hpp"
#include "support/note_taker.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

TEST(EventBlocks, BoolContainersFilterAndThenInvert) {
  // The filter looks at the incoming value and the inversion comes after it: with inversed and
  // onlyTrue, true passes and is noted as False, while false is dropped. When both filters are
  // set, onlyTrue wins. An entry without filters runs for both values.
  const std::pair<std::string, std::string> cases[] = {
      {"[self.Note]", "True False"},
      {"{events: [{action: [self.Note], inversed: true}]}", "False True"},
      {"[{action: [self.Note], inversed: true, onlyTrue: true}]", "False"},
      {"[{action: [self.Note], onlyFalse: true}]", "False"},
      {"[{action: [self.Note], onlyTrue: true, onlyFalse: true}]", "True"},
      {"[[{self.Note: first}], {action: [self.Note], onlyTrue: true}]", "first True first"},
  };
  TestGame game;
  for (const auto& [wiring, expected] : cases) {
    NoteTaker* notes = SpawnWithNotes("SceneEventsUpgraded: {boolEvent: " + wiring + "}");
    for (const bool value : {true, false}) notes->object->Send("InvokeBoolean", {value});
    EXPECT_EQ(notes->Take(), expected) << wiring;
  }
}

TEST(EventBlocks, FiltersBoundAndConditionsCompare) {
  // "less" is an upper bound and "more" a lower one, so (12, 7) becomes (10, 10).
  const FilterVector2 bounds{{true, FilterInfo::less, 10}, {true, FilterInfo::more, 10}};
  EXPECT_EQ(bounds.FilterData({12, 7}), Vec2(10, 10));
  EXPECT_EQ(bounds.FilterData({7, 12}), Vec2(7, 12));
  // A component stays as it is when its filter is off, and also when the filter's kind is equals.
  EXPECT_EQ((FilterVector2{{false, FilterInfo::less, 1}, {true, FilterInfo::equals, 1}}.FilterData({5, 5})),
            Vec2(5, 5));

  for (const auto& [kind, onlyMatch] :
       {std::pair{FilterInfo::less, 2}, {FilterInfo::equals, 3}, {FilterInfo::more, 4}}) {
    // The checked value stands on the left: with less and 3, only 2 passes.
    for (const int value : {2, 3, 4}) EXPECT_EQ((Condition{kind, 3}.Check(value)), value == onlyMatch);
  }
}

TEST(EventBlocks, StringConditionsReadAPropertyAsTheyStart) {
  TestGame game;
  NoteTaker* notes = SpawnWithNotes(R"(
StringCondition:
  actions:
    - {source: Sender.DataChangeSender, propertyPath: id, actions: &checks [{checkValue: soft, result: {action: [self.Note]}}]}
    - {source: Sender.DataChangeSender, propertyPath: missing, actions: *checks}
    - {source: Sender.DataChangeSender, propertyPath: id, invokeOnStart: false, actions: *checks}
children: [{name: Sender, DataChangeSender: {id: soft}}]
)");
  game.Step();
  EXPECT_EQ(notes->Take(), "True");
  notes->object->Get<StringCondition>()->Invoke("Soft");
  EXPECT_EQ(notes->Take(), "False False False");
}

TEST(EventHub, ListenersRunInOrderAndChangesWaitForTheNextCall) {
  TestGame game;
  // Nobody listens yet, so this call logs the one message counted at the end.
  ges_Main::Call("Key");
  const Tracked first, second;
  std::string heard;
  for (int i = 0; i < 2; ++i) {
    ges_Main::AddListener("Key", &first, [&](const Args& args, const std::string& key) {
      heard += key + ToText(args.at(0));
      // Removing by owner drops both of its listeners, yet the second still runs in this call. The
      // two added here are first heard in the next call, as "++".
      ges_Main::RemoveListener("Key", &first);
      ges_Main::AddListener("Key", &second, [&](const Args&, const std::string&) { heard += "+"; });
    });
  }
  ges_Main::Call("Key", {1});
  ges_Main::Call("Key", {2});
  ges_Main::RemoveListener("Key", &second);
  // With its listeners gone the key is still known, so this call is silent and logs nothing.
  ges_Main::Call("Key", {3});
  EXPECT_EQ(heard, "Key1Key1++");
  EXPECT_EQ(game.TimesLogged("Event with key Key not contains"), 1);
}

TEST(EventHub, AReactorWaitsItsDelayAndEndsWithItsObject) {
  TestGame game;
  NoteTaker* notes = SpawnWithNotes(R"(
ges_Reactor:
  Actions:
    - {name: Bell, Delay: 0.5, ActionsQueue: [[{self.Note: one}], [{self.Note: two}]], Actions: [{self.Note: last}]}
    - {name: Bell, Actions: [{self.Note: duplicate}]}
)");
  game.Step(1, 0.2f);
  EXPECT_EQ(game.TimesLogged("Action with name Bell already contains"), 1);
  ges_Main::Call("Bell");
  // Two steps make 0.4 seconds, short of the 0.5 delay; the third reaches 0.6 and runs the whole
  // queue, then the plain actions, within one step.
  game.Step(2, 0.2f);
  EXPECT_EQ(notes->Take(), "");
  game.Step(1, 0.2f);
  EXPECT_EQ(notes->Take(), "one two last");

  ges_Main::Call("Bell");
  // The second call is still waiting out its delay when the object goes, so it must end with the
  // object, and the later call must not reach it either.
  notes->object->Destroy();
  game.Step();
  ges_Main::Call("Bell");
  game.Run(1);
}

TEST(StateFlags, EachStateReactsAtItsOwnMoment) {
  TestGame game;
  // Set before the controller exists, because an awake action reads its flag as the controller
  // comes up.
  StatesBasedActionManager::SetOutdatedVersion(true);
  NoteTaker* notes = SpawnWithNotes(R"(
StatesBasedActionController:
  newUser: {updateType: onChange, action: [{self.Note: new}, self.Note]}
  connectionProblems: {updateType: forceCall, action: [{self.Note: forced}]}
  outdatedVersion: {updateType: awake, action: [{self.Note: outdated}, self.Note]}
  onDisconnected: {updateType: loop, action: [{self.Note: frame}]}
)");
  game.Step(2);
  EXPECT_EQ(notes->Take(), "outdated True frame frame");

  StatesBasedActionManager::SetIsNewUser(true);
  // Setting the same value again counts as a change, hence two "new True" pairs. The connection
  // flag stays quiet until ForceCall.
  StatesBasedActionManager::SetIsNewUser(true);
  StatesBasedActionManager::SetConnectionProblems(true);
  StatesBasedActionManager::ForceCall();
  EXPECT_EQ(notes->Take(), "new True new True forced");

  notes->object->SetActive(false);
  StatesBasedActionManager::SetIsNewUser(false);
  EXPECT_EQ(notes->Take(), "");
}

TEST(DataBinding, ATextShowsItsValuesAndReportsWhenTheyStop) {
  TestGame game;
  NoteTaker* notes = SpawnWithNotes(R"(
Text: {}
DataChangeSender: {id: soft}
DCRTextField: {id: soft, format: "{0:0} coins", field: self, onDataUpdate: [self.Note]}
)");
  game.Step();
  DataManager::RegisterResiever(notes->object->Get<DataChangeResiever>());
  DataManager::UpdateData("soft", 1.0f);
  DataManager::UpdateData("soft", 12.6f);
  DataManager::UpdateData("other", 99.0f);
  EXPECT_EQ(notes->object->Get<Text>()->text, "13 coins");
  game.Run(1);
  notes->object->Get<DataChangeSender>()->DataChanged(true);
  EXPECT_EQ(notes->object->Get<Text>()->text, "True coins");
  // A run of updates is reported by a single True, the pause by False, and the next update by True
  // again.
  EXPECT_EQ(notes->Take(), "True False True");
}

}  // namespace
}  // namespace zv
