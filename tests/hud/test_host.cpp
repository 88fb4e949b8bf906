#include "test_host.h"

#include <gtest/gtest.h>

#include "app/scene_kit.h"
#include "engine/label.h"

namespace hudtest {

namespace {

/// Sizes of the HUD's pictures while their art is not drawn yet.
struct StandIn {
    const char* image;
    eng::Size size;
};
constexpr StandIn kStandIns[] = {
    {"CoinPenal.png", {200, 62}},
    {"CoinPenalBuyBtn.png", {46, 46}},
    {"StarPenal.png", {230, 62}},
    {"StarPenalProgress.png", {140, 22}},
    {"CoinPenalIconBack.png", {56, 56}},
    {"CoinPenalIcon.png", {40, 40}},
    {"StarPenalIcon.png", {40, 40}},
    {"ShopPopupPenal.png", {760, 540}},
    {"ShopPopupPenalUp.png", {760, 540}},
    {"ClosePopupButton.png", {80, 80}},
    {"CoinShopIcon_5.png", {240, 240}},
    {"WatchVideoBtn.png", {200, 70}},
    {"ShopSubPopup_2.png", {520, 380}},
    {"SubpoupWatchVideoBtn.png", {220, 70}},
    {"SubPopupCloseBtn.png", {160, 50}},
    {"DubbleCoinPopup.png", {560, 400}},
    {"ContestWinCoin.png", {60, 60}},
    {"ContestWinStar.png", {60, 60}},
    {"OrderBookIcon.png", {90, 90}},
    {"PlayAreaOrderPopup_1.png", {330, 240}},
    {"PlayAreaOrderPopup_2.png", {330, 240}},
    {"PlayAreaCharacter_1.png", {200, 260}},
    {"OrderRightBtn.png", {50, 50}},
    {"OrderWrongBtn.png", {50, 50}},
    {"Dilouge_Popup_1.png", {560, 200}},
    {"SettingItem1.png", {80, 80}},
    {"SettingItem2.png", {80, 80}},
    {"SettingItem3.png", {80, 80}},
    {"SettingItem4.png", {80, 80}},
    {"Exit_Screen.png", {1136, 640}},
    {"exit_Popup.png", {600, 420}},
    {"Yes_Button.png", {180, 70}},
    {"No_Button.png", {180, 70}},
    {"Moregames.png", {180, 70}},
};

}  // namespace

TestHost::TestHost(app::Context& ctx, int code) : Layer(ctx.metrics.ViewResolutionSize) {
    ctx.state.WhichLevel = code;
    world_ = &add(eng::make<eng::Layer>(size()));
    product = &app::addSprite(*world_, ctx, "ContestWinCoin.png", {600, 200});
    auto shopView = std::make_unique<hud::ShopView>(ctx, *this, code);
    shop = &add(std::move(shopView), 20);
    settings = &add(std::make_unique<hud::SettingPanel>(ctx), 20);
}

Game::Game(Options options) : hostCode_(options.hostCode) {
    const int code = hostCode_;
    options.game.extraScenes.emplace_back(kHostScene, [code](app::Context& ctx) {
        auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
        scene->add(std::make_unique<TestHost>(ctx, code));
        return scene;
    });
    options.game.extraScenes.emplace_back(
        kMapScene, [](app::Context& ctx) { return std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize); });
    game_ = std::make_unique<support::HeadlessGame>(options.game);
    EXPECT_TRUE(game_->started()) << game_->error();
    eng::Images& images = game_->context().images;
    for (const StandIn& s : kStandIns)
        if (!images.contains(s.image)) images.add(s.image, s.size);
}

std::string Game::sceneName() {
    eng::Scene* scene = game_->engine().scene();
    return scene ? scene->name() : "";
}

TestHost& Game::openHost() {
    ctx().open(kHostScene);
    frames(1);
    TestHost* h = host();
    EXPECT_NE(h, nullptr);
    return *h;
}

TestHost* Game::host() {
    eng::Scene* scene = game_->engine().scene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<TestHost*>(scene->children().front().get());
}

std::optional<support::NodeView> Game::find(std::string_view image) {
    const eng::Size v = game_->engine().visibleSize();
    const eng::Rect screen{0, 0, v.w, v.h};
    for (const auto& n : game_->visibleNodes())
        if (n.content == image && n.shown && screen.intersects(n.box)) return n;
    return std::nullopt;
}

bool Game::tapOn(std::string_view image) {
    auto n = find(image);
    if (!n) return false;
    tap(n->box.centre());
    return true;
}

std::vector<std::string> Game::texts() {
    std::vector<std::string> out;
    if (eng::Scene* scene = game_->engine().scene())
        scene->forEachInOrder([&](eng::Node& n) {
            if (auto* l = dynamic_cast<eng::Label*>(&n)) out.push_back(l->text());
        });
    return out;
}

std::vector<std::string> Game::journal(std::string_view kind) {
    std::vector<std::string> out;
    for (const auto& e : game_->game().journal().take())
        if (e.kind == kind) out.push_back(e.name);
    return out;
}

std::string Game::saved(const std::string& key) {
    auto all = game_->saved();
    auto it = all.find(key);
    return it == all.end() ? "" : it->second;
}

int count(const std::vector<std::string>& names, std::string_view name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace hudtest
