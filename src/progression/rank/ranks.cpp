/*
 * Keeps the player's experience in the stored settings and derives the rank from it when needed,
 * so the rank itself is never stored. When the component is created, it makes sure the setting
 * exists, then fills the text and the icon once from that value.
 */
#include "progression/rank/ranks.hpp"

#include "engine/core/describe.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/assets/icons.hpp"

namespace zv {
namespace {

constexpr std::string_view kExperienceKey = "rank";

}  // namespace

RanksManager* RanksManager::Instance() {
  return FindInstance<RanksManager>();
}

int RanksManager::CurrentExp() {
  return StoredSettings::GetInt(kExperienceKey);
}

void RanksManager::StoreExp(int experience) {
  StoredSettings::SetInt(kExperienceKey, experience);
  StoredSettings::Flush();
}

std::shared_ptr<Sprite> RanksManager::GenerateIcon(int rank) {
  return IconsLoader::GetIcon(IconType::Ranks, "rangs_" + std::to_string(rank));
}

void RanksManager::OnCreate() {
  if (!StoredSettings::HasKey(kExperienceKey)) StoreExp(0);
  curr = Rank();
  rang_text->text = std::to_string(CurrentExp());
  // Experience 45 lies between borders 40 and 110, so the rank is 2 and the text reads "45/110".
  // From 2500 on the rank is 11, the last index, and the number stands alone because no further
  // border exists.
  if (curr + 1 < std::ssize(rang_borders)) rang_text->text += "/" + std::to_string(rang_borders[curr + 1]);
  rankUI->SetSprite(GenerateIcon(curr));
}

ZV_DESCRIBE(RanksManager, Component) {
  ZV_FIELDS(rankUI, rang_text);
}

}  // namespace zv
