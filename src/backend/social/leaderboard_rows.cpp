/*
 * Turns a server page and the player's own entry into the rows to show, and draws one row.
 * LayOutBoardPage makes the rows and the separate personal row without touching the scene;
 * LBUiBlock then writes one such row into its texts, colours and events. The layout relies on rows
 * coming in order of rising time, and tells the player's row by name.
 */
#include "backend/social/leaderboard_rows.hpp"

#include "engine/core/describe.hpp"
#include "foundation/settings/countries.hpp"

namespace zv {
namespace {

constexpr const char* kNoRecord = "No personal record!";
constexpr double kMillisecondsPerSecond = 1000;

/// The rank of a row of a page, counted from 1.
int RankOnPage(int pageNumber, std::size_t index) {
  // Page 2, index 0 gives 50 * 1 + 0 + 1 = 51.
  return BoardLayout::kRowsPerPage * (pageNumber - 1) + static_cast<int>(index) + 1;
}

}  // namespace

BoardLayout LayOutBoardPage(const Responser::lb_GetBoardClass& page, const lb_LeaderboardUser& entry,
                            int pageNumber, const LocalBoardPlayer& player) {
  const auto own = [&](int rank) {
    return SocialUser(player.name, rank, entry.value, player.countryCode, player.isVip);
  };
  BoardLayout view;
  std::optional<SocialUser> local;
  std::optional<std::size_t> slot;  // Where the player's time belongs among the rows.
  if (page.status) {
    for (std::size_t i = 0; i < page.users.size(); ++i) {
      const lb_LeaderboardUser& user = page.users[i];
      view.rows.emplace_back(user.name, user.position, user.value, user.cCode, user.isVip > 0);
      if (!entry.status) continue;
      if (user.name == entry.name) {
        if (!local) local = own(RankOnPage(pageNumber, i));
      } else if (!slot && entry.value < user.value) {
        // Only a strictly faster time takes the slot, so a tie stays below the row it equals. With
        // rows of 10000 and 12000 and an entry of 11000 on page 1, the slot is 1 and the rank 2.
        slot = i;
      }
    }
  }
  // A time before the first row of a later page belongs to an earlier page, whose rows are not known here.
  if (!local && slot && (*slot > 0 || pageNumber <= 1)) {
    local = own(RankOnPage(pageNumber, *slot));
    // The name match below compares with entry.name, while this row carries player.name, so it is
    // marked here.
    local->highlighted = true;
    view.rows.insert(view.rows.begin() + static_cast<std::ptrdiff_t>(*slot), *local);
  } else if (!local && entry.status) {
    local = own(entry.position);
  }
  view.personal = local.value_or(SocialUser(kNoRecord, 0, 0, player.countryCode, player.isVip));
  view.personal.highlighted = true;

  // An inserted row can bring a full page to 51, and the last row then drops off.
  if (view.rows.size() > BoardLayout::kRowsPerPage) view.rows.resize(BoardLayout::kRowsPerPage);
  for (std::size_t i = 0; i < view.rows.size(); ++i) {
    SocialUser& row = view.rows[i];
    // Ranks are counted anew, since an inserted row moves those after it down by one.
    row.position = RankOnPage(pageNumber, i);
    row.highlighted = row.highlighted || (entry.status && row.name == entry.name);
  }
  return view;
}

std::string BoardTime(std::int64_t milliseconds) {
  return FormatNumber(static_cast<double>(milliseconds) / kMillisecondsPerSecond, "F2");
}

void LBUiBlock::UpdateInfo(const SocialUser& user) {
  if (!body) return;
  body->SetActive(true);
  ifIsVip.Invoke(user.isVip);
  const CountryInfo* country = CultureInfoStorage::GetCountry(user.countryCode);
  const auto flag = country ? country->FlagIcon() : nullptr;
  countryAvailable.Invoke(flag != nullptr);
  if (flag) onCountryImageLoad.Invoke(flag);
  if (nameField) {
    // Players choose their names: what they typed is what the others read.
    nameField->literal = true;
    nameField->text = user.name;
  }
  if (rankField) rankField->text = std::to_string(user.position);
  if (timeField) timeField->text = BoardTime(user.value);
  if (!background) return;
  // With the three default colours, ranks 1 to 3 use indexes 0 to 2, while rank 0 or 4 falls to
  // userColor.
  const bool podium = user.position >= 1 && user.position <= std::ssize(rangsColors);
  background->color = user.highlighted ? localUserColor : podium ? rangsColors[user.position - 1] : userColor;
}

void LBUiBlock::Hide() const {
  if (body) body->SetActive(false);
}

ZV_DESCRIBE(LBUiBlock, Component) {
  ZV_FIELDS(rankField, nameField, timeField, background, body, localUserColor, rangsColors, userColor,
            ifIsVip, countryAvailable, onCountryImageLoad);
  ZV_OPERATIONS(Hide);
}

}  // namespace zv
