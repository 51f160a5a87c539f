/*
 * Checks the inventory rules against a small catalogue and a clock that the tests move. Grants are
 * written as action strings, parsed by MainVrelManager and stored as records of id, info and
 * filters; most checks compare that whole record as one text. Equipping, removal and expiry work
 * on the same records, so a change in one often shows in another. The last test leaves the small
 * catalogue aside and brings up the shipped economy.
 */
#include <gmock/gmock.h>

#include "economy/items/app_root.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "economy/shop/currencies.hpp"
#include "economy/shop/currency_system.hpp"
#include "foundation/events/event_hub.hpp"
#include "foundation/util/json_manager.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using testing::ElementsAre;
using Inventory = CustomizationMain;
constexpr auto kLater = SavePriority::NotImportant;

// Includes the awkward entries on purpose: retired is not active, the parent of orphan does not
// exist, and gems is a currency that the currency storage below does not know.
constexpr const char* kCatalogue = R"(
type: TotalItemsStorage
items:
  - {id: soft, typeInfo: currency, displayName: Coins}
  - {id: gems, typeInfo: currency}
  - {id: kunai, typeInfo: knife, displayName: Kunai, iconName: kunai, sortID: 5}
  - {id: bowie, typeInfo: knife}
  - {id: royal, typeInfo: knife, belongedSection: [VIP]}
  - {id: retired, typeInfo: knife, belongedSection: [VIP], active: false}
  - {id: ninja, typeInfo: skin, extraOptions: [{OptionName: Hands, Value: dark}, {OptionName: Speed, Value: "1.5"}]}
  - {id: ninja_red, typeInfo: skin, extraOptions: [{OptionName: Parent, Value: ninja}]}
  - {id: orphan, typeInfo: skin, extraOptions: [{OptionName: Parent, Value: nobody}]}
  - {id: remove_ads, typeInfo: other}
  - {id: paddle, typeInfo: other}
  - {id: bundle, typeInfo: pack}
)";

/// Stands in for the customization screen and for the player, and notes what it is told.
struct Witness : Tracked, InventoryScreen, LoadoutWearer {
  void SelectWeapon(const std::string& section) override { heard.push_back("select " + section); }
  void InventoryChanged() override { heard.emplace_back("changed"); }
  std::vector<std::string> WeaponSections() const override { return {"pistol", "knife"}; }
  void ResetWeapon() override { heard.push_back("wear " + Inventory::LastSection()); }

  std::vector<std::string> heard;
};

struct Items : testing::Test {
  Items() {
    // The game member exists before this body runs, so the replacements go into the running game.
    // Coins start at 100, the base of the currency amounts below.
    Resources::Replace("TotalItemsStorage", CookData(kCatalogue));
    Resources::Replace("CurrencyStorage",
                       CookData("{type: CurrencyStorage, currencies: [{type: soft, value: 100}]}"));
  }

  static SectionItemBase Reference(std::string itemId, std::string action = {}) {
    SectionItemBase item;
    item.itemId = std::move(itemId);
    item.action = std::move(action);
    return item;
  }
  // Takes the same road as a reward or an offer: the item comes from the reference, and what to do
  // with it from the parts between the semicolons.
  static void Grant(std::string itemId, std::string action) {
    MainVrelManager::ParseAction(Reference(std::move(itemId), std::move(action)), kLater);
  }
  // The true keeps an id such as kunai_temp; without it the lookup would give the plain kunai, and
  // the wrong record would be equipped.
  static void Equip(const std::string& id) { Inventory::EquipItem(*TotalItemsStorage::GetItem(id, true)); }

  /// The save record as "id=info[filters] id=info[filters]".
  static std::string Record() {
    // The entries stay in stored order and so do their filters, which means that a changed order
    // fails a comparison too.
    std::vector<std::string> entries;
    for (const auto& entry : SavingStorage::Data().saves) {
      entries.push_back(entry.id + "=" + entry.info + "[" + Join(entry.filters, ",") + "]");
    }
    return Join(entries, " ");
  }

  // Moves the clock and then asks for the expiry at once, so a record is up to date when this
  // returns.
  void PassHours(double hours) {
    game.DeviceClock().Advance(hours * 3600);
    Inventory::UpdateTemporaryItems();
  }

  // A fixed start makes the expiry dates in the records predictable, so they can be compared as
  // text.
  TestGame game{{.clock = std::make_shared<SteppedClock>(*DateTime::Parse("2025-03-07T16:05:09Z"))}};
};

TEST_F(Items, TheCatalogueHandsOutCopiesOfActiveItems) {
  EXPECT_FALSE(TotalItemsStorage::GetItem("retired"));
  // With false the suffix is dropped and the catalogue item comes back. With true there is a copy
  // that carries the suffix and the temporary mark, while the item in the catalogue stays
  // unmarked.
  EXPECT_EQ(TotalItemsStorage::GetItem("kunai_temp", false)->id, "kunai");
  const auto copy = TotalItemsStorage::GetItem("kunai_temp", true);
  EXPECT_EQ(copy->id, "kunai_temp");
  EXPECT_TRUE(copy->TemporaryItem);
  EXPECT_FALSE(TotalItemsStorage::Find("kunai")->TemporaryItem);
  // The low digits are the sortID plus one: 5 gives 6 here, and 3 gives 4 in the test of
  // references.
  EXPECT_EQ(copy->SortingId(), 300006);
}

TEST_F(Items, ExtraOptionsFallBackToTheParent) {
  // The red ninja has no Hands of its own, so the value comes from ninja, if the last argument
  // allows it. A parent that does not exist gives an empty value and no exception.
  EXPECT_EQ(TotalItemsStorage::GetExtraOptionValue("ninja_red", "Hands", true), "dark");
  EXPECT_EQ(TotalItemsStorage::GetExtraOptionValue("ninja_red", "Hands", false), "");
  EXPECT_EQ(TotalItemsStorage::GetExtraOptionValue("orphan", "Hands", true), "");
  EXPECT_EQ(TotalItemsStorage::GetExtraOptionValue<float>("ninja_red", "Speed", true), 1.5f);
  // The option exists but its text, dark, is not a number. That is an error, unlike an option that
  // is missing.
  EXPECT_THROW(TotalItemsStorage::GetExtraOptionValue<int>("ninja", "Hands", false), DataError);
  EXPECT_THAT(TotalItemsStorage::GetItemsWithOneParent("ninja_red", true),
              ElementsAre(TotalItemsStorage::Find("ninja_red")));
}

TEST_F(Items, ReferencesReadThroughToTheCatalogueButJsonCannotRepointThem) {
  SectionItemBase offer = Reference("kunai");
  // A sortID set on the reference wins over the 5 of the catalogue; the name still comes from
  // there until _displayName is set.
  offer.sortID = 3;
  EXPECT_EQ(offer.displayName(), "Kunai");
  EXPECT_EQ(offer.SortingId(), 300004);
  offer._displayName = "Deal";
  EXPECT_EQ(offer.displayName(), "Deal");
  EXPECT_FALSE(Reference("unknown").active());
  // The itemId in the text is ignored, so data read from JSON cannot choose which catalogue item
  // it stands for.
  EXPECT_EQ(JsonManager::FromJson<SectionItemBase>(R"({"id":"a","itemId":"royal"})")->itemId, "");
}

TEST_F(Items, ActionsGrantWhatTheySay) {
  // Each case starts from two kunai. Three more make 5, while adding the largest int stays at that
  // limit instead of wrapping around.
  const std::string kunai = "kunai=2[knife]";
  // A currency ignores the period: 100 + 250 = 350, with no expiry. For an item the period gives a
  // separate record with the suffix _temp, which holds the amount and the end date.
  const struct {
    std::string item, action, record;
  } cases[] = {
      {"soft", "add;250;24;ForPeriod", kunai + " soft=350[]"},
      {"kunai", "additional;3", "kunai=5[knife]"},
      {"kunai", "add;2147483647", "kunai=2147483647[knife]"},
      {"kunai", "add;1;if_not_exist", kunai},
      {"bowie", "add;1;if_not_exist", kunai + " bowie=1[knife]"},
      {"ninja", "add;1;24;UntilDate;ForPeriod", kunai + " ninja_temp=1;3/8/2025 4:05:09 PM[skin,temporary]"},
      {"ninja", "add;1;03/09/2025 04:05:09;UntilDate",
       kunai + " ninja_temp=1;3/9/2025 4:05:09 AM[skin,temporary]"},
      {"kunai", "remove", ""},
      {"bowie", "remove;if_exist", kunai},
      {"bundle", "pack;remove_ads[1],paddle[5],bundle[1]",
       kunai + " remove_ads=1[other] paddle=1[other] bundle=1[pack]"},
      {"kunai", "", kunai},
  };
  for (const auto& [item, action, record] : cases) {
    // Clears what the previous case left, coins included, so the amounts start over.
    SavingStorage::RemoveAll();
    Grant("kunai", "add;2");
    Grant(item, action);
    // In the pack case the paddle is granted once although five are asked for, and the bundle that
    // lists itself is recorded once instead of being opened again.
    EXPECT_EQ(Record(), record) << action;
  }
  // With if_exist, removing an item that is not owned is no error and must leave no line in the
  // log.
  EXPECT_EQ(game.TimesLogged("[RemoveItem] bowie"), 0);
}

TEST_F(Items, MalformedActionsFailAndGrantNothing) {
  const std::pair<std::string, std::string> cases[] = {{"kunai", "add"},
                                                       {"kunai", "add;many"},
                                                       {"kunai", "add;1;ForPeriod"},
                                                       {"kunai", "add;1;13/40/2025;UntilDate"},
                                                       {"gems", "add;1"},
                                                       {"unknown", "add;1"},
                                                       {"bundle", "pack"},
                                                       {"bundle", "pack;kunai[1],bowie"}};
  // The last pack starts with a good entry and ends with one that has no amount. The record
  // checked below stays empty, so a pack must be read to its end before anything is granted.
  for (const auto& [item, action] : cases) EXPECT_THROW(Grant(item, action), DataError) << action;
  EXPECT_EQ(Record(), "");
}

TEST_F(Items, RewardsShowTheirAmountAndAreGrantedOnRequest) {
  // The coin icon grows with the amount: 1, 100, 250 and 300 each get their own. Coins show their
  // amount even when it is 1, a knife from 2 upwards, and the rank is just the number.
  const struct {
    RewardInfo info;
    std::string icon, name;
  } cases[] = {{{"soft", 1}, "v_coins_medium", "1 Coins"},
               {{"soft", 100}, "v_coins_big", "100 Coins"},
               {{"soft", 250}, "v_coins_huge", "250 Coins"},
               {{"soft", 300}, "v_coins_max", "300 Coins"},
               {{"kunai", 1}, "kunai", "Kunai"},
               {{"kunai", 3}, "kunai", "3 Kunai"},
               {{"rank", 25}, "rangs_1", "25"}};
  for (const auto& [info, icon, name] : cases) {
    // With false the reward is described and not granted. The final record proves it: 100 + 20 =
    // 120 coins, and no kunai from the cases here.
    const auto reward = MainVrelManager::RewardParse(info, false);
    EXPECT_EQ(reward->iconName, icon);
    EXPECT_EQ(reward->displayName, name);
  }
  EXPECT_FALSE(MainVrelManager::RewardParse({"retired", 1}, true));
  MainVrelManager::RewardParse({"rank", 25}, true);
  MainVrelManager::RewardParse({"soft", 20}, true);
  EXPECT_EQ(Record(), "soft=120[]");
}

TEST_F(Items, OneItemOfASectionIsEquippedAndStaysSoWhenGrantedAgain) {
  Witness player;
  Inventory::SetWearer(&player);
  // Puts the last section on one that none of the items use, so the first wear entry shows whether
  // the skin changed it.
  Inventory::SetLastSection("rifle");
  for (const char* id : {"ninja", "kunai", "bowie"}) {
    Grant(id, "add;1");
    Equip(id);
  }
  // A second bowie raises the amount to 2 and keeps it selected. The wearer is not told, so three
  // entries remain for three equippings.
  Grant("bowie", "add;1");
  EXPECT_EQ(Record(), "ninja=1[skin,selected] kunai=1[knife] bowie=2[knife,selected]");
  EXPECT_THAT(player.heard, ElementsAre("wear rifle", "wear knife", "wear knife"));

  // The royal knife is not owned, so it does not become selected, yet the bowie loses its place
  // and the section ends up with nothing equipped.
  Equip("royal");
  EXPECT_TRUE(Inventory::GetSelectedItems("knife").empty());
}

TEST_F(Items, MembersCanEquipVipItemsWithoutOwningThem) {
  EXPECT_TRUE(Inventory::VipItems("knife").empty());
  Inventory::AddItem("vip_membership", 1, "other", kLater);
  // The retired knife is in the VIP section as well, but it is not active and stays out.
  EXPECT_THAT(Inventory::VipItems("knife"), ElementsAre("royal"));
  // Selecting creates a record with the amount 0 and the filter VIP, which marks the item as
  // equipped but not owned.
  Inventory::SelectItem("knife", "royal", true);
  EXPECT_EQ(Record(), "vip_membership=1[other] royal=0[knife,selected,VIP]");
}

TEST_F(Items, RemovingTheEquippedItemEquipsAnotherThatIsOwned) {
  // Leaves a record of the royal knife with the amount 0 behind. It must not be picked as a
  // replacement below, and neither must the ninja, which belongs to another section.
  Inventory::SelectItem("knife", "royal", true);
  Inventory::DeselectAll("knife");
  for (const char* id : {"kunai", "ninja"}) Grant(id, "add;1");
  // Repeated so that a choice which varied from one round to the next would be noticed.
  for (int round = 0; round < 8; ++round) {
    Grant("bowie", "add;1");
    Equip("bowie");
    Inventory::RemoveAndSelectAnother("bowie");
    ASSERT_THAT(Inventory::GetSelectedItems("knife"), ElementsAre("kunai"));
  }

  Equip("ninja");
  Witness screen;
  // Set after the rounds above, so the notes hold just what the last two removals tell the screen.
  Inventory::SetScreen(&screen);
  Inventory::RemoveAndSelectAnother("ninja");
  Inventory::RemoveAndSelectAnother("kunai");
  EXPECT_THAT(screen.heard, ElementsAre("select knife", "changed"));
}

TEST_F(Items, TemporaryCopiesRunOutWhole) {
  // A temporary record without an end date, and one for an item that is no longer active. Both are
  // gone by the first check of the record.
  Inventory::AddItem("broken_temp", "1", kLater, {{"temporary"}});
  Inventory::AddItemForPeriod("retired", 1, 1, "knife", kLater);
  Grant("bowie", "add;1");
  Grant("kunai", "add;3;24;ForPeriod");
  Inventory::RemoveItem("kunai_temp", 1);
  Equip("kunai_temp");

  PassHours(23);
  // The copy is still running, so this grant neither adds to it nor renews it: it stays at 3 - 1 =
  // 2, with one of its first 24 hours left.
  Grant("kunai", "add;1;24;ForPeriod");
  EXPECT_EQ(Record(), "bowie=1[knife] kunai_temp=2;3/8/2025 4:05:09 PM[knife,temporary,selected]");
  EXPECT_EQ(Inventory::TemporaryTimeLeft("kunai_temp"), std::chrono::hours(1));
  // Completes the 24 hours. Both copies go together, and the bowie, the one knife still owned, is
  // equipped in their place.
  PassHours(1);
  EXPECT_EQ(Record(), "bowie=1[knife,selected]");
}

TEST_F(Items, StartItemsAreGrantedOnceAndLeaveThePlayersChoiceAlone) {
  const std::string starter =
      "CustomizationInitializator: {startItems: [{id: kunai, section: knife, ammount: 1, selected: true}]}";
  Spawn(starter);
  // The second launch finds the kunai already there and grants nothing, so the amount stays at 1.
  Spawn(starter);
  EXPECT_EQ(Record(), "kunai=1[knife,selected]");

  Grant("bowie", "add;1");
  Equip("bowie");
  Inventory::RemoveItem("kunai");
  // The kunai was removed, so it is granted again. Its selected mark is not applied, because the
  // player has chosen the bowie.
  Spawn(starter);
  EXPECT_EQ(Record(), "bowie=1[knife,selected] kunai=1[knife]");
}

TEST_F(Items, TheAppRootPassesOnRealChangesOfThePushOption) {
  const Tracked listener;
  std::vector<bool> heard;
  ges_Main::AddListener("PushNotificationsEnabled", &listener, [&](const Args& args, const auto&) {
    heard.push_back(std::any_cast<bool>(args.at(0)));
  });
  Object::Create("Root")->Add<MainVrelManager>();
  // The first 1 changes nothing and the second 0 repeats the one before, so two of the four
  // settings are passed on.
  for (const float value : {1.0f, 0.0f, 0.0f, 1.0f}) Settings::SetSetting("PushNotifications", value);
  EXPECT_THAT(heard, ElementsAre(false, true));
}

TEST(ShippedEconomy, EquipsANewPlayerAndComesUpOnlyOnce) {
  TestGame game;
  // The template is brought up twice in one game, as if the launch scene were entered again. One
  // currency system must remain.
  for (int launch = 0; launch < 2; ++launch) {
    Spawn("template: Launch/Economy")->SetActive(true);
    game.Step(2);
  }
  EXPECT_EQ(Scenes::FindAll<CurrencySystemSingltone>().size(), 1u);
  for (const std::string section : {"skin", "gloves", "knife", "pistol"}) {
    // Demands exactly one selected item in each section, named after it, such as knife_default.
    EXPECT_THAT(Inventory::GetSelectedItems(section), ElementsAre(section + "_default"));
  }
}

}  // namespace
}  // namespace zv
