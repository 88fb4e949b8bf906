/*
 * Puts the donut kitchen together from the shared kitchen frame, the dough recipe and the layout
 * tables. The constructor starts the set-up; the build methods fill layout_ from the tables, and
 * the recipe works on the pieces found there. The recipe's steps come first, followed by
 * decoration and boxing, both of which act on the one plate. During decoration ApplyItem() picks
 * the pictures and hooks for a tapped item and leaves the showing to the decoration object.
 */
#include "kitchens/dough/donet_making_view.h"

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "kitchens/frame/decoration.h"

namespace dough {

using namespace eng;
using namespace kitchen;

namespace {

// A free function, because its result is the argument to the Kitchen base constructor, which runs
// before layout_ and recipe_ exist.
FrameValues frameValues() {
    FrameValues f;
    f.sceneCode = app::kDonut;
    f.className = "DonetMakingView";
    f.tiles = {{"ViewBg_Back_{}.png", 6, {718, 168}}, {"ViewBg_{}.png", 9, {568, 320}}};
    f.stations = {{{-300, 170}, 1.5, true}, {{50, 750}, 1.5}, {{0, -190}, 1}, {{-1480, -200}, 2}, {{-870, -140}, 1}};
    f.customerFixed = {-2600, 390};
    f.customerScaled = {0, 0};
    f.firstPlayTutorial = false;
    // The settings overlay goes on after the HUD, so it draws over it.
    f.hudFirst = true;
    return f;
}

constexpr int kTopping = 5;  ///< drops in its falling picture, then shows its own
// Lies between the topmost category layer, item5 at z 5, and the box front at z 10.
constexpr int kWipeZ = 8;

/// The boxing: the overlay's confetti from Done stops before the donuts go into their box.
class BoxDonuts : public BoxUp {
public:
    BoxDonuts(Kitchen& kitchen, Values values) : BoxUp(kitchen, std::move(values)) {}
    void enter() override {
        k.settings().stopConfetti();
        BoxUp::enter();
    }
};

}  // namespace

std::unique_ptr<Scene> DonetMakingView::createScene(app::Context& ctx) { return app::sceneWith<DonetMakingView>(ctx); }

// setUp() is called here and not left to the base constructor: only in this body are layout_ and
// recipe_ constructed and do virtual calls reach this class's overrides.
DonetMakingView::DonetMakingView(app::Context& ctx) : Kitchen(ctx, frameValues()) { setUp(); }

DonetMakingView::~DonetMakingView() = default;

void DonetMakingView::buildEquipment() {
    layout_.build(*this, equipment());
    // Comes after the build, since the recipe is given layout_ to work with.
    recipe_.equip(*this, layout_, RecipeValues{});
}

void DonetMakingView::buildProduct() { layout_.build(*this, product()); }

// The layer pointers refer to sprites made by buildProduct(), so that has to run first. Categories
// count from 1 while the array counts from 0: categories[0] is category 1 and shows on item1. In
// the borrowed thumbnail patterns {1} takes only the second format argument; with category 2 and
// item 4, "CookiDecoSubThmb_3_{1}.png" gives CookiDecoSubThmb_3_4.png.
DecorationTable DonetMakingView::decorationTable() const {
    auto layer = [this](int c) { return &layout_.sprite(fmt::format("item{}", c)); };
    // Three categories show the icons and thumbnails of other kitchens; the donuts wear their own.
    DecorationTable t{.iconImage = "DonetDecoIcon_{}.png",
                      .thumbImage = "DonetDecoSubThmb_{}_{}.png",
                      .itemImage = "DonetDecorationItem_{}_{}.png",
                      .categories = {{{85, 525}, {-2050, 750}, 1.2f, layer(1), ShowBy::wipeDown, 11},
                                     {{85, 415},
                                      {-2200, 900},
                                      1.3f,
                                      layer(2),
                                      ShowBy::wipeAcross,
                                      12,
                                      10,
                                      "CookiDecoSubThmb_3_{1}.png",
                                      {},
                                      "CookiDecoIcon_3.png"},
                                     {{85, 305},
                                      {-2200, 700},
                                      1.3f,
                                      layer(3),
                                      ShowBy::drop,
                                      13,
                                      10,
                                      "CakeDecoSubThmb_4_{1}.png",
                                      {},
                                      "SendWichDecoIcon_5.png"},
                                     {{85, 195},
                                      {-2200, 700},
                                      1.3f,
                                      layer(4),
                                      ShowBy::drop,
                                      14,
                                      10,
                                      "CupCakeDecoSubThmb_6_{1}.png",
                                      {},
                                      "CupCakeDecoIcon_6.png"},
                                     {{85, 85}, {-2050, 750}, 1.2f, layer(5), ShowBy::dropAndWobble, 15}},
                      .product = &layout_.node("plate"),
                      .doneCamera = Vec2{-1730, 530}};
    // A glaze or an icing is wiped on above everything already on the donuts.
    t.categories[0].wipeZ = t.categories[1].wipeZ = kWipeZ;
    return t;
}

// Categories 2 to 4 pass empty hooks. The hooks hold the picture names by value, as these locals
// end with the call, and the layer by reference, which refers to the sprite itself.
void DonetMakingView::ApplyItem(int category, int item) {
    Sprite& layer = decoration().layer(category);
    const std::string own = fmt::format("DonetDecorationItem_{}_{}.png", category, item);
    ApplyHooks hooks;
    if (category == 1)
        // The glaze wipes in over a bare donut: the last one goes at once.
        hooks.atTap = [&layer, own] {
            layer.setOpacity(0);
            layer.setImage(own);
        };
    // Item 3, for example, falls as DonetDecorationItem_5_1_3.png and settles as
    // DonetDecorationItem_5_3.png, then wobbles.
    if (category == kTopping) {
        const std::string falling = fmt::format("DonetDecorationItem_{}_1_{}.png", category, item);
        ctx_.images.expect(falling);
        hooks.atFall = [&layer, falling] { layer.setImage(falling); };
        hooks.settle = [&layer, own] {
            layer.setImage(own);
            Decoration::wobble(layer);
        };
    }
    decoration().apply(category, item, hooks);
}

// Order in the vector is order of play, so the two steps added here must follow all of the
// recipe's.
std::vector<std::unique_ptr<Step>> DonetMakingView::buildSteps() {
    std::vector<std::unique_ptr<Step>> s = recipe_.steps(*this);
    Sprite* plate = &layout_.sprite("plate");
    // 28 and 29: decoration, and the box.
    s.push_back(std::make_unique<EnterDecoration>(*this, EnterDecoration::Values{.product = plate}));
    // The box leaves sideways: from x 2088 to 3088 at the same height, -270.
    s.push_back(std::make_unique<BoxDonuts>(
        *this, BoxUp::Values{.product = plate,
                             .boxParts = {&layout_.node("boxBack"), &layout_.node("boxFront")},
                             .boxedImage = "DonetDecortionMain.png",
                             .boxedAt = {2088, -270},
                             .away = {3088, -270}}));
    return s;
}

// One node is enough, since the decoration layers and box parts are the plate's children.
std::vector<Node*> DonetMakingView::productNodes() { return {&layout_.node("plate")}; }

}  // namespace dough
