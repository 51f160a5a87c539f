/*
 * Encrypts text to Base64 and back. Encrypt converts UTF-8 to little-endian UTF-16, runs the
 * cipher over it and encodes the result; Decrypt takes the same steps in reverse. Both go through
 * Transform, which uses the key and vector that the constructor derived, until Dispose wipes them.
 * The shared instance combines a random passphrase with the packaged salt.
 */
#include "foundation/util/cryptography.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/app.hpp"
#include "engine/core/describe.hpp"
#include "engine/resources/resources.hpp"

namespace zv {
namespace {

constexpr int kIterations = 1000;
constexpr int kPassphraseLength = 16;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateMask = 0x3FF;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kReplacement = 0xFFFD;

const unsigned char* BytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* RoomIn(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

int SizeOf(std::string_view text) {
  return static_cast<int>(text.size());
}

std::string ToUtf16(std::string_view text) {
  std::string bytes;
  const auto put = [&](char32_t unit) {
    bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  };
  for (const char32_t character : DecodeUtf8(text)) {
    // U+1F600 becomes D83D DE00: 0xF600 >> 10 is 0x3D, and the low ten bits are 0x200. The low
    // half needs no subtraction, as 0x10000 has no bits there.
    if (character >= kFirstPaired) put(kHighSurrogate + ((character - kFirstPaired) >> 10));
    put(character >= kFirstPaired ? kLowSurrogate + (character & kSurrogateMask) : character);
  }
  return bytes;
}

std::string FromUtf16(std::string_view bytes) {
  const auto unitAt = [&](std::size_t i) -> char32_t {
    // An odd last byte, or a read past the end, gives the replacement character. That is no low
    // surrogate, so a high one at the end finds no partner.
    return i + 1 < bytes.size() ? BytesOf(bytes)[i] | BytesOf(bytes)[i + 1] << 8 : kReplacement;
  };
  const auto is = [](char32_t unit, char32_t surrogate) { return (unit & ~kSurrogateMask) == surrogate; };
  std::u32string text;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const char32_t unit = unitAt(i);
    if (is(unit, kHighSurrogate) && is(unitAt(i + 2), kLowSurrogate)) {
      // Skips the low half here; the loop's own step then skips the rest of the pair.
      i += 2;
      text += kFirstPaired + ((unit & kSurrogateMask) << 10) + (unitAt(i) & kSurrogateMask);
    } else {
      // A surrogate without its partner can't be encoded as UTF-8, so it is replaced.
      text += is(unit, kHighSurrogate) || is(unit, kLowSurrogate) ? kReplacement : unit;
    }
  }
  return EncodeUtf8(text);
}

std::string ToBase64(std::string_view bytes) {
  // Four characters for every three bytes begun, plus the terminating zero that EVP_EncodeBlock
  // writes. For 4 bytes that is room for 9, cut back to 8.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(RoomIn(text), BytesOf(bytes), SizeOf(bytes)));
  return text;
}

/// Deals its cards in a random order, each once before any comes again.
template <class Cards>
class Deck {
 public:
  explicit Deck(Cards cards) : cards_(std::move(cards)) {}

  auto Deal(Random& random) {
    if (left_ == 0) left_ = static_cast<int>(cards_.size());
    --left_;
    // The first left_ cards are still to be dealt in this round. The chosen one is swapped behind
    // them, so it can't come again until left_ reaches 0 and the round restarts.
    std::swap(cards_[random.Range(0, left_)], cards_[left_]);
    return cards_[left_];
  }

 private:
  Cards cards_;
  int left_ = 0;
};

std::string PackagedSalt() {
  const auto settings = Resources::Load<CryptographySettings>("CryptographySettings");
  if (!settings) throw DataError("The package has no CryptographySettings");
  return settings->salt;
}

/// The cipher of this run.
struct SharedCipher {
  // The dereference holds because a positive fixed length always yields a string.
  Cryptography cipher{*Cryptography::RandomStringGenerator::Generate(kPassphraseLength), PackagedSalt()};
};

}  // namespace

std::string FromBase64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  // EVP_DecodeBlock counts padding as zero bytes and returns -1 on bad input. "TQ==" gives 3, less
  // 2 for padding, leaving the single byte "M"; -1 is below any padding and throws.
  const int size = EVP_DecodeBlock(RoomIn(bytes), BytesOf(text), SizeOf(text));
  const int padding = text.ends_with("==") ? 2 : text.ends_with('=');
  if (size < padding) throw DataError("The text is not Base64");
  bytes.resize(size - padding);
  return bytes;
}

std::optional<std::string> Cryptography::RandomStringGenerator::Generate(int minLength, int maxLength) {
  if (minLength < 1 || maxLength < minLength) return std::nullopt;
  std::uint64_t seed = 0;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&seed), sizeof seed) != 1) {
    throw std::runtime_error("The system has no random bytes to give");
  }
  Random random(seed);

  using Characters = Deck<std::string>;
  Characters lower("abcdefgijkmnopqrstwxyz"), upper("ABCDEFGHJKLMNPQRSTWXYZ"), digits("23456789");
  // A deck of decks: every three characters take one from each group, in random order. A text of 8
  // therefore has at least two of each kind.
  Deck groups(std::array{&lower, &upper, &digits});
  std::string text(random.Range(minLength, maxLength), ' ');
  for (char& character : text) character = groups.Deal(random)->Deal(random);
  return text;
}

Cryptography::Cryptography(std::string_view passphrase, std::string_view salt) {
  // Fills 48 bytes in one derivation: the first 32 are the key, the last 16 the vector.
  if (!PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), SizeOf(passphrase), BytesOf(salt), SizeOf(salt), kIterations,
                              static_cast<int>(keyAndVector_.size()), keyAndVector_.data())) {
    throw std::runtime_error("Can't derive the cipher's key");
  }
}

Cryptography& Cryptography::Instance() {
  return state<SharedCipher>().cipher;
}

std::string Cryptography::Encrypt(std::string_view plainText) const {
  // Empty text stays empty both ways. Other text can't encrypt to nothing, since padding fills at
  // least one block.
  return plainText.empty() ? std::string() : ToBase64(Transform(ToUtf16(plainText), true));
}

std::string Cryptography::Decrypt(std::string_view cipherText) const {
  if (cipherText.empty()) return {};
  // A "+" that went through a URL arrives as a blank.
  return FromUtf16(Transform(FromBase64(ReplaceAll(cipherText, " ", "+")), false));
}

void Cryptography::Dispose() {
  // Unlike a plain memset, this wipe isn't optimized away. The destructor may repeat it without
  // harm.
  OPENSSL_cleanse(keyAndVector_.data(), keyAndVector_.size());
  disposed_ = true;
}

std::string Cryptography::Transform(std::string_view input, bool encrypt) const {
  if (disposed_) throw std::logic_error("The cipher has been disposed of");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes become 32, within the 36
  // reserved.
  std::string output(input.size() + kBlockSize, '\0');
  int body = 0, tail = 0;
  const bool done = EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyAndVector_.data(),
                                      keyAndVector_.data() + kKeySize, encrypt) &&
                    EVP_CipherUpdate(context.get(), RoomIn(output), &body, BytesOf(input), SizeOf(input)) &&
                    EVP_CipherFinal_ex(context.get(), RoomIn(output) + body, &tail);
  // When decrypting, wrong padding shows up only in the final step.
  if (!done) throw DataError("The cipher text is damaged, or was written with another key");
  output.resize(body + tail);
  return output;
}

ZV_DESCRIBE(CryptographySettings) {
  ZV_FIELDS(salt);
}

}  // namespace zv
