/*
 * Plays the part of an advertising service with templates of the game's own. A load is answered a
 * frame later and marks its kind as loaded; showing a full-screen kind uses up that mark and
 * starts a routine that opens a card, passes its outcome to the listener and waits until the card
 * is gone. Card and banner are kept in one shared Stage. A kind needs its listener before it is
 * loaded.
 */
#include "platform/ads/placeholder_ads.hpp"

#include <map>
#include <set>

#include "engine/core/describe.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "platform/answer_later.hpp"

namespace zv {

/// A full-screen card that counts down in real time, and can be closed from then on.
class PlaceholderAdCard : public Component {
 public:
  float seconds = 3;
  bool skippable = false;  ///< It can be closed sooner, which earns nothing.
  Ref<Text> countdown;
  Ref<Image> progress;
  Event<> onWatched;
  Event<bool> onClosed;  ///< With whether it was watched to its end.

  void Close() {
    // A card already on its way out is ignored, so two calls in one frame can't earn two rewards.
    if (object->IsBeingDestroyed() || !(Watched() || skippable)) return;
    object->Destroy();
    onClosed.Invoke(Watched());
  }

 private:
  bool Watched() const { return elapsed_ >= seconds; }

  void OnCreate() override { ShowProgress(); }
  void OnFrame() override {
    // Stands before the return below, so that the key still closes a card that has run out.
    if (Input::Pressed(Key::escape)) Close();
    if (Watched()) return;
    elapsed_ += app().time.unscaledDelta;
    ShowProgress();
    // Reached once: from the next frame on, the return above comes first.
    if (Watched()) onWatched.Invoke();
  }
  void ShowProgress() {
    // Rounded up, so 0 appears only when the time is over: with 3 seconds, 1.2 elapsed shows 2 and
    // a bar of 0.4.
    countdown->text = std::to_string(RoundToInt(std::ceil(seconds - elapsed_)));
    progress->fillAmount = std::min(1.0f, elapsed_ / seconds);
  }

  float elapsed_ = 0;
};

ZV_DESCRIBE(PlaceholderAdCard, Component) {
  ZV_FIELDS(seconds, skippable, countdown, progress, onWatched, onClosed);
  ZV_OPERATIONS(Close);
}

namespace {

/// What is on screen. It also owns the routine of the card.
struct Stage : Tracked {
  Ref<Object> card;
  Ref<Object> banner;
};

class PlaceholderAds final : public AdService {
 public:
  explicit PlaceholderAds(std::function<Object*()> cardParent) : cardParent_(std::move(cardParent)) {}

  void Initialize(const std::string&, std::function<void(Configuration)> onInitialized) override {
    AnswerLater([onInitialized] { onInitialized({.provider = "placeholder"}); });
  }

  void Subscribe(AdsTypes type, AdListener& listener) override { listeners_[type] = &listener; }

  void Load(AdsTypes type, const std::string&) override {
    AnswerLater([this, type] {
      // A set, so two loads of one kind still allow one showing.
      loaded_.insert(type);
      listeners_.at(type)->OnLoaded();
    });
  }

  void Show(AdsTypes type, const std::string&) override {
    if (type == AdsTypes::Banner) return ShowBanner();
    AdListener& listener = *listeners_.at(type);
    Stage& stage = state<Stage>();
    // Checked before the load is used up, so an advertisement refused here can still be shown
    // later.
    if (stage.card) return listener.OnFailedToDisplay("another advertisement is showing");
    if (!loaded_.erase(type)) return listener.OnFailedToDisplay("no advertisement is loaded");
    StartRoutine(&stage, PlayCard(type, &listener));
  }

  // The banner has one size.
  void SetBannerParameter(const std::string&, const std::string&, const std::string&) override {}

  void HideBanner(const std::string&) override {
    if (Object* banner = state<Stage>().banner) banner->SetActive(false);
  }

 private:
  void ShowBanner() {
    Stage& stage = state<Stage>();
    if (!stage.banner) {
      stage.banner = Instantiate(LoadTemplate("Ads/Banner"));
      stage.banner->KeepOnSceneLoad();
      // Connected where the banner is made, not at each showing, so one click is reported once.
      stage.banner->GetInChildren<Button>()->onClick.Connect(
          &stage, [this] { listeners_.at(AdsTypes::Banner)->OnClicked(); });
    }
    stage.banner->SetActive(true);
  }

  Routine PlayCard(AdsTypes type, AdListener* listener) {
    const bool rewarded = type == AdsTypes::Rewarded;
    Stage& stage = state<Stage>();
    stage.card = Instantiate(LoadTemplate(rewarded ? "Ads/RewardedCard" : "Ads/Card"), cardParent_());
    // Runs inside Close, while the routine below is still waiting, which puts the reward before
    // OnHidden.
    stage.card->Get<PlaceholderAdCard>()->onClosed.Connect(&stage, [rewarded, listener](bool watched) {
      if (rewarded && watched) listener->OnRewardReceived();
    });
    listener->OnDisplayed();
    // Also when the card goes with its canvas, whoever waits for it must hear.
    co_await WaitUntil([&] { return !stage.card; });
    listener->OnHidden();
  }

  std::function<Object*()> cardParent_;
  std::map<AdsTypes, AdListener*> listeners_;
  std::set<AdsTypes> loaded_;
};

}  // namespace

std::shared_ptr<AdService> MakePlaceholderAds(std::function<Object*()> cardParent) {
  return std::make_shared<PlaceholderAds>(std::move(cardParent));
}

}  // namespace zv
