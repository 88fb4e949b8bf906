#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hud/hud_host.h"
#include "hud/setting_panel.h"
#include "hud/shop_view.h"
#include "support/headless_game.h"

namespace hudtest {

/// A play scene of the tests' own, standing in for a kitchen: a layer with a world layer and a
/// product on it, a HUD and a settings overlay, which notes what the HUD asks of it.
class TestHost : public eng::Layer, public hud::HudHost, public hud::KitchenTutorialHooks {
public:
    TestHost(app::Context& ctx, int code);

    eng::Node* worldLayer() override { return world_; }
    void setItemStripsTouch(bool on) override { calls.push_back(on ? "strips on" : "strips off"); }
    std::vector<eng::Node*> productNodes() override { return {product}; }
    void setContestSlotsTouch(bool on) override { calls.push_back(on ? "slots on" : "slots off"); }
    hud::KitchenTutorialHooks* cakeTutorial() override { return this; }

    void HandEffect(int spot) override { calls.push_back("hand " + std::to_string(spot)); }
    void hideHand() override { calls.push_back("hide hand"); }
    void hideOverlay() override { calls.push_back("hide overlay"); }
    void nextToolStep() override { calls.push_back("next step"); }

    hud::ShopView* shop = nullptr;
    hud::SettingPanel* settings = nullptr;
    eng::Sprite* product = nullptr;
    std::vector<std::string> calls;

private:
    eng::Node* world_ = nullptr;
};

/// The class name the test host is opened by, and the stand-in for the level map.
inline constexpr const char* kHostScene = "HudTestHost";
inline constexpr const char* kMapScene = "LevelScreen";

/// The headless game with the test host and a stand-in map in its table.
class Game {
public:
    struct Options {
        support::HeadlessGame::Options game;
        int hostCode = app::kCake;
    };
    explicit Game(Options options);

    support::HeadlessGame& headless() { return *game_; }
    app::Context& ctx() { return game_->context(); }
    app::GameState& state() { return game_->context().state; }
    std::string sceneName();

    /// Opens the test host and lets it start; WhichLevel names it.
    TestHost& openHost();
    /// The host of the running scene, if the test host runs.
    TestHost* host();

    void seconds(double s) { game_->seconds(s); }
    void frames(int n) { game_->frames(n); }
    void tap(eng::Vec2 p) { game_->tap(p); }

    /// The first shown sprite of that picture on screen, with a box to touch; nullopt when none is.
    std::optional<support::NodeView> find(std::string_view image);
    /// Taps the centre of that picture; false when it is not there to tap.
    bool tapOn(std::string_view image);
    /// Every label text in the running scene.
    std::vector<std::string> texts();
    /// Names of one kind from the journal since the last look ("sound", "scene", "host").
    std::vector<std::string> journal(std::string_view kind);
    std::string saved(const std::string& key);

private:
    int hostCode_;
    std::unique_ptr<support::HeadlessGame> game_;
};

int count(const std::vector<std::string>& names, std::string_view name);

}  // namespace hudtest
