/*
 * Works out the dates of the running season and keeps each player's points and challenges in it. A
 * handler builds a Progress, which loads the stored row, drops challenges that are no longer
 * defined and deals new ones into the free places. Changes live only in that object until
 * StoreAndReply writes them, so each handler ends with it. The season's start date is part of the
 * key, so a new season starts with empty progress.
 */
#include <algorithm>

#include "server/api/handlers.hpp"

namespace zv::api {
namespace {

constexpr std::int64_t kSeasonDays = 60;
constexpr std::size_t kActiveChallenges = 4;
// Stands in the place of a progress count, so the game can send it like any other progress.
constexpr std::int64_t kRewardTaken = -1;

/// Seasons follow one another from the day on which this server was first asked about one.
std::int64_t FirstDayOfSeason(const Request& request) {
  // Adds a row only while the table is empty, so the first call fixes the origin for good.
  request.Execute("INSERT INTO seasons SELECT ? WHERE NOT EXISTS (SELECT 1 FROM seasons)", request.Today());
  const std::int64_t origin = request.database.execAndGet("SELECT first_day FROM seasons").getInt64();
  // The division drops the remainder and so finds whole seasons: with origin 100 and today 230,
  // 130 / 60 * 60 = 120 and the season began on day 220. A clock set to before the origin counts
  // as the first season.
  return origin + std::max<std::int64_t>(request.Today() - origin, 0) / kSeasonDays * kSeasonDays;
}

Value DateOfDay(std::int64_t day) {
  return Value::Map{{"data", DateTime::FromUnix(std::chrono::days(day)).ToString()}};
}

// Keeps the order of the asset, which is the order of dealing. Without the list there are no
// challenges to deal.
std::vector<std::int64_t> PackagedChallenges(const ServerConfig& config) {
  std::vector<std::int64_t> ids;
  const Value season = PackagedAsset(config, kSeasonAsset);
  if (const Value* challenges = season.Find("chalenges")) {
    for (const Value& challenge : challenges->AsList()) ids.push_back(challenge.At("id").AsInteger());
  }
  return ids;
}

/// The sender's progress in the running season. Challenges are dealt in the order of their definition.
class Progress {
 public:
  struct Challenge {
    std::int64_t id = 0;
    std::int64_t progress = 0;
  };

  explicit Progress(const Request& request)
      : request_(request),
        user_(Sender(request)),
        season_(WriteJson(SeasonOverride(request).At("seasonStartDate"))),
        defined_(PackagedChallenges(request.config)) {
    // Without a row the defaults of the members stand, and the player starts at zero.
    auto row =
        request.Query("SELECT progress FROM season_progress WHERE user = ? AND season = ?", user_, season_);
    if (row.executeStep()) Read(ParseJson(row.getColumn(0).getString()));
    // Must come before the refill below, which counts the challenges held. With distinct ids in
    // the definition, Deal can't come back empty there, because fewer are held than defined.
    std::erase_if(active_,
                  [this](const Challenge& held) { return std::ranges::count(defined_, held.id) == 0; });
    while (active_.size() < std::min(kActiveChallenges, defined_.size())) active_.push_back({*Deal(), 0});
  }

  // The pointer leads into active_ and is good until that vector grows or shrinks.
  Challenge* Find(std::int64_t id) {
    const auto found = std::ranges::find(active_, id, &Challenge::id);
    return found == active_.end() ? nullptr : &*found;
  }

  /// The next challenge that the player doesn't hold.
  std::optional<std::int64_t> Deal() {
    for (std::size_t tried = 0; tried < defined_.size(); ++tried) {
      // dealt_ also moves past challenges that are held, and it is stored, so dealing goes on
      // round the list. With ids 1 to 6, 1 to 4 held and dealt_ at 4, the next is 5. One full
      // round without a find means that the player holds them all.
      const std::int64_t id = defined_[dealt_++ % defined_.size()];
      if (!Find(id)) return id;
    }
    return std::nullopt;
  }

  /// Once a day, each challenge whose reward was taken gives way to a new one.
  void Renew() {
    // The exchange notes today and gives back the day before it in one step, so a second call on
    // the same day does nothing.
    if (std::exchange(renewedOn_, request_.Today()) == request_.Today()) return;
    for (Challenge& held : active_) {
      // The old challenge is still held while Deal looks, so it isn't dealt straight back. If
      // there is no other, the same one starts again from 0.
      if (held.progress == kRewardTaken) held = {Deal().value_or(held.id), 0};
    }
  }

  std::string StoreAndReply() const {
    Value::List challenges;
    for (const Challenge& held : active_)
      challenges.push_back(Value::Map{{"id", held.id}, {"progress", held.progress}});
    // The game gets this part alone; the dealing position and the day of renewal are added to the
    // stored copy only. Read expects the same keys, so change both together.
    const Value reply = Value::Map{{"tp", points}, {"lrcm", claimed}, {"ac", challenges}};
    Value stored = reply;
    stored.Set("dealt", dealt_);
    stored.Set("renewedOn", renewedOn_);
    request_.Execute("INSERT OR REPLACE INTO season_progress VALUES (?, ?, ?)", user_, season_,
                     WriteJson(stored));
    return WriteJson(reply);
  }

  std::int64_t points = 0;
  std::int64_t claimed = 0;

 private:
  void Read(const Value& stored) {
    points = stored.At("tp").AsInteger();
    claimed = stored.At("lrcm").AsInteger();
    dealt_ = static_cast<std::size_t>(stored.At("dealt").AsInteger());
    renewedOn_ = stored.At("renewedOn").AsInteger();
    for (const Value& held : stored.At("ac").AsList()) {
      active_.push_back({held.At("id").AsInteger(), held.At("progress").AsInteger()});
    }
  }

  const Request& request_;
  UserId user_;
  std::string season_;
  std::vector<std::int64_t> defined_;
  std::vector<Challenge> active_;
  std::size_t dealt_ = 0;
  // Today by default, so a new player's challenges aren't renewed before tomorrow. It needs
  // request_, which is declared first and therefore set first.
  std::int64_t renewedOn_ = request_.Today();
};

}  // namespace

Value SeasonOverride(const Request& request) {
  Value season = AssetOverride(request.config, kSeasonAsset);
  // Called even when the asset names both dates, so the origin gets fixed either way. The computed
  // finish is also the first day of the next season.
  const std::int64_t firstDay = FirstDayOfSeason(request);
  if (!season.Find("seasonStartDate")) season.Set("seasonStartDate", DateOfDay(firstDay));
  if (!season.Find("seasonFinishDate")) season.Set("seasonFinishDate", DateOfDay(firstDay + kSeasonDays));
  return season;
}

std::string SeasonsGet(const Request& request) {
  Progress progress(request);
  progress.Renew();
  return progress.StoreAndReply();
}

std::string SeasonsSet(const Request& request) {
  const Value data = request.Data();
  Progress progress(request);
  // The sent total replaces the stored one; it isn't added to it.
  progress.points = NumberIn(data, "tp", 0, INT32_MAX);
  progress.claimed = data.At("lrcm").AsInteger();
  for (const Value& sent : data.At("ac").AsList()) {
    const std::int64_t value = NumberIn(sent, "progress", kRewardTaken, INT32_MAX);
    // A challenge that the player doesn't hold, perhaps because it was replaced meanwhile, is
    // passed over.
    if (auto* held = progress.Find(sent.At("id").AsInteger())) held->progress = value;
  }
  return progress.StoreAndReply();
}

std::string ReplaceChallenge(const Request& request) {
  Progress progress(request);
  auto* held = progress.Find(request.body.At("chalenge").AsInteger());
  // A challenge whose reward was taken can't be swapped here; it waits for Renew.
  if (!held || held->progress == kRewardTaken) throw DataError("no such open challenge");
  // Deal leaves active_ as it is, so held still points to the right place.
  const auto next = progress.Deal();
  if (!next) throw DataError("there is no other challenge");
  *held = {*next, 0};
  return progress.StoreAndReply();
}

}  // namespace zv::api
