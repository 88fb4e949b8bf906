#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/panels.h"
#include "kitchens/frame/step.h"

namespace kitchen {

/// How an applied item comes onto the product.
enum class ShowBy {
    wipeDown,      ///< wiped in from the top edge over the old item, which stays until the wipe ends
    wipeAcross,    ///< wiped in from the left edge; the old item goes at once
    drop,          ///< dropped from above into place with a little hop
    dropAndWobble  ///< dropped, then rocked to and fro
};

/// One decoration category of a kitchen: its icon's place on the main panel, the camera's
/// close-up on the product while its strip is open, the product's layer that shows its item,
/// how an item comes on, and the `RankItem` slot that records it.
struct DecorationCategory {
    eng::Vec2 icon{};    ///< unused when the icons stand in a list
    eng::Vec2 camera{};  ///< a world-layer position in design units, not from the play area's corner
    float zoom = 1;      ///< times U
    eng::Sprite* layer = nullptr;
    ShowBy show = ShowBy::drop;
    int rankSlot = 0;
    int items = 10;
    std::string thumbImage{};  ///< the table's pattern if empty
    /// The completion burst at this world point (design units) rather than above the product.
    std::optional<eng::Vec2> burstAt{};
    std::string iconImage{};           ///< the table's pattern if empty
    bool moveCamera = true;            ///< off: the strip opens where the camera stands
    std::optional<double> itemLock{};  ///< the table's if none
    std::optional<int> wipeZ{};        ///< a wipe's z beside the item; the item's own if none
};

/// A kitchen's decoration table: what differs in the stage that every kitchen shares.
struct DecorationTable {
    std::string iconImage;  ///< with {} for the category
    std::string markerImage = "CackDecoIcon_0.png";
    std::string mainPanelImage = "Decoration_MainPenal.png";
    std::string thumbImage;                      ///< with {} for the category and {} for the item
    std::string itemImage;                       ///< the product's picture of an item, the same way
    std::vector<DecorationCategory> categories;  ///< category 1 first
    eng::Node* product = nullptr;                ///< what the item layers stand on
    eng::Vec2 wipeBurst{0, 50};                  ///< the completion burst above the product
    eng::Vec2 dropBurst{0, 100};
    /// Where Done sends the camera, as the categories' cameras; none: back where it stood when
    /// decoration began.
    std::optional<eng::Vec2> doneCamera{};
    double itemLock = 1.8;
    int subPanelZ = 0;  ///< see `PanelTable`
    double doneLock = 7;
    /// Categories whose icons stand dimmed from the start, untappable until the kitchen opens them.
    std::vector<int> dimmed{};
    /// The order book shows during decoration on the tutorial's first play too.
    bool orderBookOnFirstPlay = false;
    /// The icons stand in a scrolling list (see `PanelTable`).
    bool iconList = false;
    /// A dropped item's sound loops until it has landed, rather than playing once.
    bool loopPutSound = true;
    bool doneEntersWithPanel = true;  ///< see `PanelTable`
    /// Done shows as decoration starts, where it does not come in with the panel; otherwise the
    /// kitchen shows it (at the first item applied).
    bool doneShownAtStart = true;
};

/// What a kitchen adds to one item's coming on, at its moments; all optional.
struct ApplyHooks {
    std::function<void()> atTap{};   ///< before the item is put on
    std::function<void()> atFall{};  ///< as a dropped item starts to fall
    std::function<void()> settle{};  ///< in place of the dropped item's little hop
    std::function<void()> atEnd{};   ///< as a wiped item is finished
};

/// The decoration stage of a kitchen: the panels (icons, strips, Done) and what they do here —
/// the entry, the start, the item tap that puts the item on the product and records it, and Done
/// with its fanfare, close-out and either the contest hand-off or the kitchen's next step.
class Decoration {
public:
    static constexpr int kItems = DecorationPanels::kItems;

    Decoration(Kitchen& kitchen, DecorationTable table);

    /// The panel and the Done button come in after `wait`; decoration starts when the panel is in.
    void enter(double wait);
    void StartDecoration();
    bool started() const { return started_; }

    /// Touch-began: Done, and the category icons.
    bool doneTap(eng::Vec2 screen);
    bool categoryTap(eng::Vec2 screen) { return panels_.categoryTap(screen); }
    /// Touch-ended with nothing held: a thumbnail of the open strip.
    void itemTap();
    void ThumbEnteryEffect() { panels_.ThumbEnteryEffect(); }
    /// Puts item `item` of `category` on the product, as the table says, and records it.
    void apply(int category, int item, const ApplyHooks& hooks = {});
    /// A category's item comes down again as it does when applied, silently and changing nothing;
    /// from opacity `from`, fading in to full as it falls.
    void replayDrop(int category, std::uint8_t from = 0);
    /// A hop in place, then a rock to and fro.
    static void wobble(eng::Node& layer);
    void setStripsTouch(bool on) { panels_.setStripsTouch(on); }

    int decoCategory() const { return panels_.decoCategory(); }
    int decoItem() const { return panels_.decoItem(); }
    int categories() const { return static_cast<int>(table_.categories.size()); }
    DecorationPanels& panels() { return panels_; }
    eng::Sprite& layer(int category) { return *category_(category).layer; }

private:
    void closeOut();
    void wipe(const DecorationCategory& c, int category, int item, const ApplyHooks& hooks);
    void drop(const DecorationCategory& c, int category, int item, const ApplyHooks& hooks);
    /// The end of an item's coming on: praise and the burst above the product.
    void landed(const DecorationCategory& c, eng::Vec2 burst);
    const DecorationCategory& category_(int c) const { return table_.categories[static_cast<std::size_t>(c - 1)]; }

    Kitchen& k_;
    DecorationTable table_;
    DecorationPanels panels_;
    std::vector<eng::Vec2> homes_;  ///< each item layer's place on the product
    eng::Vec2 entryCamera_;
    bool doneTapped_ = false;
    bool started_ = false;
};

/// The recipe's hand-over to decoration: the camera goes to the decoration station, the product
/// comes up into view and the stage's panel and Done button slide in.
class EnterDecoration : public Step {
public:
    struct Values {
        eng::Node* product = nullptr;
        eng::Vec2 rise{0, 1000};  ///< the product's way into view
        double wait = 3.5;
    };
    EnterDecoration(Kitchen& kitchen, Values values) : Step(kitchen), v_(values) {}
    void enter() override;

private:
    Values v_;
};

/// The finished product boxed and sent away: the camera goes to the box station, the box stands
/// around the product, which shrinks and slides off, and the kitchen ends.
class BoxUp : public Step {
public:
    struct Values {
        eng::Sprite* product = nullptr;
        std::vector<eng::Node*> boxParts;  ///< scaled in around the product
        std::string boxedImage;
        int boxedZ = 5;
        bool boxedZAtOnce = false;  ///< the product takes that z as the step starts, not as it shows
        eng::Vec2 boxedAt;
        eng::Vec2 away;
        float awayScale = 0.6f;  ///< times U
        double wait = 2;
        double slide = 0.3;
        double endAfter = 1;
    };
    BoxUp(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;

private:
    Values v_;
};

}  // namespace kitchen
