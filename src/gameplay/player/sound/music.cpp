/*
 * Plays the current playlist through an audio source on its own object. Choosing a track only asks
 * for its clip, which starts once loaded unless a later choice has been made. A routine begun on
 * creation looks each frame for the end of a track and asks for the next, holding back while a
 * clip is awaited.
 */
#include "gameplay/player/sound/music.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "foundation/resources/resource_cache.hpp"
#include "foundation/startup/keep_across_scenes.hpp"

namespace zv {

MusicInGame* MusicInGame::Instance() {
  return FindInstance<MusicInGame>();
}

void MusicInGame::SelectPlayList(const std::string& name) {
  MusicInGame* music = Instance();
  if (!music) return;
  const auto found = std::ranges::find(music->MusicPlayLists, name, &MusicList::name);
  const auto theme = static_cast<int>(found - music->MusicPlayLists.begin());
  if (found == music->MusicPlayLists.end() || theme == music->musicTheme) return;
  music->musicTheme = theme;
  AutoGenClip();
}

void MusicInGame::AutoGenClip() {
  MusicInGame* music = Instance();
  if (!music || music->TrackCount() == 0) return;
  int number = 0;
  if (music->TrackCount() > 1) {
    // Draws again until the number differs from the current one, which can end only with two
    // tracks or more. A single track is started again as number 0.
    do {
      number = app().Rng().Range(0, music->TrackCount());
    } while (number == music->musicNumber);
  }
  music->PlayTrack(number);
}

void MusicInGame::SetMMEnabled(bool enabled) {
  mmEnabled = enabled;
  mAudio()->SetEnabled(enabled);
}

void MusicInGame::SettingChanged(const std::string& id, float value, bool /*force*/) {
  if (id == "MusicVolume") mAudio()->volume = value;
  if (id == "AudioEnabled") mAudio()->mute = value <= 0;
}

void MusicInGame::OnCreate() {
  KeepAcrossScenes::Activate(object);
  if (!mAudio()) object->Add<AudioSource>();
  RegisterListener();
  StartRoutine(AdvanceAtTrackEnds());
}

Routine MusicInGame::AdvanceAtTrackEnds() {
  while (mmEnabled) {
    co_await NextFrame();
    const bool ended = mAudio()->IsLive() && mAudio()->clip && !mAudio()->IsPlaying();
    // The old clip may have ended while the next one loads; without awaitingTrack_ every such
    // frame would ask again. With 3 tracks, number 2 is followed by (2 + 1) % 3 = 0.
    if (ended && !awaitingTrack_ && TrackCount() > 0) PlayTrack((musicNumber + 1) % TrackCount());
  }
}

int MusicInGame::TrackCount() const {
  // A theme out of range counts as empty, which keeps callers from reaching PlayTrack, where it is
  // used as an index.
  if (musicTheme < 0 || musicTheme >= std::ssize(MusicPlayLists)) return 0;
  return static_cast<int>(MusicPlayLists[musicTheme].MusicTracks.size());
}

void MusicInGame::PlayTrack(int number) {
  musicNumber = number;
  awaitingTrack_ = true;
  // If requests 4 and 5 overlap, the clip of 4 finds requests_ at 5 and is dropped, whichever
  // arrives first.
  const auto play = [this, request = ++requests_](std::shared_ptr<AudioClip> clip) {
    if (request != requests_) return;  // A later choice has overtaken this one.
    awaitingTrack_ = false;
    mAudio()->clip = std::move(clip);
    mAudio()->Play();
  };
  rp_Main::LoadAsync<AudioClip>(MusicPlayLists[musicTheme].MusicTracks.at(number), Bind(this, play));
}

ZV_DESCRIBE(MusicInGame::MusicList) {
  ZV_FIELDS(name);
  type.Field("MusicTracks", &MusicInGame::MusicList::MusicTracks).Names("resource");
}

ZV_DESCRIBE(MusicInGame, Component) {
  ZV_FIELDS(MusicPlayLists, musicNumber, musicTheme, mmEnabled);
  ZV_OPERATIONS(SelectPlayList, AutoGenClip);
  type.Operation("MMEnabled", &MusicInGame::SetMMEnabled);
}

}  // namespace zv
