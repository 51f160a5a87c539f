/*
 * Makes and checks the locks of rooms with a password. A proof is a slow hash of the password with
 * the lock's salt; the lock holds that salt and a fast hash of the proof, so it can check a proof
 * without containing it. An empty lock stands for no password.
 */
#include "platform/realtime/wire/password.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace zv::wire {
namespace {

// As slow as the main thread can afford: a few milliseconds.
constexpr int kIterations = 10'000;
constexpr char kSeparator = ':';

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

template <class Container>
std::string Hex(const Container& bytes) {
  return fmt::format("{:02x}", fmt::join(bytes, ""));
}

const unsigned char* Data(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string_view SaltOf(std::string_view lock) {
  // Without a separator the whole text is the salt, which lets MakeLock hand MakeProof a bare
  // salt.
  return lock.substr(0, lock.find(kSeparator));
}

std::string LockFor(std::string_view salt, std::string_view proof) {
  Digest digest{};
  // This hashes the proof's hex text, not the key bytes behind it.
  SHA256(Data(proof), proof.size(), digest.data());
  return fmt::format("{}{}{}", salt, kSeparator, Hex(digest));
}

}  // namespace

std::string MakeLock(std::string_view password) {
  if (password.empty()) return {};
  std::array<unsigned char, 16> random{};
  if (RAND_bytes(random.data(), random.size()) != 1) throw std::runtime_error("No random source for a salt");
  // 16 bytes make 32 digits, so a lock has 32 + 1 + 64 = 97 characters.
  const std::string salt = Hex(random);
  return LockFor(salt, MakeProof(salt, password));
}

std::string MakeProof(std::string_view lock, std::string_view password) {
  if (lock.empty() || password.empty()) return {};
  const std::string_view salt = SaltOf(lock);
  Digest key{};
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Data(salt),
                        static_cast<int>(salt.size()), kIterations, EVP_sha256(), key.size(),
                        key.data()) != 1) {
    throw std::runtime_error("The room key could not be derived");
  }
  return Hex(key);
}

bool ProofOpens(std::string_view lock, std::string_view proof) {
  // An empty lock takes any proof, whereas PasswordMatches then takes just an empty password.
  return lock.empty() || LockFor(SaltOf(lock), proof) == lock;
}

bool PasswordMatches(std::string_view lock, std::string_view password) {
  return lock.empty() ? password.empty() : ProofOpens(lock, MakeProof(lock, password));
}

}  // namespace zv::wire
