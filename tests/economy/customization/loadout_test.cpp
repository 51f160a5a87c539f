/*
 * Checks that equipped items turn into models, materials and icons on the objects that wear them.
 * Items go into the inventory, a SelectedItemsController generates its looks from them and returns
 * the choice as JSON, and a second controller can be dressed from that text. Models load over
 * time, so tests run the game for a moment between generating and looking. Further tests go
 * through the shipped catalogue, the gloves on the hands, and two animation helpers.
 */
#include "economy/customization/loadout.hpp"

#include "economy/customization/slots.hpp"
#include "economy/items/catalogue.hpp"
#include "economy/items/inventory.hpp"
#include "foundation/assets/icons.hpp"
#include "gameplay/player/hands.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

// Game time given to the models to load before a test looks at them.
constexpr double kLoadSeconds = 0.3;

// The id has to be in the catalogue, since the result is used without a check. The item is added
// first, in the section that its type names, and then equipped.
void Equip(const std::string& id) {
  const auto item = TotalItemsStorage::GetItem(id);
  CustomizationMain::AddItem(id, 1, SectionName(item->typeInfo), SavePriority::NotImportant);
  CustomizationMain::EquipItem(*item);
}

// The entries of myItems are paths below the spawned object, so the loadout slots and both models
// take part in one Generate. The scene owns the controller; the reference ends with its object.
SelectedItemsController& SpawnPlayer() {
  return *Spawn(R"(
    SelectedItemsController: {myItems: [Loadout/knife, Loadout/pistol, Loadout/rifle, Loadout/gloves, Runner, Hands]}
    children:
      - {name: Loadout, template: Player/Loadout}
      - {name: Runner, template: Player/Runner}
      - {name: Hands, template: Player/Hands}
  )")
              ->Get<SelectedItemsController>();
}

/// The skin, the held weapons and the gloves of the model below an object.
std::string Look(const Object* slot) {
  // Containers without an item add nothing, so an unarmed model gives just skin and gloves. The
  // glove is known by its first material, such as gloves_frost_0_0.
  std::string look;
  for (const auto* shown : slot->GetAllInChildren<CustomContainer>()) {
    if (!shown->LastInfo.empty()) look += shown->LastInfo + " ";
  }
  const Object* glove = slot->Find("Glove");
  return look + (glove ? glove->Get<MeshRenderer>()->MaterialName(0) : "");
}

TEST(Loadout, DressesTheLocalPlayerAndItsCopy) {
  TestGame game;
  for (const char* id : {"skin_ninja", "knife_kunai", "rifle_plasma", "gloves_frost"}) Equip(id);
  auto& local = SpawnPlayer();
  auto& copy = SpawnPlayer();

  // Without an argument the choice is taken from the inventory. No pistol is equipped, so the text
  // goes from knife straight to rifle although myItems has the pistol between them.
  const std::string loadout = local.Generate();
  EXPECT_TRUE(loadout.starts_with(R"({"syncContainers":[{"groupId":"knife","info":"knife_kunai"},)"
                                  R"({"groupId":"rifle","info":"rifle_plasma"},)"));
  copy.Generate(loadout);
  copy.ShowWeapon("rifle");  // Before its model has loaded, and unlike the local choice.
  game.Run(kLoadSeconds);
  // Both wear the same skin and gloves, but each holds its own weapon: the knife for the local
  // player, the rifle asked for on the copy.
  for (const char* model : {"Runner", "Hands"}) {
    EXPECT_EQ(Look(local.object->Find(model)), "skin_ninja knife_kunai gloves_frost_0_0");
    EXPECT_EQ(Look(copy.object->Find(model)), "skin_ninja rifle_plasma gloves_frost_0_0");
  }
  EXPECT_EQ(copy.object->Find("Hands/Rifle/Shape")->layer, copy.object->Find("Sway")->layer);
  // The right hand has to reach the grip of the rifle, to within a hundredth of a unit.
  EXPECT_LT(
      glm::distance(copy.object->Find("RightHand")->Position(), copy.object->Find("RifleGrip")->Position()),
      0.01f);

  // Four changes with no time to load in between. The last one must win, and the single child
  // below Knife shows that the kunai was not put there twice.
  for (const char* section : {"rifle", "pistol", "rifle", "knife"}) local.ShowWeapon(section);
  game.Run(kLoadSeconds);
  EXPECT_EQ(Look(local.object->Find("Runner")), "skin_ninja knife_kunai gloves_frost_0_0");
  EXPECT_EQ(local.object->Find("Runner/Knife")->ChildCount(), 1);
}

TEST(Loadout, WhatAnOwnerKeptForItsModelsGoesWithIt) {
  TestGame game;
  Equip("knife_kunai");
  for (const char* owner : {"1", "2"}) {  // The owners of a game are numbered from 1.
    auto& player = SpawnPlayer();
    // Fills the storage under the number of this owner. The second round expects the number 2, so
    // a number is not handed out again after its owner is destroyed.
    player.Generate();
    game.Run(kLoadSeconds);
    ASSERT_EQ(CustomItemStorage::GetValue(owner, "knife")->info, "knife_kunai");
    player.object->Destroy();
    // The entries are looked up one step after Destroy, by when they have to be gone.
    game.Step();
    EXPECT_FALSE(CustomItemStorage::GetValue(owner, "knife"));
  }
}

TEST(Loadout, TheLatestItemWinsAndBadOnesChangeNothing) {
  TestGame game;
  game.AllowError("Json");
  auto& copy = SpawnPlayer();
  for (const char* skin : {"skin_astro", "skin_robot", "skin_astro", "no_such_skin", "knife_kunai"}) {
    copy.Generate(SyncGroup{{{"skin", skin}}});
    // The robot gets no time to load, so the astronaut asked for next overtakes it. A late robot
    // model must not replace it.
    if (std::string(skin) != "skin_robot") game.Run(kLoadSeconds);
  }
  // Broken JSON, a list in place of an object and a group that lacks its info must all leave the
  // skin as it is. No gloves were sent, so the default pair shows.
  for (const char* text : {"", "{", "[1]", R"({"syncContainers":[{"groupId":"hat"}]})"}) copy.Generate(text);
  game.Run(kLoadSeconds);
  EXPECT_EQ(Look(copy.object->Find("Runner")), "skin_astro gloves_default_0_0");
}

TEST(Loadout, MaterialsSkipEmptyPlacesAndEventsFollowTheItem) {
  TestGame game;
  Object* model = Spawn(R"(
    SelectedItemsController: {myItems: [self, Flames]}
    MaterialChangingItem: {groupId: gloves, renderOptionId: hand, renderers: [self]}
    MeshRenderer: {materials: [{name: a}, {name: Emty}, {name: b}, {name: c}]}
    children:
      - name: Flames
        CustomizableGeneratingItem:
          groupId: gloves
          events: [{itemIds: [gloves_inferno], onActivate: [self.SetActive: true], onDeActivate: [self.SetActive: false]}]
  )");
  // The item has no third material. The error for it is allowed, and the place that asked for it
  // keeps its own material.
  game.AllowError("gloves_sport_0_2");
  model->Get<SelectedItemsController>()->Generate(SyncGroup{{{"gloves", "gloves_sport"}}});
  game.Run(kLoadSeconds);
  const auto& renderer = *model->Get<MeshRenderer>();
  int slot = 0;
  // Places named Emty are passed over without using up a number: the first place takes _0_0, the
  // third takes _0_1, and the fourth stays c for want of _0_2.
  for (const char* name : {"gloves_sport_0_0", "Emty", "gloves_sport_0_1", "c"}) {
    EXPECT_EQ(renderer.MaterialName(slot++), name);
  }
  // The item worn is not among the itemIds of the event, so onDeActivate runs and switches the
  // flames off.
  EXPECT_FALSE(model->Find("Flames")->ActiveSelf());
}

TEST(Loadout, AnItemDisplayShowsOnlyWhatIsEquipped) {
  TestGame game;
  Object* tile = Spawn(R"(
    SelectedItemsController: {myItems: [self]}
    CurrentItemDisplay: {groupId: rifle, deactivateIcon: None}
    IconGenerator: {iconPanel: Icon, icon: Icon}
    children: [{name: None}, {name: Icon, Rect: {}, Image: {}}]
  )");
  tile->Get<CustomizableItem>()->Deactivate();
  // With no rifle equipped there is nothing to pass on and no icon to show.
  EXPECT_EQ(tile->Get<SelectedItemsController>()->Generate(), R"({"syncContainers":[]})");
  EXPECT_FALSE(tile->Find("Icon")->ActiveSelf());

  Equip("rifle_plasma");
  // The tile is brought up to date by Generate; once a rifle is equipped, the icon takes the place
  // of the None object.
  tile->Get<SelectedItemsController>()->Generate();
  EXPECT_TRUE(tile->Find("Icon")->ActiveSelf());
  EXPECT_FALSE(tile->Find("None")->ActiveSelf());
  EXPECT_EQ(tile->Find("Icon")->Get<Image>()->sprite.Shared(),
            IconsLoader::GetIcon(IconType::MarketItem, "rifle_plasma"));
}

TEST(Catalogue, EveryItemHasItsIconAndModels) {
  TestGame game;
  // One preview is reused for the whole catalogue and is switched from item to item below.
  auto& inspector = *Spawn("template: Previews/Item")->GetInChildren<CustomizationIspectorModel>();
  for (const auto& item : TotalItemsStorage::Items()) {
    // The rarity serves as an index into the colours, so it must be below their number.
    EXPECT_LT(item->rarity, std::ssize(TotalItemsStorage::RarityColors())) << item->id;
    EXPECT_NE(IconsLoader::GetIcon(item->iconType, item->iconName), nullptr) << item->id;
    if (item->renderOptions.empty()) continue;
    for (const RenderOption& option : item->renderOptions) {
      // An option without any step makes at() throw, which fails the test. A model is looked up
      // under renderInfo itself, anything else under that name with _0_1 added.
      const RenderStep& step = option.renderSteps.at(0);
      const bool isModel = step.renderType == RenderType::Model;
      EXPECT_TRUE(Resources::Exists(step.renderInfo + (isModel ? "" : "_0_1"))) << step.renderInfo;
    }
    inspector.UpdateUI(item->typeInfo, item->id);
    game.Step(5);
    EXPECT_NE(inspector.object->GetInChildren<MeshRenderer>(), nullptr) << item->id;
  }
}

TEST(Hands, WearTheFingersOfTheSkinOrOfItsParent) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"skin_robot", "FullGloves", "steel"}, {"skin_ember", "FingerlessGloves", "tan"}};
  for (const auto& [skin, shown, material] : cases) {
    // A new game for each skin, so that the one equipped before does not carry over.
    TestGame game;
    Equip(skin);
    Object* hand = Spawn("template: CustomizationItems/Hand");
    game.Run(kLoadSeconds);
    // The two pairs exclude each other: one is active and the other is not.
    EXPECT_NE(hand->Find("FullGloves")->ActiveSelf(), hand->Find("FingerlessGloves")->ActiveSelf());
    EXPECT_TRUE(hand->Find(shown)->ActiveSelf());
    EXPECT_EQ(hand->Find(shown)->Get<MeshRenderer>()->MaterialName(0), material);
  }
}

TEST(AnimationSwitcher, StartsAClipAtItsPhaseAndSpeed) {
  TestGame game;
  Object* lift = Spawn(R"(
    ClipPlayer: {clips: [{name: rise, clip: {tracks: [{property: position, ease: linear, keys: [[0, 0], [4, 4]]}]}}]}
    AnimationSwitcher: {blocks: [{controller: self, animName: rise, time: 0.5, speed: 2}]}
  )");
  // Ten steps of 0.05 make half a second, or one second of the clip at speed 2. The phase 0.5
  // starts the four-second clip at 2, so it stands at 3, and the linear track gives a height of 3.
  game.Step(10, 0.05f);
  EXPECT_NEAR(lift->LocalPosition().y, 3, 1e-3);
}

TEST(Hands, WiggleThroughTheirPointsAndComeToRest) {
  TestGame game;
  auto& wiggle = *Spawn("template: Player/Hands")->GetInChildren<HandsWiggle>();
  wiggle.Wiggle();
  // The hands must first dip below their rest and then rise above it, each within a second. After
  // two more seconds they have to be back at zero.
  EXPECT_TRUE(game.RunUntil([&] { return wiggle.object->LocalPosition().y < -0.02f; }, 1));
  EXPECT_TRUE(game.RunUntil([&] { return wiggle.object->LocalPosition().y > 0.005f; }, 1));
  game.Run(2);
  EXPECT_NEAR(wiggle.object->LocalPosition().y, 0, 1e-3);
}

}  // namespace
}  // namespace zv
