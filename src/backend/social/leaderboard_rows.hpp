#pragma once

#include "backend/social/leaderboards.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/assets/icons.hpp"
#include "foundation/assets/sorted_scriptable.hpp"
#include "foundation/events/event_blocks.hpp"

namespace zv {

/// One row of a board as it is shown.
struct SocialUser : ISorted {
  SocialUser() = default;
  SocialUser(std::string name, int position, std::int64_t value, int countryCode, bool isVip)
      : name(std::move(name)), position(position), value(value), countryCode(countryCode), isVip(isVip) {}

  std::string name;
  int position = 0;        ///< The rank shown.
  std::int64_t value = 0;  ///< Milliseconds.
  int countryCode = 0;
  bool isVip = false;
  bool highlighted = false;  ///< The player's own.

  int SortingId() const override { return static_cast<int>(value); }
  std::string Name() const override { return name; }
};

/// What the player's own rows are made of on this device.
struct LocalBoardPlayer {
  std::string name;
  int countryCode = 0;
  bool isVip = false;
};

/// A page of a board as it is shown: the rows, and the player's personal row apart.
struct BoardLayout {
  static constexpr int kRowsPerPage = 50;

  std::vector<SocialUser> rows;  ///< At most a page of them, ranked from the page number.
  SocialUser personal;
};

/// Lays out `page` (counted from 1) of a board with the player's `entry` on it. When the entry is missing
/// from a page that holds its time, the player's row goes in where the time belongs.
BoardLayout LayOutBoardPage(const Responser::lb_GetBoardClass& page, const lb_LeaderboardUser& entry,
                            int pageNumber, const LocalBoardPlayer& player);

/// The time of a row: seconds with two decimals.
std::string BoardTime(std::int64_t milliseconds);

/// The view of one row.
class LBUiBlock : public Component {
 public:
  Ref<Text> rankField, nameField, timeField;
  Ref<Image> background;
  Ref<Object> body;
  Color localUserColor{0, 1, 0, 0.5f};
  std::vector<Color> rangsColors{{1, 0.84f, 0, 1}, {0.75f, 0.75f, 0.75f, 1}, {0.8f, 0.5f, 0.2f, 1}};
  Color userColor{0, 0, 0, 0};
  BoolEventGroup ifIsVip;
  BoolEventGroup countryAvailable;
  SpriteSceneEvent onCountryImageLoad;

  void UpdateInfo(const SocialUser& user);
  void Hide() const;
};

}  // namespace zv
