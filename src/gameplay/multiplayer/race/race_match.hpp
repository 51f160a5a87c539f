#pragma once

#include <optional>

#include "foundation/events/event_blocks.hpp"
#include "gameplay/multiplayer/rooms/room_types.hpp"

namespace zv {

class NetworkView;

/// Runs a race room's rounds. The master keeps the record, moves the race on by the server's clock, places
/// the finishers and sends all of it at each change; any other member speaks only for itself, with its finish
/// time. It sits beside a scene view.
class RaceGameManager : public Component, public IMultiplierListener {
 public:
  /// A round goes WaitingMinPlayers, Waiting, Preparing, Started, FirstFinished.
  enum class RaceState { Waiting, Preparing, Started, FirstFinished, WaitingMinPlayers };

  /// One member of the room.
  struct Participant {
    int id = 0;  ///< Its actor number.
    std::string name;
    bool spectator = false;  ///< It has finished this round, or came too late for it.
    float lastTime = 0;      ///< 0 without a finish.

    bool Finished() const;
    bool operator==(const Participant&) const = default;
  };

  /// The record that the room shares.
  struct RaceInfo {
    /// Faster first; those without a finish last.
    struct ParticipantComparer {
      bool operator()(const Participant& a, const Participant& b) const;
    };

    // These two travel, but nothing writes them.
    std::optional<std::string> lastWinner;
    float lastWinnerTime = 0;
    std::vector<Participant> participants;  ///< In place order after every finish.
    RaceState state = RaceState::WaitingMinPlayers;
    double _startTime = 0;  ///< The server time at which the countdown began.
    double _raceTimer = 0;  ///< The server time at which the round started.

    double TimeLeftToStart() const;
    /// 0 unless the round is running.
    double RacingTime() const;
    void StartTimeUpdate();
    void ResetRaceTimer();
    void SortParticipants();

    bool Running() const { return state == RaceState::Started || state == RaceState::FirstFinished; }
    /// Whether a newcomer still gets into the next start.
    bool Gathering() const { return state == RaceState::Waiting || state == RaceState::WaitingMinPlayers; }
    int Racers() const;
    /// From 1; 0 for one that is not listed.
    int PlaceOf(int actor) const;
  };

  /// Seconds of the countdown, and of the round's end after its first finish.
  float raceWaitingTime = 15;
  /// The countdown's last seconds, in which the players are held at the start.
  float raceReadyTime = 3;
  /// Each gets the local player's place when a round that it raced in ends: 0 without a finish in it.
  std::vector<ConditionAction> onFinishPrize;

  static RaceGameManager* Instance();
  /// Null before the first record, and outside a race room.
  static const RaceInfo* Info();
  static float RaceWaitingTime();
  static float RaceReadyTime();
  /// Whether the players stand at the start and wait for the signal.
  static bool HoldsPlayers();

  /// The local player has touched the finish. The season hears of it once the master's record has it.
  static void RacerFinished(int actor);
  /// The remote call that carries the record.
  void UpdateRaceInfo(const std::string& json);
  void InfoChanged();
  /// Ends the round.
  void RestartRace(bool syncInfo);

  std::vector<RoomType> ControlledTypes() const override { return {RoomType::race}; }
  bool JoinSucceed() const override { return _joinSucceed; }
  void SetJoinSucceed(bool value) override;
  void MSPlayerConnectionChanged(const UserInfo& user, bool connected) override;

 private:
  void OnCreate() override;
  void OnFrame() override;

  void TryJoinRace();
  void UpdateMembers();
  /// After a lost connection.
  void GoOnAlone();
  void Advance();
  void StartRound();
  void EnterFinish(int actor);
  /// What another member's record says of that member.
  void TakeEntryOf(int actor, const RaceInfo& received);
  /// The master's part in a finish: the order, the end countdown from the first one, the end with the last.
  void PlaceFinishers();
  /// Does what the record, as it is now, means for the local player.
  void FollowRecord();
  void SettlePrize();
  /// Reports the local player's finish to the season once a record of the master's holds it.
  void CountOwnFinish(const RaceInfo& masters);
  /// The map's, found again only when one is gone or the scenes have changed.
  const std::vector<Ref<Object>>& Finishes();
  bool NearAFinish(const NetworkView& runner);
  /// Notes the other players' runners that are near a finish now.
  void WatchTheFinish();
  /// Whether the player's runner was known near a finish lately enough for a finish that is heard of now.
  bool RanToAFinish(int actor);

  /// This player's finish that the season has not heard of: its round and its time.
  struct OwnFinish {
    double round = 0;
    double time = 0;
  };

  std::optional<RaceInfo> raceInfo;
  bool _joinSucceed = false;
  bool joinPending_ = false;
  // A round is known by its start time.
  std::optional<double> racedRound_;
  std::optional<double> paidRound_;
  std::optional<OwnFinish> ownFinish_;
  std::vector<Ref<Object>> finishes_;
  std::optional<std::uint64_t> finishesSought_;
  /// The server time at which each other player's runner was last seen near a finish, for as long as a finish
  /// may be heard of after it.
  std::map<int, double> nearFinish_;
};

}  // namespace zv
