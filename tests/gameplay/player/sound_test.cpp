/*
 * Checks sounds by the clips that really begin, not by the requests for them. Ear listens to the
 * signal of AudioSource and keeps the stem of each clip's file in order; Take hands over that list
 * and empties it, so each check covers just what was heard since the one before.
 */
#include <gmock/gmock.h>

#include "economy/items/inventory.hpp"
#include "gameplay/player/sound/music.hpp"
#include "gameplay/player/sound/sound_manager.hpp"
#include "support/playground.hpp"
#include "support/spawn.hpp"
#include "support/ui.hpp"

namespace zv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down every clip that begins.
struct Ear : Tracked {
  Ear() {
    AudioSource::Played().Connect(this, [this](const AudioSource&, const AudioClip& clip) {
      heard.push_back(std::filesystem::path(clip.file).stem());
    });
  }
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  std::vector<std::string> heard;
};

class SoundTest : public testing::Test {
 protected:
  // The order counts, as members are built from top to bottom: the game must exist before Ear
  // connects and before the service is spawned.
  TestGame game;
  Ear ear;
  SoundManager* sound = Spawn("template: Services/Sound")->Get<SoundManager>();
};

TEST_F(SoundTest, EffectsFollowTheSettingsAndButtonsClick) {
  Spawn(
      "{template: Widgets/Canvas, children: [{name: Go, template: Widgets/Button, Rect: {anchor: center}}]}");
  Tap(game, "Go");
  EXPECT_THAT(ear.Take(), ElementsAre("button"));

  Settings::SetSetting("SoundsVolume", 0.25f);
  // Muting does not keep a clip from beginning, so the coin is still noted. Disabling the manager
  // further down does.
  Settings::SetSetting("AudioEnabled", 0);
  const char* kItem = "{AudioSource: {}, SoundItem: {clip: audio/coin, audioSource: self}}";
  const auto* own = Spawn(kItem)->Get<AudioSource>();
  game.Step();
  EXPECT_THAT(ear.Take(), ElementsAre("coin"));
  EXPECT_EQ(own->volume, 0.25f);
  EXPECT_TRUE(own->mute);

  sound->SetSMEnabled(false);
  Spawn(kItem);
  game.Step();
  EXPECT_THAT(ear.Take(), IsEmpty());
}

TEST_F(SoundTest, APlaylistAdvancesOnceForEachTrackThatEnds) {
  auto* music = Spawn(R"(
template: Services/Music
MusicInGame:
  MusicPlayLists: [{name: none}, {name: trio, MusicTracks: [audio/coin, audio/death, audio/checkpoint]}])")
                    ->Get<MusicInGame>();
  MusicInGame::SelectPlayList("trio");
  ASSERT_TRUE(game.RunUntil([&] { return !ear.heard.empty(); }));
  const int first = music->musicNumber;
  EXPECT_NE(first, 0);
  // Neither the list that is already playing nor an unknown one may restart or stop the music; an
  // extra start would show up in the order below.
  MusicInGame::SelectPlayList("trio");
  MusicInGame::SelectPlayList("unknown");

  // Four clips cover the whole trio and the step back to its beginning. From 1 they are death,
  // checkpoint, coin, death.
  ASSERT_TRUE(game.RunUntil([&] { return ear.heard.size() == 4; }));
  const char* kNames[] = {"coin", "death", "checkpoint"};
  EXPECT_THAT(ear.Take(),
              ElementsAre(kNames[first], kNames[(first + 1) % 3], kNames[(first + 2) % 3], kNames[first]));
}

TEST_F(SoundTest, EachJumpSoundsOnceInTheVoiceOfTheSkinAlsoWhenItIsATemporaryCopy) {
  CustomizationMain::AddItem("skin_robot", 1, "skin", SavePriority::NoSync);
  CustomizationMain::AddItemForPeriod("skin_robot", 1, 24, "skin", SavePriority::NoSync);
  // One unit thick and centred at -0.5, the floor has its top at height 0.
  Spawn("{position: [0, -0.5, 0], BoxCollider: {size: [200, 1, 200]}}");
  for (const char* skin : {"skin_robot", "skin_robot_temp"}) {
    CustomizationMain::DeselectAll("skin");
    CustomizationMain::SelectItem("skin", skin, false);
    for (const ControlScheme scheme : {ControlScheme::buttons, ControlScheme::joystickB}) {
      SCOPED_TRACE(skin);
      VRelController* player = SpawnPlayer(game, scheme);
      game.Run(1.5);
      EXPECT_LE(ear.Take().size(), 2u) << "while standing";
      player->LaunchController();
      player->joystickJump();
      game.Run(3);
      // At least three jumps fit into the time, so a sound played twice for each would make six
      // and break the upper bound.
      EXPECT_THAT(ear.Take(),
                  testing::AllOf(testing::Each("jump_metal"),
                                 testing::SizeIs(testing::AllOf(testing::Ge(3u), testing::Le(5u)))));
      player->object->Destroy();
      game.Step();
    }
  }
}

}  // namespace
}  // namespace zv
