/*
 * Sets up the cake kitchen: its stations, its two piece tables, its decoration categories and its
 * list of steps. The steps come from the shared baking recipe with default values, followed by
 * decoration and boxing. When the baked tin is put down, the recipe calls back into tinIsOut(),
 * which either goes on to the next step or brings up the tutorial's overlay and girl. In the
 * second case the kitchen waits, and the tutorial drives it through hideOverlay() and
 * nextToolStep().
 */
#include "kitchens/cake/cake_making_view.h"

#include <fmt/format.h>

#include "app/native_bridge.h"
#include "app/scene_kit.h"
#include "kitchens/frame/decoration.h"

namespace cake {

using namespace eng;
using namespace kitchen;

namespace {

FrameValues frameValues() {
    FrameValues f;
    f.sceneCode = app::kCake;
    f.className = "CakeMakingView";
    f.tiles = kitchenRoom();
    f.stations = {{{-300, 170}, 2, true}, {{320, 740}, 1.5}, {{-340, -160}, 1}, {{-1480, -200}, 2}, {{-800, -150}, 1}};
    return f;
}

constexpr int kTutorialOverlayZ = 20;
// One above the overlay's 20, so that the girl stands in front of it while the kitchen lies
// behind.
constexpr int kGirlInFrontZ = 21;
constexpr int kTutorialTalk = 4;
constexpr int kContestVisitStage = 8;

}  // namespace

std::unique_ptr<Scene> CakeMakingView::createScene(app::Context& ctx) { return app::sceneWith<CakeMakingView>(ctx); }

// setUp() is called here and not in a base constructor, because virtual calls made during a base's
// construction would not reach this class's overrides.
CakeMakingView::CakeMakingView(app::Context& ctx) : CakeKitchen(ctx, frameValues()) { setUp(); }

CakeMakingView::~CakeMakingView() = default;

void CakeMakingView::buildEquipment() { buildEquipmentFrom(equipment()); }

void CakeMakingView::buildProduct() { layout_.build(*this, product()); }

DecorationTable CakeMakingView::decorationTable() const {
    // Returns pointers to sprites held by layout_, so buildProduct() must have laid the "item"
    // rows before this table is made.
    auto layer = [this](int c) { return &layout_.sprite(fmt::format("item{}", c)); };
    return {.iconImage = "CackDecoIcon_{}.png",
            .thumbImage = "CakeDecoSubThmb_{}_{}.png",
            .itemImage = "CackDecorationItem_{}_{}.png",
            // The close-ups stand low enough that the cake with its tallest candle stays under the
            // HUD: categories 1 and 5 80 lower than given, category 2 as low as 3, 4 and 6.
            .categories = {{{90, 540}, closeUp({-2050, 670}, 1.2f), 1.2f, layer(1), ShowBy::wipeDown, 11},
                           {{90, 445}, closeUp({-2200, 700}, 1.3f), 1.3f, layer(2), ShowBy::wipeAcross, 12},
                           {{90, 350}, closeUp({-2200, 700}, 1.3f), 1.3f, layer(3), ShowBy::drop, 13},
                           {{90, 255}, closeUp({-2200, 700}, 1.3f), 1.3f, layer(4), ShowBy::drop, 14},
                           {{90, 160}, closeUp({-2050, 670}, 1.2f), 1.2f, layer(5), ShowBy::drop, 15},
                           {{90, 65}, closeUp({-2200, 700}, 1.3f), 1.3f, layer(6), ShowBy::dropAndWobble, 16}},
            .product = &layout_.node("plate"),
            .doneCamera = closeUp({-1800, 550}, 1)};
}

std::vector<std::unique_ptr<Step>> CakeMakingView::buildSteps() {
    const Layout& l = layout_;
    auto sprite = [&l](const char* name) { return &l.sprite(name); };
    // The empty braces keep every default of RecipeValues. The two steps pushed below follow the
    // recipe's steps 0 to 17 and so become 18 and 19.
    std::vector<std::unique_ptr<Step>> s = bakeSteps({}, [this] { tinIsOut(); });

    // Decoration and the box.
    s.push_back(std::make_unique<EnterDecoration>(*this, EnterDecoration::Values{.product = sprite("plate")}));
    s.push_back(std::make_unique<BoxUp>(*this, BoxUp::Values{.product = sprite("plate"),
                                                             .boxParts = {&l.node("boxBack"), &l.node("boxFront")},
                                                             .boxedImage = "CackDecorationPlate_1.png",
                                                             .boxedAt = {1988, -300},
                                                             .away = {2988, -300}}));
    return s;
}

void CakeMakingView::tinIsOut() {
    const app::GameState& s = ctx_.state;
    // The tutorial stops the recipe just when the first-play flag is set and FirstTimeStart is not
    // 8; otherwise the next step follows after 0.5.
    if (!ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime") || s.FirstTimeStart == kContestVisitStage) {
        nextStep(0.5);
        return;
    }
    // The tutorial takes over here: it hides the overlay and goes on with the recipe itself.
    gameLayer().run(sequence(delay(0.5), call([this] {
                                 const app::ScreenMetrics& m = ctx_.metrics;
                                 tutorialOverlay_ = app::addSprite(gameLayer(), ctx_, "LevelPopupTranstar_2.png",
                                                                   {902 * m.sx(), -386 * m.sy() - m.GameLayerPositionY},
                                                                   U(), kTutorialOverlayZ)
                                                        .handle<Sprite>();
                                 // The girl is known by her image alone, so changing that file
                                 // name would leave her behind the overlay. The cast passes over
                                 // children that are not sprites.
                                 for (const auto& child : gameLayer().children())
                                     if (auto* girl = dynamic_cast<Sprite*>(child.get());
                                         girl && girl->image() == "DressupCharcter_Body.png")
                                         girl->setZ(kGirlInFrontZ);
                                 hud().ShowDressupGirl(kTutorialTalk);
                             })));
}

void CakeMakingView::hideOverlay() {
    // The handle gives null when there is no overlay, so the call then does nothing. The overlay
    // is hidden, not removed.
    if (Sprite* overlay = tutorialOverlay_.get()) overlay->setVisible(false);
}

void CakeMakingView::nextToolStep() {
    // The count goes up first, so that ToolEffect() already runs with the new tool step.
    setToolStep(toolStep() + 1);
    ToolEffect();
}

std::vector<Node*> CakeMakingView::productNodes() { return {&layout_.node("plate")}; }

}  // namespace cake
