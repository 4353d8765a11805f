/*
 * Builds a canvas holding four house-ad placements and keeps their visibility, position and
 * countdown text equal to the state of the current AdService. ensure() makes the objects and
 * reuses them while the engine stays the same. From then on each late update advances the service
 * by unscaled time and calls sync(), which copies the service's state to the UI. Close buttons
 * change nothing on screen themselves: they tell the service, and a following sync hides the
 * panel.
 */
#include "platform/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace cc {
namespace {

constexpr glm::vec2 kReference{1280.0f, 720.0f};
const Color kStrip = hexColor(0x2B2D42);
const Color kAccent = hexColor(0xF4A261);
const Color kShade{0.0f, 0.0f, 0.0f, 0.85f};

// Places rt so that its own anchor point sits at the screen anchor (given from the top-left).
void placeAt(RectTransform& rt, BannerPosition position, glm::vec2 size) {
  // The second argument matters only for Custom, which therefore lands in the middle of the
  // screen.
  const glm::vec2 topLeft = anchorOf(position, {0.5f, 0.5f});
  const glm::vec2 anchor{topLeft.x, 1.0f - topLeft.y};  // the UI counts y up
  // One shared point for both anchors and the pivot keeps the placement inside the screen with a
  // zero offset. TopLeft, for example, is (0, 0) from anchorOf and becomes (0, 1) here.
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.anchoredPosition = glm::vec2(0.0f);
  rt.sizeDelta = size;
}

Button* closeButton(Engine& e, GameObject* parent) {
  Button* close = ui::button(e, "Close", parent, ui::Place::at({1, 1}, {-60, -60}, {90, 90}), "X");
  // The service is looked up when the button is pressed, not captured here, so the press reaches
  // whichever service is current by then.
  close->onClick.addPersistentListener([] { AdService::current().closeFullScreen(); });
  return close;
}

Ref<HouseAdView>& viewOfRun() {
  static Ref<HouseAdView> view;
  return view;
}

}  // namespace

HouseAdView& HouseAdView::ensure(Engine& e) {
  Ref<HouseAdView>& view = viewOfRun();
  // The static reference can still point at a view of another engine; that one is not reused, and
  // the view built below takes its place.
  if (view && &view->engine() == &e) return *view;

  HouseAdView* made = nullptr;
  e.layout([&] {
    GameObject* root = ui::canvas(e, kObjectName, kSortOrder, kReference);
    // Scaled as the game's own layers are, so an ad keeps its share of the screen beside them on
    // a screen of any shape and never grows into what they lay out around it.
    root->getComponent<Canvas>()->scaleMode = Canvas::ScaleMode::Expand;
    made = root->addComponent<HouseAdView>();

    // This place is provisional: placeBanner() sets anchor, offset and size again whenever the
    // banner is shown. The medium rectangle below works the same way through placeMRec().
    Image* strip = ui::image(e, "Banner", root, ui::Place::at({0.5f, 1}, {0, 0}, {320, 50}), kStrip);
    Text* line = ui::text(e, "Text", &strip->gameObject(), ui::Place::fill(4), "Hot pizza, fast wheels: Crust Courier",
                          18);
    line->color = colors::white;
    made->banner = &strip->gameObject();

    Image* box = ui::image(e, "MRec", root, ui::Place::at({0, 0}, {0, 0}, kMRecSize), kStrip);
    Text* boxLine = ui::text(e, "Text", &box->gameObject(), ui::Place::fill(16), "Crust Courier\nDeliver it hot!", 30);
    boxLine->color = kAccent;
    made->mrec = &box->gameObject();

    Image* full = ui::image(e, "Interstitial", root, ui::Place::fill(), kShade);
    Text* fullLine = ui::text(e, "Text", &full->gameObject(), ui::Place::fill(120),
                              "Crust Courier\nThe town is hungry. Deliver it hot!", 48);
    fullLine->color = colors::white;
    made->interstitialClose = closeButton(e, &full->gameObject());
    made->interstitial = &full->gameObject();

    Image* video = ui::image(e, "Rewarded", root, ui::Place::fill(), kShade);
    Text* videoLine = ui::text(e, "Text", &video->gameObject(), ui::Place::at({0.5f, 0.6f}, {0, 0}, {1000, 200}),
                               "Crust Courier\nReward video", 48);
    videoLine->color = colors::white;
    Text* count = ui::text(e, "Countdown", &video->gameObject(), ui::Place::at({0.5f, 0.35f}, {0, 0}, {600, 80}), "",
                           40);
    count->color = kAccent;
    made->countdownText = count;
    made->rewardedClose = closeButton(e, &video->gameObject());
    made->rewarded = &video->gameObject();

    // Everything starts hidden, so nothing shows until a sync finds it up in the service.
    for (GameObject* placement : {made->banner.get(), made->mrec.get(), made->interstitial.get(), made->rewarded.get()})
      placement->setActive(false);
    e.keepAcrossScenes(root);
  });
  view = made;
  return *made;
}

void HouseAdView::onCreate() { sync(); }

void HouseAdView::onLateUpdate() {
  // Advancing before sync() makes the countdown text show this frame's remaining time.
  AdService::current().advance(Time::unscaledDeltaTime());
  sync();
}

void HouseAdView::placeBanner() {
  const auto& b = AdService::current().banner();
  const Canvas* canvas = gameObject().getComponent<Canvas>();
  // Adaptive and Smart banners take this width, so it is measured in canvas units rather than
  // screen pixels. Without a canvas the reference width of 1280 stands in.
  const float width = canvas ? canvas->sizeFor(Canvas::screenSize()).x : kReference.x;
  if (auto* rt = banner->getComponent<RectTransform>())
    placeAt(*rt, b.position, sizeOf(b.size, width, {320.0f, 50.0f}));
}

void HouseAdView::placeMRec() {
  if (auto* rt = mrec->getComponent<RectTransform>()) placeAt(*rt, AdService::current().mrec().position, kMRecSize);
}

void HouseAdView::sync() {
  AdService& ads = AdService::current();
  // The fields are filled in after the component is added, so a sync that comes earlier finds them
  // empty and must do nothing.
  if (!banner || !mrec || !interstitial || !rewarded) return;
  banner->setActive(ads.banner().shown);
  if (ads.banner().shown) placeBanner();
  mrec->setActive(ads.mrec().shown);
  if (ads.mrec().shown) placeMRec();
  // A single value drives both panels, so at most one is active; the two rewarded kinds share a
  // panel.
  const auto full = ads.fullScreen();
  interstitial->setActive(full == AdService::FullScreen::Interstitial);
  rewarded->setActive(full == AdService::FullScreen::RewardedVideo ||
                      full == AdService::FullScreen::RewardedInterstitial);
  if (countdownText && rewarded->activeSelf()) {
    // Rounding up means 4.2 seconds left reads 5 and 0.3 reads 1, so the text changes to "Reward
    // earned!" only once the countdown has reached zero.
    const int seconds = static_cast<int>(std::ceil(ads.countdown()));
    countdownText->text = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned!";
  }
}

}  // namespace cc
