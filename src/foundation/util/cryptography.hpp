#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

/// The bytes that a Base64 text stands for. Throws DataError.
std::string FromBase64(std::string_view text);

/// The data asset "CryptographySettings".
struct CryptographySettings {
  std::string salt;  ///< 13 bytes.
};

/// A text cipher: AES-256-CBC over UTF-16, written as Base64, with key and vector derived from a passphrase.
class Cryptography {
 public:
  /// Passphrases that mix small letters, capitals and digits evenly, and leave out those that look alike.
  class RandomStringGenerator {
   public:
    static constexpr int DefaultMinStringLength = 8;
    static constexpr int DefaultMaxStringLength = 10;

    static std::string Generate() { return *Generate(DefaultMinStringLength, DefaultMaxStringLength); }
    static std::optional<std::string> Generate(int length) { return Generate(length, length); }
    /// Shorter than `maxLength` unless the bounds are equal. Null for bad bounds.
    static std::optional<std::string> Generate(int minLength, int maxLength);
  };

  Cryptography(std::string_view passphrase, std::string_view salt);
  ~Cryptography() { Dispose(); }

  /// Its passphrase is drawn anew in every run, so what it writes can't be read in another.
  static Cryptography& Instance();

  std::string Encrypt(std::string_view plainText) const;
  /// Throws DataError on bad Base64 or padding.
  std::string Decrypt(std::string_view cipherText) const;
  /// Wipes the key; the cipher can't be used afterwards.
  void Dispose();

 private:
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kBlockSize = 16;

  std::string Transform(std::string_view input, bool encrypt) const;

  std::array<std::uint8_t, kKeySize + kBlockSize> keyAndVector_{};
  bool disposed_ = false;
};

}  // namespace zv
