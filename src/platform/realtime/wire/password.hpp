#pragma once

#include <string>
#include <string_view>

// A room's lock is a salt and the hash of a key, which is derived from the password and that salt. The
// lobby shows the lock; a joiner hands in the key, which the lock does not give away.
namespace zv::wire {

/// The lock for a new room; empty for an empty password.
std::string MakeLock(std::string_view password);
/// What a joiner who knows the password shows to the relay.
std::string MakeProof(std::string_view lock, std::string_view password);
/// An empty lock takes any proof.
bool ProofOpens(std::string_view lock, std::string_view proof);
/// Whether this is the password that the lock was made from.
bool PasswordMatches(std::string_view lock, std::string_view password);

}  // namespace zv::wire
