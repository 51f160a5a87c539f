#pragma once

namespace zv {

/// What other players' messages make this game write to its log. A sender brings a few lines a second, and
/// then one line that says it brings more, and no more of its lines until it has been quiet for a while; so
/// nobody can push the game's own lines out of the capped log that a bug report sends.
class PeerLog {
 public:
  /// Whether a line about a message of that player's may be written now. The game's own lines always may.
  static bool Allows(int sender);

  // What the client tells it of the room.
  /// This game came into a room, where the players' numbers start anew.
  static void Joined();
  /// That player left; its number is never given again in this room.
  static void Left(int sender);
};

}  // namespace zv
