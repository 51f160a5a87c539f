#pragma once

#include "foundation/ui/pop_ups.hpp"
#include "foundation/ui/section_list.hpp"

namespace zv {

/// The data asset "NewsStorage": what the menu tells the player, each entry once.
class NewsStorage : public SortedScriptable {
 public:
  /// A button of an entry.
  struct ActionBlock {
    std::string displayName;
    std::string value;  ///< "GoToSection;shop/cases"
  };

  /// One entry: a picture, a title, some words and its buttons.
  struct NewsContainer : BaseItem {
    std::vector<ActionBlock> actions;

    /// Active, and never shown to this player.
    bool Available() const;
  };

  /// The stored setting with the ids of the entries shown, joined by ";".
  static constexpr std::string_view kShownKey = "ShownNewsInfo";

  std::vector<NewsContainer> news;

  void Sort() override { SortItems(news); }

  /// Null when the package has none.
  static NewsStorage* Storage();
  static const std::vector<NewsContainer>& News();
  /// The ids shown so far, read once in a run.
  static std::vector<std::string>& ShownNews();
  static const NewsContainer* GetAd(std::string_view id);
  /// Adds the entries' ids to those shown, each once, and stores them.
  static void NewsAreShown(const std::vector<NewsContainer>& entries);
  static void SaveShown(const std::vector<std::string>& ids);
};

/// The news pop-up, which lists the entries that it was opened with.
class NewsManager : public InfoPopUP {
 public:
  Ref<SectionFilterManager> sectionFilterManager;

  /// Opens the pop-up with every entry not shown yet. Whether there was one.
  static bool TryShowLatest();
  /// Takes the entries, a std::vector<NewsStorage::NewsContainer>.
  void UpdateFunctionality(const Args& infos) override;
};

/// The view of one entry.
class NewsBlock : public SectionBlock {
 public:
  Ref<Text> description;
  Ref<Object> buttonsContent;  ///< Its first child is never used as a button.
  Ref<Object> buttonBlock;

  void GenerateUI(const ListItem& info) override;
};

/// A button of an entry, which may open a section of the menu and then closes the pop-up.
class NewsButtonActionParser : public InfoMesButtonUI {
 public:
  std::string parsingValue;

  void Generate(const NewsStorage::ActionBlock& action);
  void Parse();
};

}  // namespace zv
