/*
 * Checks the helpers for weighted draws, JSON, encryption and passphrases mainly at their edges:
 * nothing to draw, unreadable text, wrong lengths. The encryption test compares with a result made
 * by another tool, so key derivation, text encoding and padding must all agree with it. Tests that
 * need the game's services create a TestGame first.
 */
#include <gmock/gmock.h>

#include "foundation/assets/section_item.hpp"
#include "foundation/util/cloner.hpp"
#include "foundation/util/cryptography.hpp"
#include "foundation/util/json_manager.hpp"
#include "foundation/util/weighted_random.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

struct Weighted {
  int weight;
  int Probability() const { return weight; }
};

TEST(WeightedRandom, DrawsInProportionAmongThoseThatTakePart) {
  TestGame game;
  // The three weights that count add up to 4,000,000,000, more than a 32-bit int holds, so the sum
  // needs a wider type. Of 8000 draws, 1.5 / 4 or 3000 should fall on index 1 and 0.5 / 4 or 1000
  // on index 4. Zero, negative and filtered items get none.
  const std::vector<Weighted> items{{0}, {1'500'000'000}, {-5}, {7}, {500'000'000}, {2'000'000'000}};
  std::vector<int> draws(items.size());
  for (int i = 0; i < 8000; ++i)
    ++draws.at(RndManager::GenerateIndex(items, [](const Weighted& item) { return item.weight != 7; }));
  EXPECT_EQ(draws[0] + draws[2] + draws[3], 0);
  EXPECT_NEAR(draws[1], 3000, 150);
  EXPECT_NEAR(draws[4], 1000, 100);

  EXPECT_EQ(RndManager::GenerateIndex(std::vector<Weighted>{{0}, {1}, {0}}), 1);
  // Without a positive weight there is nothing to draw, and callers get -1 instead of an index.
  EXPECT_EQ(RndManager::GenerateIndex(std::vector<Weighted>{{0}, {-1}}), -1);
}

TEST(JsonManager, ReadsATypeChosenAtRunTime) {
  TestGame game;
  game.AllowError("");
  const TypeInfo& type = *FindType("SectionItem");
  std::shared_ptr<void> record;
  ASSERT_TRUE(JsonManager::TryConvertFromJson(R"({"id":"kunai","typeInfo":2,"unknown":[]})", type, record));
  const auto item = std::static_pointer_cast<SectionItem>(record);
  EXPECT_TRUE(item->id == "kunai" && item->typeInfo == SectionItemType::knife && item->active);
  // Comparing shared pointers compares addresses, so this shows that the clone holds a new object.
  EXPECT_NE(Cloner::Clone(std::vector{item})[0], item);

  for (const auto& [text, readable] :
       {std::pair{"null", true}, {"", true}, {"{", false}, {R"({"belongedSection":5})", false}}) {
    // The record starts out filled, to show that the call clears it whether or not the text is
    // readable.
    record = item;
    EXPECT_EQ(JsonManager::TryConvertFromJson(text, type, record), readable) << text;
    EXPECT_FALSE(record);
  }
}

// Made with: openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:open-sesame -kdfopt salt:thirteen-byte
//   -kdfopt iter:1000 PBKDF2, and then: iconv -t UTF-16LE | openssl enc -aes-256-cbc -K KEY -iv VECTOR -a -A
TEST(Cryptography, AgreesWithOpenSsl) {
  const std::string plain = "Прыжок 🏃 to the finish";
  const std::string secret = "oBk++xviTZK6YLjYYmi1UsJWbHtDdkad+Mm/8ApDijy1e5UQ5Dyvj+8nv+r1oN/3";
  const Cryptography cipher("open-sesame", "thirteen-byte");
  EXPECT_EQ(cipher.Encrypt(plain), secret);
  // Spaces in place of plus signs are accepted when decrypting.
  EXPECT_EQ(cipher.Decrypt(ReplaceAll(secret, "+", " ")), plain);
  EXPECT_EQ(cipher.Encrypt(""), "");
  for (const std::string bad : {"not Base64!", "====", "AAAA", "AAAAAAAAAAAAAAAAAAAAAA=="})
    EXPECT_THROW(cipher.Decrypt(bad), DataError) << bad;

  TestGame game;
  const std::string ofThisRun = Cryptography::Instance().Encrypt(plain);
  EXPECT_EQ(Cryptography::Instance().Decrypt(ofThisRun), plain);
  game.Restart();
  // With a fixed key and vector the result is repeatable, as above, so a different one means that
  // the restart changed them.
  EXPECT_NE(Cryptography::Instance().Encrypt(plain), ofThisRun);
}

TEST(Cryptography, PassphrasesMixTheirGroupsEvenly) {
  using Generator = Cryptography::RandomStringGenerator;
  EXPECT_FALSE(Generator::Generate(0, 3));
  EXPECT_FALSE(Generator::Generate(4, 3));
  EXPECT_THAT(Generator::Generate().size(), testing::AnyOf(8u, 9u));

  // Each group of three takes one of the eight digits from 2 to 9, so 24 characters use up all of
  // them without a repeat.
  const std::string text = *Generator::Generate(24);
  EXPECT_EQ(std::set(text.begin(), text.end()).size(), 24u);
  for (std::size_t i = 0; i < text.size(); i += 3) {
    std::string run = text.substr(i, 3);
    // Sorting puts digits before capitals and capitals before small letters, so one pattern fits
    // whatever order the group was in.
    std::ranges::sort(run);
    EXPECT_THAT(run, testing::MatchesRegex("[2-9][A-Z][a-z]"));
  }
}

}  // namespace
}  // namespace zv
