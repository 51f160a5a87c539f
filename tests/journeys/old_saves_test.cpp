/*
 * Fills a fresh game with settings and saves in an older form, then checks what turns up in the
 * inventory, the coin balance and the stored records. The first test goes through two full
 * launches, because the second must find nothing left to take over. The second test calls the
 * takeover directly and feeds it unreadable arrays.
 */
#include "economy/items/old_saves.hpp"
#include "economy/items/inventory.hpp"
#include "engine/storage/stored_settings.hpp"
#include "support/journey.hpp"

namespace zv {
namespace {

using Inventory = CustomizationMain;

TEST(OldSaves, AnOldInstallIsTakenOverOnce) {
  TestGame game;
  game.Enter();
  StoredSettings::SetInt("money", 1750);
  StoredSettings::SetInt("knife_cases", 43);
  // This count is expected to stay where it is: the saves already hold gloves_case_1 with 2, and
  // the result remains 2, not 11.
  StoredSettings::SetInt("gloves_cases", 9);
  SavingStorage::Save({{"gloves_case_1", "2"}, {"no_ads", "1", {"other"}}, {"SavedSettings", "{}"}});
  StoredSettings::SetString("knives_slotsID", "AQIAAAANAAAAYwAAABYAAAAZAAAA");  // 2, 13, 99, 22, 25
  StoredSettings::SetString("gloves_slotsID", "AQMAAAA=");                      // 3
  game.ExpectError("1750");
  game.ExpectError("43");

  // Had the first launch left the old keys behind, the second could add them again, giving 86
  // knife cases instead of 43.
  for (int launch = 0; launch < 2; ++launch) {
    game.Restart();
    ASSERT_TRUE(LaunchToMenu(game));
    EXPECT_EQ(TextOf(game, "Coins/Balance"), "1750");
    EXPECT_EQ(Inventory::ItemCount("knife_case"), 43);
    EXPECT_EQ(Inventory::ItemCount("gloves_case_1"), 2);
    // The record moves from no_ads to remove_ads with its value and its extra list unchanged.
    EXPECT_EQ(SavingStorage::TryGetValue("remove_ads"), (SaveContainer{"remove_ads", "1", {"other"}}));
    for (const auto& [id, section] : {std::pair{"knife_kunai", "knife"},
                                      {"knife_elite_dragon", "knife"},
                                      {"pistol_revolver", "pistol"},
                                      {"rifle_default", "rifle"},
                                      {"gloves_tactical", "gloves"}}) {
      EXPECT_EQ(SavingStorage::TryGetValue(id), (SaveContainer{id, "1", {section}}));
    }
    EXPECT_EQ(Inventory::GetItems("knife").size(), 4u) << "with the Cleaver of the welcome event";
    for (const char* key : {"money", "knife_cases", "knives_slotsID", "gloves_slotsID"}) {
      EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
    }
    EXPECT_TRUE(StoredSettings::HasKey("gloves_cases"));
    EXPECT_FALSE(SavingStorage::TryGetValue("no_ads"));
    EXPECT_FALSE(SavingStorage::TryGetValue("SavedSettings"));
  }
}

TEST(OldSaves, ADamagedArrayIsLoggedAndHarmsNothingElse) {
  // No Base64, half a number, another type, nothing.
  for (const char* damaged : {"A?*!", "AQIA", "AgIAAAA=", ""}) {
    TestGame game;
    game.Enter();
    game.ExpectError("knives_slotsID is damaged");
    StoredSettings::SetString("knives_slotsID", damaged);
    StoredSettings::SetString("gloves_slotsID", "AQMAAAA=");
    // No launch to the menu happens here, so the welcome event adds no knife and the list can be
    // empty.
    OldSavesReciever::Refresh();
    EXPECT_TRUE(Inventory::GetItems("knife").empty()) << damaged;
    EXPECT_TRUE(Inventory::ItemExist("gloves_tactical")) << damaged;
  }
}

}  // namespace
}  // namespace zv
