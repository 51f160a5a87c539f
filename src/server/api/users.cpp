/*
 * Finds the player behind a request and keeps what the game reports about them. Handlers that
 * write go through Sender, which creates an unknown player, so their updates always have a row to
 * work on. GetUserInfo only looks, so asking for a record creates nobody. The save record is
 * checked when it comes in and handed back as the same text.
 */
#include "engine/core/text.hpp"
#include "server/api/handlers.hpp"

namespace zv::api {
namespace {

constexpr std::size_t kMaxIdBytes = 128;
constexpr std::size_t kMaxTokenBytes = 4096;
// The cut is made on the decoded name and not on its UTF-8 bytes, so a letter of two bytes counts
// once.
constexpr std::size_t kNameLetters = 32;

/// Who a request says it is from. Without an account it is the device's guest.
struct Identity {
  std::string account;
  std::string device;
};

// The device is needed even with an account, because Sender may have to look for its guest. The
// type is put before the id, so that the same id from two services makes two accounts: type "a"
// with id "7" becomes "a:7".
Identity IdentityOf(const Request& request) {
  const std::string& type = TextIn(request.body, "socialType", kMaxIdBytes);
  const std::string& id = TextIn(request.body, "socialID", kMaxIdBytes);
  const std::string& device = TextIn(request.body, "deviceID", kMaxIdBytes);
  if (device.empty()) throw DataError("deviceID is empty");
  return {type == "none" || id.empty() ? "" : type + ":" + id, device};
}

// A row that has an account is no longer its device's guest. Whoever plays there without an
// account afterwards gets a new row.
std::optional<UserId> Find(const Request& request, const Identity& identity) {
  auto query =
      identity.account.empty()
          ? request.Query("SELECT id FROM users WHERE account IS NULL AND device = ?", identity.device)
          : request.Query("SELECT id FROM users WHERE account = ?", identity.account);
  if (!query.executeStep()) return std::nullopt;
  return query.getColumn(0).getInt64();
}

UserId Guest(const Request& request, const std::string& device) {
  // The empty account makes Find look by device.
  if (const auto known = Find(request, {"", device})) return *known;
  request.Execute("INSERT INTO users (device) VALUES (?)", device);
  return request.database.getLastInsertRowid();
}

/// A record that the game could not read back would lock its player out of syncing.
void CheckSaveRecord(const Value& record) {
  // Parsed only as a test; the record itself is stored unchanged.
  if (!DateTime::Parse(record.At("lastChange").AsString())) throw DataError("lastChange is no date");
  const auto checkText = [](const Value& text) {
    if (!text.IsNull() && !text.IsString()) throw DataError("an entry holds something other than text");
  };
  for (const Value& entry : record.At("saves").AsList()) {
    checkText(entry.At("id"));
    checkText(entry.At("info"));
    // Null stands for no filters and would not do as a list.
    if (entry.At("filters").IsNull()) continue;
    for (const Value& filter : entry.At("filters").AsList()) checkText(filter);
  }
}

}  // namespace

// The guest's row gets the account and keeps its id, so results stored under that id stay with the
// player. If the account is already known, its row is used and the guest's is left alone.
UserId Sender(const Request& request) {
  const Identity identity = IdentityOf(request);
  if (const auto known = Find(request, identity)) return *known;
  // A new account takes over what its player has done as the device's guest.
  const UserId user = Guest(request, identity.device);
  if (!identity.account.empty())
    request.Execute("UPDATE users SET account = ? WHERE id = ?", identity.account, user);
  return user;
}

std::string GetUserInfo(const Request& request) {
  // SQLite numbers rows from 1, so 0 matches nobody and an unknown player gets the same refusal as
  // one without a record.
  const UserId user = Find(request, IdentityOf(request)).value_or(0);
  auto query = request.Query("SELECT record FROM users WHERE id = ? AND record IS NOT NULL", user);
  if (!query.executeStep()) throw DataError("no record of this player");
  return query.getColumn(0).getString();
}

std::string SendUserInfo(const Request& request) {
  // Comes before the update, so a bad record leaves the last good one in place.
  CheckSaveRecord(request.Data());
  // Cut, not refused: a long name must not cost its player the save.
  const std::string name = EncodeUtf8(DecodeUtf8(request.body.At("Name").AsString()).substr(0, kNameLetters));
  request.Execute("UPDATE users SET name = ?, country = ?, vip = ?, record = ? WHERE id = ?", name,
                  NumberIn(request.body, "cCode", INT32_MIN, INT32_MAX),
                  NumberIn(request.body, "isVip", 0, 1), request.body.At("data").AsString(), Sender(request));
  return "ok";
}

std::string Session(const Request& request) {
  // A request that doesn't begin a session adds 0 but still moves last_seen.
  const int begun = request.Data().At("newSession").AsBool() ? 1 : 0;
  request.Execute("UPDATE users SET sessions = sessions + ?, last_seen = ? WHERE id = ?", begun,
                  request.now.ToIso(), Sender(request));
  return "ok";
}

std::string SendPushToken(const Request& request) {
  // The game's "0" means no token and is stored as NULL.
  request.Execute("UPDATE users SET push_token = NULLIF(?, '0') WHERE id = ?",
                  TextIn(request.body, "PushToken", kMaxTokenBytes), Sender(request));
  return "ok";
}

}  // namespace zv::api
