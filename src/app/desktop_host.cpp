#include "app/desktop_host.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "app/context.h"
#include "app/native_bridge.h"
#include "app/ombrix.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace app {

namespace {

/// Above everything a scene draws, and first to be touched.
constexpr float kHostLayerZ = 100000;
const eng::FontStyle kCardFont{"BRITANIC.TTF", 40};

/// A layer that takes every touch while it is up.
std::unique_ptr<eng::Layer> blockingLayer(eng::Size visible) {
    auto layer = eng::make<eng::Layer>(visible);
    layer->setGlobalZ(kHostLayerZ);
    eng::TouchListener takeAll;
    takeAll.began = [](const eng::Touch&) { return true; };
    takeAll.swallow = true;
    layer->setTouchListener(std::move(takeAll));
    return layer;
}

/// The notice's band, across the whole width.
constexpr float kNoticeBand = 90;

/// How far apart the heights lie that the notice's band is tried at, from the middle outwards.
constexpr float kNoticeStep = 10;

/// Where the notice's band stands: across the middle, or, where the scene shows words there (the
/// girl's line in her speech bubble, a popup's title), the height nearest the middle that crosses
/// none, so that the notice hides nothing the player is reading. Words are kept clear with the
/// picture they stand on (the bubble); where no height leaves all of those clear, with those of
/// them smaller than half the view (the bubble, not a popup's whole panel); else alone.
float noticeHeight(eng::Node& scene, eng::Size visible) {
    std::vector<eng::Rect> holders, small, words;
    scene.forEachInOrder([&](eng::Node& n) {
        const auto* label = dynamic_cast<const eng::Label*>(&n);
        if (!label || label->text().empty() || !n.shown() || n.opacity() == 0) return;
        const eng::Rect box = n.worldBox();
        const auto* holder = dynamic_cast<const eng::Sprite*>(n.parent());
        const eng::Rect held = holder ? holder->worldBox() : box;
        words.push_back(box);
        holders.push_back(held);
        small.push_back(held.w * held.h < visible.w * visible.h / 2 ? held : box);
    });
    const float h = visible.h;
    for (const auto* clear : {&holders, &small, &words})
        for (float away = 0; away <= h / 2; away += kNoticeStep)
            for (const float middle : {h / 2 - away, h / 2 + away}) {
                const float bottom = std::clamp(middle - kNoticeBand / 2, 0.0f, h - kNoticeBand);
                const eng::Rect band{0, bottom, visible.w, kNoticeBand};
                if (std::none_of(clear->begin(), clear->end(), [&](const eng::Rect& w) { return w.intersects(band); }))
                    return bottom + kNoticeBand / 2;
            }
    return h / 2;
}

}  // namespace

void JournalAnalytics::logEvent(std::string_view name) {
    spdlog::debug("analytics event {}", name);
    journal_.add("event", name);
}

void JournalAnalytics::setScreen(std::string_view screen, std::string_view className) {
    spdlog::debug("analytics screen {} ({})", screen, className);
    journal_.add("screen", screen);
}

std::optional<std::string> DesktopHost::call(std::string_view className, std::string_view method,
                                             std::string_view signature, const std::vector<HostArg>& args) {
    (void)args;
    const bool activity = className == kHostActivity;
    const bool ombrix = className == kOmbrixBridge;
    auto known = [&](std::string_view name, std::string_view sig) { return method == name && signature == sig; };

    std::optional<std::string> result;
    if (activity && (known("IntAllAds", "()V") || known("hideBannerAd", "()V"))) {
        result = "";
    } else if (activity && known("LoadAllAds", "()V")) {
        result = "";
    } else if (activity && known("QuitGame", "(I)V")) {
        quit_ = true;
        result = "";
    } else if (activity && known("showVideoSponsorAdsMethod", "()V")) {
        showNotice(kNotAvailable);
        result = "";
    } else if (ombrix && (known("bannerAdTop", "()V") || known("hideBanner", "()V") || known("interstitialAd", "()V") ||
                          known("ShowAlertAD", "()V") || known("showIconAd", "(IIII)V") ||
                          known("showRectangleBanner", "(I)V") || known("rectangleBannerHide", "()V"))) {
        result = "";  // there are no ads to show
    } else if (ombrix && known("isIconLoaded", "()Ljava/lang/String;")) {
        result = "NO";
    } else if (ombrix && known("moreApps", "()V")) {
        showNotice(kNotAvailable);
        result = "";
    } else if (ombrix && known("RewardVideoAD", "()V")) {
        playRewardedVideo();
        result = "";
    }

    if (!result) {
        spdlog::debug("host has no {}.{}{}; skipped", className, method, signature);
        return std::nullopt;
    }
    spdlog::debug("host call {}.{}", className, method);
    journal_.add("host", method);
    // Rewarded videos count as loaded once the ads have been asked to load.
    if (method == "LoadAllAds" && ctx_) OmbrixOnRewardADLoaded(ctx_->ombrix);
    return result;
}

void DesktopHost::showNotice(std::string_view text) {
    if (!ctx_ || !ctx_->engine.scene()) return;
    const eng::Size visible = ctx_->engine.visibleSize();
    const float middle = noticeHeight(*ctx_->engine.scene(), visible);
    auto layer = eng::make<eng::Layer>(visible);
    layer->setGlobalZ(kHostLayerZ);
    auto& band =
        layer->add(eng::make<eng::ColorLayer>(eng::Size{visible.w, kNoticeBand}, eng::Color4{60, 30, 50, 215}));
    band.setPosition(0, middle - kNoticeBand / 2);
    auto& label = layer->add(eng::make<eng::Label>(ctx_->fonts, text, kCardFont));
    label.setPosition(visible.w / 2, middle);
    layer->run(eng::sequence(eng::delay(2), eng::removeSelf()));
    ctx_->engine.scene()->addChild(std::move(layer));
}

void DesktopHost::playRewardedVideo() {
    if (!ctx_ || !ctx_->engine.scene()) return;
    const eng::Size visible = ctx_->engine.visibleSize();
    auto card = blockingLayer(visible);
    card->add(eng::make<eng::ColorLayer>(visible, eng::Color4{40, 20, 45, 225}));
    auto& title = card->add(eng::make<eng::Label>(ctx_->fonts, "Your reward is on its way!", kCardFont));
    title.setPosition(visible.w / 2, visible.h / 2 + 70);
    auto& count = card->add(eng::make<eng::Label>(ctx_->fonts, "3", eng::FontStyle{"BRITANIC.TTF", 110}));
    count.setColor({255, 214, 120});
    count.setPosition(visible.w / 2, visible.h / 2 - 40);
    auto countHandle = count.handle<eng::Label>();
    auto show = [countHandle](const char* text) {
        return eng::call([countHandle, text] {
            if (auto* c = countHandle.get()) c->setText(text);
        });
    };
    Context* ctx = ctx_;
    card->run(eng::sequence(eng::delay(1), show("2"), eng::delay(1), show("1"), eng::delay(1),
                            eng::call([ctx] { OmbrixOnUserEarnedReward(ctx->ombrix); }), eng::removeSelf()));
    ctx_->engine.scene()->addChild(std::move(card));
}

}  // namespace app
