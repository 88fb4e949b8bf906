/*
 * Builds a headless game whose scene table holds a recording HUD host and an empty map, then reads
 * the running game back by picture, label, journal entry and save key. openHost() opens the host's
 * scene and steps one frame, after which host() looks for it as the scene's first child. Taps by
 * picture go through find(), so a picture must be shown and overlap the screen before it can be
 * tapped.
 */
#include "test_host.h"

#include <gtest/gtest.h>

#include "app/scene_kit.h"
#include "engine/label.h"

namespace hudtest {

TestHost::TestHost(app::Context& ctx, int code) : Layer(ctx.metrics.ViewResolutionSize) {
    ctx.state.WhichLevel = code;
    // world_ and product are set before the shop is handed *this as its host, so a call back
    // during its construction would meet real nodes instead of null.
    world_ = &add(eng::make<eng::Layer>(size()));
    product = &app::addSprite(*world_, ctx, "ContestWinCoin.png", {600, 200});
    auto shopView = std::make_unique<hud::ShopView>(ctx, *this, code);
    shop = &add(std::move(shopView), 20);
    settings = &add(std::make_unique<hud::SettingPanel>(ctx), 20);
}

Game::Game(Options options) : hostCode_(options.hostCode) {
    const int code = hostCode_;
    // code is copied into the lambda because the factory runs after this constructor's local is
    // gone.
    options.game.extraScenes.emplace_back(kHostScene, [code](app::Context& ctx) {
        auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
        scene->add(std::make_unique<TestHost>(ctx, code));
        return scene;
    });
    options.game.extraScenes.emplace_back(
        kMapScene, [](app::Context& ctx) { return std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize); });
    game_ = std::make_unique<support::HeadlessGame>(options.game);
    EXPECT_TRUE(game_->started()) << game_->error();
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
    // Overlap is enough, so a picture still sliding in counts before all of it is on screen.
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
    // A missing key reads the same as one saved with an empty string.
    return it == all.end() ? "" : it->second;
}

int count(const std::vector<std::string>& names, std::string_view name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace hudtest
