/*
 * Listens to sources through a loopback output and judges them by their peak levels. Listen steps
 * the game and renders equally long pieces of sound in turn, so both clocks advance together.
 * Sources spawned by a test reach this output because the fixture provides it beforehand.
 */
#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

class AudioTest : public testing::Test {
 protected:
  AudioTest() { app().Provide(output); }

  /// The peaks on the left and on the right while the game runs that long.
  Vec2 Listen(float seconds) {
    Vec2 peak(0);
    for (float time = 0; time < seconds; time += kTestFrame) {
      game.Step();
      const auto samples = output->Render(kTestFrame);
      // Samples alternate between left and right, so the index's parity picks the channel.
      for (std::size_t i = 0; i < samples.size(); ++i)
        peak[i % 2] = std::max(peak[i % 2], std::abs(samples[i]));
    }
    return peak;
  }

  TestGame game;
  std::shared_ptr<AudioOutput> output = AudioOutput::OpenLoopback();
};

TEST_F(AudioTest, ASourceIsHeardAtItsVolumeUntilItsClipEnds) {
  auto* source = Spawn("AudioSource: {clip: audio/jump, playOnEnable: true}")->Get<AudioSource>();
  // The level at the default volume serves as the measure for the half volume below.
  const float full = Listen(0.5f).x;
  EXPECT_GT(full, 0.1f);
  EXPECT_FALSE(source->IsPlaying());

  source->volume = 0.5f;
  source->PlayOneShot("audio/jump");
  EXPECT_NEAR(Listen(0.5f).x, full / 2, 0.02f);

  source->loop = true;
  source->Play();
  // Runs well past the clip's end, so what is heard next comes from the loop.
  Listen(1);
  EXPECT_GT(Listen(0.3f).x, 0.05f);
  source->mute = true;
  // Leaves out the moment right after muting, which may still carry sound.
  Listen(0.1f);
  EXPECT_LT(Listen(0.3f).x, 0.001f);
  source->object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ASpatialSourceIsHeardFromItsSide) {
  // Turned by 90 degrees about y, the listener has the bell at -z on its right.
  Spawn("{AudioListener: {}, rotation: [0, 90, 0]}");
  Object* bell =
      Spawn("{position: [0, 0, -3], AudioSource: {clip: audio/coin, spatial: true, playOnEnable: true}}");
  const Vec2 peak = Listen(1);
  EXPECT_GT(peak.y, 2 * peak.x);

  bell->SetPosition({0, 0, -60});
  bell->Get<AudioSource>()->Play();
  EXPECT_LT(Listen(0.3f).y, 0.005f);
}

TEST_F(AudioTest, AStreamResumesAfterAGapAndNeverLagsFarBehind) {
  auto* source = Spawn("AudioSource: {}")->Get<AudioSource>();
  std::vector<std::int16_t> packet(960);
  for (std::size_t i = 0; i < packet.size(); ++i) packet[i] = i % 96 < 48 ? 10000 : -10000;
  // The second round starts after a silence. Its 200 packets hold 200 * 960 / 48000 = 4 seconds as
  // one channel, yet the sound is over after 0.7, so most of the backlog is dropped.
  for (const int packets : {5, 200}) {
    for (int i = 0; i < packets; ++i) source->PushSamples(packet, 48000);
    EXPECT_GT(Listen(0.7f).x, 0.1f);
    EXPECT_LT(Listen(0.1f).x, 0.001f);
    EXPECT_FALSE(source->IsPlaying());
  }
}

}  // namespace
}  // namespace zv
