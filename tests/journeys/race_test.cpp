#include <fmt/format.h>
#include <gmock/gmock.h>

#include <ranges>

#include "economy/shop/currencies.hpp"
#include "gameplay/multiplayer/chat/text_chat.hpp"
#include "gameplay/multiplayer/race/race_match.hpp"
#include "gameplay/multiplayer/rooms/room_manager.hpp"
#include "gameplay/player/movement/vrel_controller.hpp"
#include "gameplay/player/run/game_manager.hpp"
#include "gameplay/player/run/globals.hpp"
#include "platform/realtime/realtime.hpp"
#include "progression/maps/map_catalogue.hpp"
#include "progression/maps/maps_manager.hpp"
#include "progression/season_pass/season_progress.hpp"
#include "progression/tutorial/tutorial.hpp"
#include "support/journey.hpp"
#include "support/party.hpp"
#include "support/pilot.hpp"

namespace zv {
namespace {

using Race = RaceGameManager;
using State = Race::RaceState;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::Le;
using Parts = std::vector<std::pair<std::string_view, std::string_view>>;

// Every screen holds at these; the last is where a journey goes on.
constexpr glm::ivec2 kScreens[] = {{2400, 1080}, {1024, 768}, {3840, 2160}, {1280, 720}};

class RaceJourney : public ::testing::Test {
 protected:
  TestGame& Player(const std::string& name, LineQuality line = {}) {
    TestGame& game = party.AddPlayer(name, line);
    game.AllowError("Finish Prize");
    purses[&game] = CurrencyMain::GetCurrency(CostType::soft);
    return game;
  }

  bool Reaches(TestGame& game, State state) {
    return party.Await(game, EnumName(state), [&] { return Race::Info() && Race::Info()->state == state; });
  }

  /// Opens the room "Cup", lets the others in and waits for the start of the round.
  bool RoundStarts(TestGame& master, const std::vector<TestGame*>& joiners) {
    if (!party.CreateRace(master, "Cup")) return false;
    for (TestGame* game : joiners) {
      if (!party.JoinRace(*game, "Cup")) return false;
    }
    return Reaches(*joiners.back(), State::Started);
  }

  /// Opens that room on that map, or joins it, as the map's pop-up does; from the home screen, or from the
  /// list of rooms that a race leads back to.
  bool RaceOn(TestGame& game, const std::string& map, const std::string& room, bool create) {
    const bool listing = FindShown(game, "CreateRoomButton") != nullptr;
    if (!(listing ? party.Await(game, "the lobby", Realtime::InLobby) : party.OpenOnline(game, "RaceButton")))
      return false;
    RaceChoice& choice = RaceChoice::Current();
    choice = {nullptr, room, ""};
    const auto listed = [&] {
      const auto& rooms = MultiplierMainManager::RaceRoomsList();
      const auto found = std::ranges::find(rooms, room, &RaceRoomInfo::displayName);
      choice.targetRoomInfo = found == rooms.end() ? nullptr : *found;
      return choice.targetRoomInfo != nullptr;
    };
    if (!create && !party.Await(game, "the room", listed)) return false;
    MapsManager::LauncGame(MapsList::GetMap(map),
                           create ? MapLaunchType::raceMapSelect : MapLaunchType::raceMapJoin);
    return party.AwaitSpawn(game);
  }

  bool BackToMenu(TestGame& game) {
    Press(game, Key::escape);
    return Tap(game, "Exit to menu") &&
           party.Await(game, "the menu", [] { return Scenes::IsLoaded("Menu"); });
  }

  /// Drops the runner onto the finish, and lets the others hear of it.
  void CutToFinish(TestGame& game, double seconds = 3) {
    game.Enter();
    VRelController& runner = *Ref<VRelController>(GameManager::Controller());
    runner.LaunchController();
    runner.object->SetPosition(Scenes::FindWithTag(VRelController::kFinishTag)->Position() + kUp * 2.0f);
    party.Run(seconds);
  }

  /// The same, over a line that loses all that it carries from just before the touch to a while after it:
  /// the news of the finish comes after poses from the start.
  void CutToFinishLosingTheNews(TestGame& game) {
    game.Enter();
    Object& runner = *GameManager::PlayerLocal();
    runner.Get<VRelController>()->LaunchController();
    const Vec3 finish = Scenes::FindWithTag(VRelController::kFinishTag)->Position();
    runner.SetPosition(finish + kUp * 2.0f);
    LineQuality& line = party.LineOf(game);
    const LineQuality kept = line;
    const auto finished = [&] {
      if (runner.Position().y < finish.y + 1.2f) line.loss = 1;
      const Race::RaceInfo& info = *Race::Info();
      return info.participants.at(info.PlaceOf(MultiplierMainManager::LocalUser().id) - 1).Finished();
    };
    ASSERT_TRUE(party.Await(game, "the finish", finished, 2));
    party.Run(0.5);
    line = kept;
    party.Run(3);
  }

  /// Plays the whole course with keys and touches while the others go on.
  FlightReport RunTheCourse(TestGame& game) {
    game.Enter();
    party.Freeze(game);  // The pilot steps it.
    const FlightReport report = Fly(game, RouteThrough(Scenes::Find("Course")), {}, [&] { party.Step(); });
    party.Freeze(game, false);
    return report;
  }

  int Winnings(TestGame& game) {
    game.Enter();
    return CurrencyMain::GetCurrency(CostType::soft) - purses[&game];
  }

  static bool Watches(TestGame& game) {
    game.Enter();
    return GameManager::SpectatorLocal() && !GameManager::PlayerLocal();
  }

  /// The season's points, once the season has been heard from.
  bool SeasonPoints(TestGame& game, int& points) {
    if (!party.Await(game, "the season", [] { return SPM_Main::ProgressData() != nullptr; })) return false;
    points = SPM_Main::ProgressData()->tp;
    return true;
  }

  /// Whether both are shown, and neither covers any of the other.
  static bool Apart(TestGame& game, std::string_view one, std::string_view other) {
    Object* a = FindShown(game, one);
    Object* b = FindShown(game, other);
    return a && b && Rect::Of(a)->ScreenArea().Within(Rect::Of(b)->ScreenArea()).Empty();
  }

  /// At every screen size, each pair is shown and apart; `shot` names the pictures, with the size.
  static void ExpectApartOnEveryScreen(TestGame& game, std::string_view shot, const Parts& pairs) {
    for (const glm::ivec2 size : kScreens) {
      const std::string screen = fmt::format("{}x{}", size.x, size.y);
      Screenshot(game, fmt::format("{}_{}.png", shot, screen), size);
      for (const auto& [one, other] : pairs)
        EXPECT_TRUE(Apart(game, one, other)) << one << ", " << other << ", " << screen;
    }
  }

  /// Sends the player's own entry as a finish in that time, wherever its runner is.
  static void ClaimFinish(TestGame& game, double seconds) {
    game.Enter();
    Race::RaceInfo claim = *Race::Info();
    auto& own = claim.participants.at(claim.PlaceOf(MultiplierMainManager::LocalUser().id) - 1);
    own.lastTime = static_cast<float>(seconds);
    own.spectator = true;
    MultiplierMainManager::SendRPC(Race::Instance()->object, "UpdateRaceInfo", RpcTarget::others,
                                   {WriteJson(ToValue(claim))});
  }

  /// Sets the runner down on the block before the finish, where it stands without touching it.
  static void ShortOfFinish(TestGame& game) {
    game.Enter();
    GameManager::PlayerLocal()->SetPosition(Scenes::FindWithTag(VRelController::kFinishTag)->Position() +
                                            Vec3(0, 2, -12));
  }

  static bool HasFinished(TestGame& game, const std::string& name) {
    game.Enter();
    const auto& participants = Race::Info()->participants;
    return std::ranges::find(participants, name, &Race::Participant::name)->Finished();
  }

  static std::vector<std::string> Order(TestGame& game) {
    game.Enter();
    std::vector<std::string> names;
    for (const auto& participant : Race::Info()->participants) names.push_back(participant.name);
    return names;
  }

  Party party;
  std::map<TestGame*, int> purses;
};

TEST_F(RaceJourney, ThreePlayersRaceThroughEveryStateAndArePaidByPlace) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("<b>Cy");
  ASSERT_TRUE(party.CreateRace(ann, "Friday cup"));
  EXPECT_TRUE(Shows(ann, "Warm up"));
  Screenshot(ann, "race_alone.png");
  CutToFinish(ann);
  ann.Enter();
  EXPECT_LT(
      glm::distance(GameManager::PlayerLocal()->Position(), GameManager::PlayerSpawnPoint()->Position()), 10)
      << "a finish alone only leads back to the start";

  ASSERT_TRUE(party.JoinRace(bob, "Friday cup"));
  ASSERT_TRUE(party.JoinRace(cy, "Friday cup"));
  EXPECT_TRUE(Shows(cy, "Race starts in"));
  EXPECT_TRUE(Shows(ann, "<b>Cy"));
  Screenshot(cy, "race_waiting.png");

  ASSERT_TRUE(Reaches(bob, State::Preparing));
  InputQueue::KeyDown(Key::w);
  party.Run(1);
  bob.Enter();
  InputQueue::KeyUp(Key::w);
  EXPECT_EQ(GameManager::PlayerLocal()->Position(), GameManager::PlayerSpawnPoint()->Position());
  Screenshot(bob, "race_ready.png");

  ASSERT_TRUE(Reaches(cy, State::Started));
  party.Run(0.3);
  Screenshot(cy, "race_go.png");
  const FlightReport flight = RunTheCourse(cy);
  ASSERT_TRUE(flight.finished) << flight;
  purses[&cy] += Winnings(cy);  // The coins on the way are no prize.
  ASSERT_TRUE(Reaches(ann, State::FirstFinished));
  EXPECT_NEAR(Race::Info()->participants.front().lastTime, flight.seconds + 0.3, 0.3);
  party.Run(1);
  EXPECT_TRUE(Shows(ann, "<b>Cy wins!"));
  EXPECT_TRUE(Watches(cy));
  Screenshot(ann, "race_won.png");
  Screenshot(cy, "race_watching.png");

  CutToFinish(bob);
  EXPECT_EQ(Winnings(cy), 0) << "prizes come with the round's end";
  CutToFinish(ann);
  ASSERT_TRUE(Reaches(cy, State::Waiting));
  EXPECT_TRUE(Shows(cy, "1st place"));
  Screenshot(cy, "race_prize.png");
  EXPECT_TRUE(Apart(cy, "Prize/Card", "StartHint"));
  Screenshot(cy, "race_prize_small.png", {{1024, 768}});
  EXPECT_TRUE(Apart(cy, "Prize/Card", "StartHint"));
  ExpectApartOnEveryScreen(
      cy, "race_prize",
      {{"Prize/Card", "StartHint"}, {"Prize/Card", "Gathering"}, {"StartHint", "Gathering"}});
  for (TestGame* game : {&ann, &bob, &cy}) {
    EXPECT_THAT(Order(*game), ElementsAre("<b>Cy", "Bob", "Ann"));
    EXPECT_FALSE(Watches(*game));
  }

  // The next round never starts, and so pays nothing.
  party.Freeze(bob);
  party.Freeze(cy);
  ASSERT_TRUE(Reaches(ann, State::WaitingMinPlayers));
  EXPECT_THAT((std::vector{Winnings(cy), Winnings(bob), Winnings(ann)}), ElementsAre(100, 50, 25));
}

TEST_F(RaceJourney, ThePrizeCardIsClearOfWhatTheRunShowsAtTheRoundsEnd) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob");
  ASSERT_TRUE(RoundStarts(ann, {&bob}));
  party.Run(1);
  CutToFinish(ann);
  // Bob finishes in slow motion while Ann says something long; then, warming up for the next round, he
  // reaches a checkpoint.
  Press(bob, Key::r);
  ann.Enter();
  ChatingManager::SendMessage(std::string(160, 'W'), MultiplierMainManager::LocalUser());
  CutToFinish(bob, 0.5);
  ASSERT_TRUE(Reaches(bob, State::Waiting));
  GameManager::setRespawn(1, GameManager::PlayerLocal());
  party.Run(0.2);
  EXPECT_TRUE(Shows(bob, "2nd place"));
  EXPECT_TRUE(Shows(bob, "Slow motion "));
  EXPECT_TRUE(Shows(bob, "CHECKPOINT"));
  EXPECT_TRUE(Shows(bob, "WWWW"));
  ExpectApartOnEveryScreen(bob, "race_prize_hud",
                           {{"Prize/Card", "SlowMotion/Badge"},
                            {"Prize/Card", "CheckpointSplash"},
                            {"Prize/Card", "Notices/Row1"},
                            {"Prize/Card", "Clock"},
                            {"Prize/Card", "Buttons"},
                            {"Prize/Card", "Standing"},
                            {"Prize/Card", "SpeedText"},
                            {"Prize/Card", "Stick"},
                            {"Prize/Card", "Jump"},
                            {"Prize/Card", "Board"},
                            {"Prize/Card", "Gathering"}});
}

TEST_F(RaceJourney, ThePrizeCardGivesWayToThePauseAndDeadScreensAsTheRestOfTheRunDoes) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob");
  ASSERT_TRUE(RoundStarts(ann, {&bob}));
  party.Run(1);
  CutToFinish(ann);
  CutToFinish(bob, 0.5);
  ASSERT_TRUE(Reaches(bob, State::Waiting));
  ASSERT_TRUE(Shows(bob, "50 Coins"));

  Press(bob, Key::escape);
  ASSERT_TRUE(Shows(bob, "PAUSED"));
  for (const glm::ivec2 size : kScreens)
    Screenshot(bob, fmt::format("race_prize_paused_{}x{}.png", size.x, size.y), size);
  EXPECT_FALSE(Shows(bob, "50 Coins"));
  Press(bob, Key::escape);
  EXPECT_TRUE(Shows(bob, "50 Coins")) << "the card's time has not run out";

  ASSERT_TRUE(FallOffMap(bob));
  ASSERT_TRUE(Shows(bob, "YOU DIED"));
  for (const glm::ivec2 size : kScreens)
    Screenshot(bob, fmt::format("race_prize_dead_{}x{}.png", size.x, size.y), size);
  EXPECT_FALSE(Shows(bob, "50 Coins"));
}

TEST_F(RaceJourney, ANewcomersLessonLeavesTheRaceScreenClear) {
  TestGame& bob = party.AddNewcomer("Bob");
  bob.AllowError("Finish Prize");
  TestGame& ann = Player("Ann");
  ASSERT_TRUE(party.CreateRace(bob, "Cup"));
  EXPECT_TRUE(Shows(bob, "LESSON 1 OF 3"));
  ExpectApartOnEveryScreen(bob, "race_lesson_alone", {{"Tutorial", "Alone"}});

  ASSERT_TRUE(party.JoinRace(ann, "Cup"));
  ASSERT_TRUE(Reaches(bob, State::Waiting));
  party.Run(1);
  ExpectApartOnEveryScreen(bob, "race_lesson_waiting", {{"Tutorial", "Gathering"}});

  ASSERT_TRUE(Reaches(bob, State::Started));
  party.Run(1);
  CutToFinish(ann);
  ASSERT_TRUE(Reaches(bob, State::FirstFinished));
  EXPECT_TRUE(Shows(bob, "Ann wins!"));
  ExpectApartOnEveryScreen(bob, "race_lesson_won", {{"Tutorial", "Won"}});

  // Bob crosses the line too, which ends his lessons as a finish alone does: nothing of them covers his
  // prize.
  CutToFinish(bob, 0.5);
  ASSERT_TRUE(Reaches(bob, State::Waiting));
  EXPECT_TRUE(TutorialManager::Finished());
  for (const glm::ivec2 size : kScreens) {
    const std::string screen = fmt::format("{}x{}", size.x, size.y);
    Screenshot(bob, fmt::format("race_lesson_prize_{}.png", screen), size);
    EXPECT_TRUE(Shows(bob, "50 Coins")) << screen;
    EXPECT_TRUE(!FindShown(bob, "Tutorial") || Apart(bob, "Prize/Card", "Tutorial")) << screen;
  }
}

TEST_F(RaceJourney, OnlyAFinisherIsPaidAPlace) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy}));
  party.Run(1);
  CutToFinish(cy);

  // Nobody else moves, the master neither: the end countdown ends the round.
  ASSERT_TRUE(Reaches(bob, State::Waiting));
  EXPECT_EQ(TextOf(cy, "Prize/Card/Place"), "1st place!");
  for (TestGame* game : {&ann, &bob}) EXPECT_EQ(TextOf(*game, "Prize/Card"), "");
  EXPECT_THAT((std::vector{Winnings(cy), Winnings(ann), Winnings(bob)}), ElementsAre(100, 0, 0));
}

TEST_F(RaceJourney, OnlyAFinishOfARunningRoundCountsForTheSeason) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob");
  ASSERT_TRUE(party.CreateRace(ann, "Cup"));
  int before = 0, after = 0;
  ASSERT_TRUE(SeasonPoints(ann, before));
  ASSERT_TRUE(SPM_Main::ProgressTrackingEnabled());
  CutToFinish(ann);
  ASSERT_TRUE(SeasonPoints(ann, after));
  EXPECT_EQ(after, before) << "a finish alone, while waiting for others";

  ASSERT_TRUE(party.JoinRace(bob, "Cup"));
  ASSERT_TRUE(Reaches(bob, State::Waiting));
  ASSERT_TRUE(SeasonPoints(bob, before));
  CutToFinish(bob);
  ASSERT_TRUE(SeasonPoints(bob, after));
  EXPECT_EQ(after, before) << "a finish before the start";

  ASSERT_TRUE(Reaches(bob, State::Started));
  party.Run(1);
  CutToFinish(ann);
  // Bob, the last racer, goes back to the start and hears late of the round's end; he touches the finish
  // again before that. The finish counts once the master's record has it.
  party.LineOf(bob).delaySeconds = 2;
  CutToFinish(bob, 0.5);
  CutToFinish(bob, 1.5);  // The way back ends with a hop, which makes the drop longer.
  ASSERT_TRUE(Race::Info()->Running());
  ASSERT_TRUE(party.Await(bob, "the points of a finish of the round",
                          [&] { return SPM_Main::ProgressData()->tp > before; }));
  const int counted = SPM_Main::ProgressData()->tp;
  party.Run(5);
  ASSERT_TRUE(SeasonPoints(bob, after));
  EXPECT_EQ(after, counted) << "another touch of the finish in the round that Bob has finished";

  // Next round, Bob touches the finish just after the master has ended the round, and hears of the end a
  // second later: no prize for it, and no points.
  party.LineOf(bob).delaySeconds = 1;
  ASSERT_TRUE(Reaches(ann, State::Started));
  party.Run(1);
  CutToFinish(ann);
  ASSERT_TRUE(party.Await(ann, "the round's end", [] { return Race::Info()->Gathering(); }));
  const int purse = Winnings(bob);
  ASSERT_TRUE(SeasonPoints(bob, before));
  CutToFinish(bob, 0.5);
  ASSERT_TRUE(Race::Info()->Running()) << "Bob has not heard of the round's end";
  party.Run(3);
  ASSERT_TRUE(SeasonPoints(bob, after));
  EXPECT_EQ(after, before) << "a finish after the round's end";
  EXPECT_EQ(Winnings(bob), purse);
}

TEST_F(RaceJourney, ARecordFromAnotherThanTheMasterSpeaksOnlyForItsSender) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy}));
  party.Run(1);
  bob.Enter();
  const Race::RaceInfo honest = *Race::Info();
  const auto othersThanBob = [](Race::RaceInfo& info) {
    return info.participants | std::views::filter([](const auto& each) { return each.name != "Bob"; });
  };
  const std::vector<std::function<void(Race::RaceInfo&)>> forgeries{
      // The round is over, and Bob has won it.
      [](Race::RaceInfo& info) {
        std::ranges::stable_partition(info.participants, [](const auto& each) { return each.name == "Bob"; });
        info.state = State::WaitingMinPlayers;
      },
      // Everybody else has given up.
      [&](Race::RaceInfo& info) {
        for (auto& each : othersThanBob(info)) each.spectator = true;
      },
      // Everybody else has finished, slowly, and the round's end is long due.
      [&](Race::RaceInfo& info) {
        for (auto& each : othersThanBob(info)) each.lastTime = 999;
        info.state = State::FirstFinished;
        info._startTime -= 100;
      },
  };
  for (const auto& forge : forgeries) {
    Race::RaceInfo forged = honest;
    forge(forged);
    bob.Enter();
    MultiplierMainManager::SendRPC(Race::Instance()->object, "UpdateRaceInfo", RpcTarget::others,
                                   {WriteJson(ToValue(forged))});
    party.Run(1);
    for (TestGame* game : {&ann, &cy}) {
      game->Enter();
      const std::string who = MultiplierMainManager::LocalUser().name;
      EXPECT_EQ(Race::Info()->state, State::Started) << who;
      EXPECT_EQ(Race::Info()->participants, honest.participants) << who;
      EXPECT_EQ(Winnings(*game), 0) << who;
      EXPECT_FALSE(Watches(*game)) << who;
    }
  }

  for (TestGame* game : {&cy, &bob, &ann}) CutToFinish(*game);
  for (TestGame* game : {&ann, &bob, &cy}) EXPECT_THAT(Order(*game), ElementsAre("Cy", "Bob", "Ann"));
  EXPECT_THAT((std::vector{Winnings(cy), Winnings(bob), Winnings(ann)}), ElementsAre(100, 50, 25));
}

TEST_F(RaceJourney, AClaimedFinishTimeHoldsOnlyWithinTheRoundsClock) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy"), &dee = Player("Dee");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy, &dee}));
  // They stand near the finish, where a claim can be true.
  for (TestGame* game : {&bob, &cy, &dee}) ShortOfFinish(*game);
  party.Run(60);
  ann.Enter();
  const double now = Race::Info()->RacingTime();
  // Each says that it has finished, in a time of its own choosing.
  const std::vector<std::pair<TestGame*, double>> claims{
      {&bob, 1.5},      // a minute of racing in a second and a half
      {&cy, now + 30},  // a finish yet to come
      {&dee, now - 1},  // one that a slow line held up for a second
  };
  for (const auto& [game, seconds] : claims) ClaimFinish(*game, seconds);
  party.Run(1);

  for (TestGame* game : {&ann, &bob, &cy}) {
    const auto order = Order(*game);
    EXPECT_EQ(order.front(), "Dee");
    EXPECT_EQ(order.back(), "Ann");
    const auto timeOf = [](const std::string& name) {
      return std::ranges::find(Race::Info()->participants, name, &Race::Participant::name)->lastTime;
    };
    EXPECT_EQ(timeOf("Dee"), static_cast<float>(now - 1));
    for (const char* forger : {"Bob", "Cy"})
      EXPECT_THAT(timeOf(forger), AllOf(Ge(now), Le(now + 1))) << forger;
  }
}

TEST_F(RaceJourney, AFinishIsRunNotClaimed) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy"), &dee = Player("Dee");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy, &dee}));
  // Dee races over a slow line that loses poses; Cy says that he has finished, from near the start.
  party.LineOf(dee) = {.loss = 0.1f, .delaySeconds = 0.3};
  party.Run(0.4);
  cy.Enter();
  GameManager::PlayerLocal()->SetPosition(GameManager::PlayerSpawnPoint()->Position() + kForward * 3.0f);
  ClaimFinish(cy, 0.2);
  party.Run(1);
  for (TestGame* game : {&ann, &bob, &dee}) {
    EXPECT_FALSE(HasFinished(*game, "Cy"));
    EXPECT_EQ(Race::Info()->state, State::Started);
  }

  // Nor does the one who takes over from a master that hangs take such a claim.
  party.Freeze(ann);
  ClaimFinish(cy, 1);
  ASSERT_TRUE(party.Await(bob, "the takeover", MultiplierMainManager::IsMaster, 3));
  party.Run(1);
  for (TestGame* game : {&bob, &dee}) {
    EXPECT_FALSE(HasFinished(*game, "Cy"));
    EXPECT_EQ(Race::Info()->state, State::Started);
  }

  // Dee runs the course, and his finish holds however late his poses come.
  const FlightReport flight = RunTheCourse(dee);
  ASSERT_TRUE(flight.finished) << flight;
  purses[&dee] += Winnings(dee);  // The coins on the way are no prize.
  ASSERT_TRUE(Reaches(bob, State::FirstFinished));
  party.Run(1);
  for (TestGame* game : {&bob, &cy}) EXPECT_EQ(Order(*game).front(), "Dee");

  // Cy, the last racer, finishes too, but his news comes after poses of his runner back at the start.
  CutToFinish(bob);
  CutToFinishLosingTheNews(cy);
  for (TestGame* game : {&bob, &cy, &dee}) {
    EXPECT_TRUE(HasFinished(*game, "Cy"));
    EXPECT_THAT(Order(*game), ElementsAre("Dee", "Bob", "Cy"));
  }
  EXPECT_THAT((std::vector{Winnings(dee), Winnings(bob), Winnings(cy)}), ElementsAre(100, 50, 25));
}

// Where a runner stands or runs before its finish is out of the finish's reach on every map, however near it
// lies: Magma Core starts beside its finish, and Prism Gates ends its first trial below it.
TEST_F(RaceJourney, NoMapTakesAFinishClaimedFromTheStartOrFromBesideTheCourse) {
  TestGame &ann = Player("Ann"), &cy = Player("Cy");
  for (TestGame* game : {&ann, &cy}) ReadTheNews(*game);
  struct Spot {
    std::string map;
    std::string where;
    std::function<Vec3()> position;
  };
  const auto spawn = [] { return GameManager::PlayerSpawnPoint()->Position() + kUp * 2.0f; };
  std::vector<Spot> spots;
  ann.Enter();
  for (const MapRecord& map : MapsList::Maps()) spots.push_back({map->id, "the spawn", spawn});
  spots.push_back({"prism_gates", "the end of the first trial", [] {
                     return Scenes::FindAllWithTag(VRelController::kTeleportTag).front()->Position() +
                            Vec3(0, 2, -8);
                   }});
  ASSERT_GE(spots.size(), 11);

  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.map + ", from " + spot.where);
    const std::string room = spot.map + " at " + spot.where;
    ASSERT_TRUE(RaceOn(ann, spot.map, room, true) && RaceOn(cy, spot.map, room, false));
    ASSERT_TRUE(Reaches(ann, State::Started));
    party.Run(0.2);
    cy.Enter();
    GameManager::PlayerLocal()->SetPosition(spot.position());
    party.Run(0.2);
    ClaimFinish(cy, 0.2);
    party.Run(1);
    EXPECT_FALSE(HasFinished(ann, "Cy"));
    EXPECT_EQ(Race::Info()->state, State::Started);
    ASSERT_TRUE(BackToMenu(cy) && BackToMenu(ann));
  }
}

// What a game saw of a runner near the finish lasts only as long as a finish may be heard late: a master that
// hangs for a moment must not take a claim on the strength of what it saw before.
TEST_F(RaceJourney, ARunnerOnceNearTheFinishClaimsNothingLater) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy}));
  ShortOfFinish(cy);
  party.Run(1);
  cy.Enter();
  GameManager::PlayerLocal()->SetPosition(GameManager::PlayerSpawnPoint()->Position() + kUp * 2.0f);
  // Cy claims a finish when his runner has been away from it for longer than news of a finish may take; the
  // master has hung since a moment when it was not.
  party.Run(2.1);
  party.Freeze(ann);
  party.Run(1.2);
  ClaimFinish(cy, 1);
  party.Run(0.1);
  party.Freeze(ann, false);
  party.Run(0.5);
  ann.Enter();
  ASSERT_TRUE(MultiplierMainManager::IsMaster()) << "the master hung too briefly to be replaced";
  for (TestGame* game : {&ann, &bob}) {
    EXPECT_FALSE(HasFinished(*game, "Cy"));
    EXPECT_EQ(Race::Info()->state, State::Started);
  }
}

TEST_F(RaceJourney, TheBannerNamesARacerWithAFinishOrNobody) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy}));
  party.Run(1);
  CutToFinish(cy);
  ASSERT_TRUE(Reaches(bob, State::FirstFinished));
  EXPECT_TRUE(Shows(bob, "Cy wins!"));

  // The only finisher leaves during the end countdown.
  ASSERT_TRUE(Tap(cy, "LeaveButton"));
  ASSERT_TRUE(
      party.Await(ann, "Cy's leave", [] { return MultiplierMainManager::CurrentRoomPlayers() == 2; }));
  party.Run(1);
  for (TestGame* game : {&ann, &bob}) {
    game->Enter();
    ASSERT_EQ(Race::Info()->state, State::FirstFinished);
    EXPECT_FALSE(Shows(*game, "wins!"));
    EXPECT_TRUE(Shows(*game, "Round ends in: "));
  }
  Screenshot(bob, "race_won_by_nobody.png");

  CutToFinish(bob);
  for (TestGame* game : {&ann, &bob}) EXPECT_TRUE(Shows(*game, "Bob wins!"));
}

TEST_F(RaceJourney, ALateJoinerWatchesAndThenRacesAlsoOverABadLine) {
  const LineQuality bad{.loss = 0.1f, .delaySeconds = 0.15};
  TestGame &ann = Player("Ann", bad), &bob = Player("Bob", bad), &late = Player("Late", bad);
  ASSERT_TRUE(party.CreateRace(ann, "Cup"));
  ASSERT_TRUE(party.JoinRace(bob, "Cup"));
  ASSERT_TRUE(Reaches(bob, State::Started));
  ASSERT_TRUE(party.JoinRace(late, "Cup"));
  EXPECT_TRUE(Watches(late));

  // The master wins, and Bob never arrives: the round ends by the clock.
  CutToFinish(ann);
  EXPECT_TRUE(Watches(ann));
  ASSERT_TRUE(Reaches(late, State::Waiting));
  party.Run(2);
  EXPECT_FALSE(Watches(ann));
  EXPECT_FALSE(Watches(late));
  EXPECT_THAT((std::vector{Winnings(ann), Winnings(bob), Winnings(late)}), ElementsAre(100, 0, 0));

  ASSERT_TRUE(Reaches(late, State::Started));
  party.Run(2);
  for (TestGame* game : {&late, &bob, &ann}) CutToFinish(*game);
  EXPECT_THAT((std::vector{Winnings(ann), Winnings(bob), Winnings(late)}), ElementsAre(125, 50, 100));
}

TEST_F(RaceJourney, AnotherTakesOverFromAMasterThatHangsOrDies) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy}));

  party.Freeze(ann);
  ASSERT_TRUE(party.Await(bob, "the takeover", MultiplierMainManager::IsMaster, 3));
  party.Freeze(ann, false);
  CutToFinish(ann);
  EXPECT_THAT(Order(cy), ElementsAre("Ann", "Bob", "Cy"));

  party.Freeze(bob);
  ASSERT_TRUE(Reaches(cy, State::Waiting));
  EXPECT_THAT(Order(cy), ElementsAre("Ann", "Cy"));
  EXPECT_THAT((std::vector{Winnings(ann), Winnings(cy)}), ElementsAre(100, 0));
}

TEST_F(RaceJourney, AFinishWhileTheMasterHangsIsPlacedByTheOneWhoTakesOver) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy}));
  party.Run(1);

  party.Freeze(ann);
  CutToFinish(cy, 0.5);
  bob.Enter();
  ASSERT_FALSE(MultiplierMainManager::IsMaster()) << "the finish comes before the takeover";
  ASSERT_EQ(Race::Info()->state, State::Started);
  ASSERT_TRUE(party.Await(bob, "the takeover", MultiplierMainManager::IsMaster, 3));
  ASSERT_TRUE(Reaches(cy, State::FirstFinished));
  party.Run(1);
  for (TestGame* game : {&bob, &cy}) {
    EXPECT_THAT(Order(*game), ElementsAre("Cy", "Ann", "Bob"));
    EXPECT_TRUE(Shows(*game, "Cy wins!"));
  }

  // Nobody else moves, and the old master never comes back: the end countdown ends the round.
  ASSERT_TRUE(Reaches(bob, State::Waiting));
  EXPECT_THAT((std::vector{Winnings(cy), Winnings(bob)}), ElementsAre(100, 0));
}

TEST_F(RaceJourney, TheMasterEndsAndPaysARoundWhoseLastRacerIsAnother) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy}));
  party.Run(1);
  for (TestGame* game : {&ann, &cy, &bob}) CutToFinish(*game, 1);
  EXPECT_TRUE(Reaches(bob, State::Waiting));
  for (TestGame* game : {&ann, &bob, &cy}) {
    EXPECT_THAT(Order(*game), ElementsAre("Ann", "Cy", "Bob"));
    EXPECT_FALSE(Watches(*game));
  }
  EXPECT_THAT((std::vector{Winnings(ann), Winnings(cy), Winnings(bob)}), ElementsAre(100, 50, 25));
}

TEST_F(RaceJourney, TheLastRacerWhoTakesOverEndsTheRoundAtOnceWithItsFirstTime) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob");
  ASSERT_TRUE(RoundStarts(ann, {&bob}));
  party.Run(1);
  CutToFinish(ann);

  party.Freeze(ann);
  const auto bobsTime = [&] {
    bob.Enter();
    return Race::Info()
        ->participants.at(Race::Info()->PlaceOf(MultiplierMainManager::LocalUser().id) - 1)
        .lastTime;
  };
  CutToFinish(bob, 0.4);
  const float first = bobsTime();
  ASSERT_GT(first, 1);
  CutToFinish(bob, 0.4);
  EXPECT_EQ(bobsTime(), first) << "a second touch of the finish";
  ASSERT_FALSE(MultiplierMainManager::IsMaster()) << "both finishes come before the takeover";

  ASSERT_TRUE(party.Await(bob, "the takeover", MultiplierMainManager::IsMaster, 3));
  EXPECT_TRUE(party.Await(
      bob, "the round's end", [] { return Race::Info()->Gathering(); }, 2));
  EXPECT_THAT(Order(bob), ElementsAre("Ann", "Bob"));
  EXPECT_EQ(bobsTime(), first);
  EXPECT_EQ(Winnings(bob), 50);
}

TEST_F(RaceJourney, AFinishWhileTheMasterHangsAfterTheFirstIsPlacedByTheOneWhoTakesOver) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy}));
  party.Run(1);
  CutToFinish(cy);
  ASSERT_THAT(Order(bob), ElementsAre("Cy", "Ann", "Bob"));

  party.Freeze(ann);
  CutToFinish(bob, 0.5);
  bob.Enter();
  ASSERT_FALSE(MultiplierMainManager::IsMaster()) << "the finish comes before the takeover";
  ASSERT_TRUE(party.Await(bob, "the takeover", MultiplierMainManager::IsMaster, 3));
  party.Run(0.5);
  for (TestGame* game : {&bob, &cy}) {
    EXPECT_THAT(Order(*game), ElementsAre("Cy", "Bob", "Ann"));
    EXPECT_EQ(Race::Info()->state, State::FirstFinished);
  }
}

TEST_F(RaceJourney, AFinishThatTheMastersRecordCrossedOutlivesTheMaster) {
  TestGame &ann = Player("Ann", {.delaySeconds = 1}), &bob = Player("Bob"), &cy = Player("Cy");
  ASSERT_TRUE(RoundStarts(ann, {&bob, &cy}));
  party.Run(1);
  // Bob's finish reaches the master a second late, and its record of it comes another second later, which
  // Cy's finish crosses; the master hangs before it hears of Cy's.
  CutToFinish(bob, 0.6);
  CutToFinish(cy, 1.0);
  party.Freeze(ann);
  ASSERT_THAT(Order(ann), ElementsAre("Bob", "Ann", "Cy")) << "the master has not heard of Cy's finish";
  ASSERT_TRUE(party.Await(bob, "the takeover", MultiplierMainManager::IsMaster, 5));
  for (TestGame* game : {&bob, &cy}) EXPECT_THAT(Order(*game), ElementsAre("Bob", "Cy", "Ann"));
  ASSERT_TRUE(Reaches(cy, State::Waiting));
  EXPECT_THAT((std::vector{Winnings(bob), Winnings(cy)}), ElementsAre(100, 50));
}

TEST_F(RaceJourney, ARacerWhoseGameHangsThroughTheHoldStartsFromTheStartAllTheSame) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob");
  ASSERT_TRUE(party.CreateRace(ann, "Cup"));
  ASSERT_TRUE(party.JoinRace(bob, "Cup"));
  ASSERT_TRUE(party.Await(bob, "the end of the waiting", [] {
    const Race::RaceInfo* info = Race::Info();
    return info && info->state == State::Waiting && info->TimeLeftToStart() < Race::RaceReadyTime() + 0.5;
  }));
  // While the others wait, Bob walks to a few metres short of the finish; then his game hangs.
  const Vec3 shortOfFinish = Scenes::FindWithTag(VRelController::kFinishTag)->Position() + Vec3(0, 2, -4);
  GameManager::PlayerLocal()->SetPosition(shortOfFinish);
  party.Run(0.2);
  bob.Enter();
  ASSERT_LT(glm::distance(GameManager::PlayerLocal()->Position(), shortOfFinish), 0.5f);
  party.Freeze(bob);
  ASSERT_TRUE(Reaches(ann, State::Started));
  party.Freeze(bob, false);

  ASSERT_TRUE(Reaches(bob, State::Started));
  EXPECT_EQ(GameManager::PlayerLocal()->Position(), GameManager::PlayerSpawnPoint()->Position());
  // Both run on from the start: Ann, who was held, and Bob, who was put back once.
  InputQueue::KeyDown(Key::w);
  ann.Enter();
  InputQueue::KeyDown(Key::w);
  party.Run(1);
  for (TestGame* game : {&ann, &bob}) {
    game->Enter();
    InputQueue::KeyUp(Key::w);
    EXPECT_GT(
        glm::distance(GameManager::PlayerLocal()->Position(), GameManager::PlayerSpawnPoint()->Position()), 2)
        << MultiplierMainManager::LocalUser().name;
  }
}

TEST_F(RaceJourney, ARaceBecomesASoloRunWhenTheRelayDiesAndNonsenseChangesNothing) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob");
  ASSERT_TRUE(party.CreateRace(ann, "Cup"));
  ASSERT_TRUE(party.JoinRace(bob, "Cup"));
  ASSERT_TRUE(Reaches(bob, State::Started));
  ann.ExpectError("malformed \"UpdateRaceInfo\"");
  bob.Enter();
  for (const char* record : {"[", R"({"state": 9})", R"({"participants": [{"lastTime": -1}]})"})
    MultiplierMainManager::SendRPC(Race::Instance()->object, "UpdateRaceInfo", RpcTarget::others, {record});
  CutToFinish(bob);
  EXPECT_EQ(ann.TimesLogged("malformed"), 3);
  EXPECT_THAT(Order(ann), ElementsAre("Bob", "Ann"));

  party.KillRelay();
  for (TestGame* game : {&ann, &bob})
    ASSERT_TRUE(party.Await(*game, "the notice", [&] { return bool(Shows(*game, "Connection Lost!")); }));
  party.Run(1);
  for (TestGame* game : {&ann, &bob}) {
    EXPECT_FALSE(Shows(*game, "wins!"));
    ASSERT_FALSE(Watches(*game));
    CutToFinish(*game);
    game->Enter();
    EXPECT_TRUE(Globals::Finish());
  }
}

TEST_F(RaceJourney, APrivateRoomTakesItsPasswordAndQuickPlayKeepsToOpenRooms) {
  TestGame &ann = Player("Ann"), &bob = Player("Bob"), &cy = Player("Cy"), &dee = Player("Dee");
  ASSERT_TRUE(party.OpenOnline(ann, "RaceButton"));
  EXPECT_TRUE(Shows(ann, "No rooms here yet"));
  Screenshot(ann, "race_no_rooms.png");
  ASSERT_TRUE(Tap(ann, "CreateRoomButton") && Tap(ann, "First Steps") && Type(ann, "Password", "sesame"));
  Screenshot(ann, "race_create.png");
  ASSERT_TRUE(Tap(ann, "Create Room"));
  EXPECT_TRUE(Shows(ann, "Emty room name!"));
  ClosePopUps(ann);
  ASSERT_TRUE(Tap(ann, "Back") && Tap(ann, "Back") && party.CreateRace(ann, "Friends only", "sesame"));

  for (TestGame* game : {&cy, &dee}) {
    ASSERT_TRUE(Tap(*game, "QuickRace") && Tap(*game, "PlayButton") && party.AwaitSpawn(*game));
    party.Run(1);
  }
  EXPECT_THAT(Order(cy), ElementsAre("Cy", "Dee"));

  ASSERT_TRUE(party.OpenOnline(bob, "RaceButton"));
  EXPECT_TRUE(Shows(bob, "Vrel Race: #"));
  EXPECT_FALSE(Shows(bob, "Friends only"));
  EXPECT_EQ(TextOf(bob, "Racing/Count"), "3");
  EXPECT_EQ(TextOf(bob, "OpenTab/Count"), "2");
  ASSERT_TRUE(Tap(bob, "PrivateTab"));
  Screenshot(bob, "race_rooms.png");
  ASSERT_TRUE(Tap(bob, "Friends only") && Type(bob, "Password", "Sesame") && Tap(bob, "Join Room"));
  EXPECT_TRUE(Shows(bob, "Wrong password!"));
  ASSERT_TRUE(Tap(bob, "Close") && Tap(bob, "Friends only") && Type(bob, "Password", "sesame"));
  ASSERT_TRUE(Tap(bob, "Join Room") && party.AwaitSpawn(bob));
  EXPECT_THAT(Order(bob), ElementsAre("Ann", "Bob"));
}

}  // namespace
}  // namespace zv
