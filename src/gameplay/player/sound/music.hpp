#pragma once

#include "engine/audio/audio_source.hpp"
#include "foundation/settings/settings.hpp"

namespace zv {

/// Plays the tracks of one playlist after another. Kept across scenes.
class MusicInGame : public Component, public ISettingChangeListener {
 public:
  /// A playlist.
  struct MusicList {
    std::string name;
    std::vector<std::string> MusicTracks;
  };

  std::vector<MusicList> MusicPlayLists;
  int musicNumber = 0;  ///< The current track.
  int musicTheme = 0;   ///< The current playlist.
  bool mmEnabled = true;

  static MusicInGame* Instance();
  /// Does nothing when the playlist is the current one, or there is none of that name.
  static void SelectPlayList(const std::string& name);
  /// Changes to another track of the playlist, at random.
  static void AutoGenClip();

  AudioSource* mAudio() const { return object->Get<AudioSource>(); }
  void SetMMEnabled(bool enabled);
  void SettingChanged(const std::string& id, float value, bool force) override;

 private:
  void OnCreate() override;
  Routine AdvanceAtTrackEnds();
  int TrackCount() const;
  void PlayTrack(int number);

  int requests_ = 0;
  bool awaitingTrack_ = false;
};

}  // namespace zv
