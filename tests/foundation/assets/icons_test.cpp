/*
 * Checks that an icon view switches between an instantiated template and an atlas sprite without
 * keeping remains of the previous icon. The one view goes through all the steps in turn, so each
 * check also depends on the state left by the update before it.
 */
#include "foundation/assets/icons.hpp"

#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

TEST(Icons, AViewShowsATemplateOrASpriteAndLeavesNothingBehind) {
  TestGame game;
  Resources::Replace("MarketplaceIcons/medal", CookObject("{tag: medal}"));
  Object* view = Spawn("{Icon: {}, IconGenerator: {iconPanel: self, icon: self}}");
  auto& icons = *view->Get<IconGenerator>();
  const auto shows = [&] { return std::make_pair(view->ChildCount(), view->Get<Image>()->Enabled()); };

  icons.UpdateIcon(IconGenerateType::fromTemplate, IconType::MarketItem, "medal");
  // Repeating the update must replace the child; two children would mean that the first was left
  // behind.
  icons.UpdateIcon(IconGenerateType::fromTemplate, IconType::MarketItem, "medal");
  game.Step();
  EXPECT_EQ(shows(), std::make_pair(1, false));
  EXPECT_EQ(view->Child(0)->tag, "medal");

  icons.UpdateIcon(IconGenerateType::fromAtlas, IconType::MarketItem, "soft");
  game.Step();
  EXPECT_EQ(shows(), std::make_pair(0, true));
  EXPECT_EQ(view->Get<Image>()->sprite.Get(), IconsLoader::GetIcon(IconType::MarketItem, "soft").get());

  game.ExpectError("[IconsLoader]<GetIcon> Can't find icon of type: CountryFlag, with name: atlantis");
  icons.UpdateIcon(IconGenerateType::fromAtlas, IconType::CountryFlag, "atlantis");
  // A failed lookup clears the sprite, so the earlier "soft" icon does not linger.
  EXPECT_FALSE(view->Get<Image>()->sprite);
}

}  // namespace
}  // namespace zv
