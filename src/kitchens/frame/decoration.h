#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "kitchens/frame/kitchen.h"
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
    eng::Vec2 icon;
    eng::Vec2 camera;  ///< a world-layer position in design units, not from the play area's corner
    float zoom = 1;    ///< times U
    eng::Sprite* layer = nullptr;
    ShowBy show = ShowBy::drop;
    int rankSlot = 0;
};

/// A kitchen's decoration table: what differs in the stage that every kitchen shares.
struct DecorationTable {
    std::string iconImage;                       ///< with {} for the category; 0 is the marker
    std::string thumbImage;                      ///< with {} for the category and {} for the item
    std::string itemImage;                       ///< the product's picture of an item, the same way
    std::vector<DecorationCategory> categories;  ///< category 1 first
    eng::Node* product = nullptr;                ///< what the item layers stand on
    eng::Vec2 wipeBurst{0, 50};                  ///< the completion burst above the product
    eng::Vec2 dropBurst{0, 100};
    eng::Vec2 doneCamera;  ///< where Done sends the camera, as the categories' cameras
    double itemLock = 1.8;
    double doneLock = 7;
};

/// The decoration stage of a kitchen: the main panel with its category icons and marker, the
/// item panel with one strip of ten thumbnails per category, the Done button and what they do —
/// the entry, the start, a category's close-up and strip, the item tap that puts the item on the
/// product and records it, and Done with its fanfare, close-out and either the contest hand-off
/// or the kitchen's next step.
class Decoration {
public:
    static constexpr int kItems = 10;

    Decoration(Kitchen& kitchen, DecorationTable table);

    /// The panel and the Done button come in after `wait`; decoration starts when the panel is in.
    void enter(double wait);
    void StartDecoration();
    bool started() const { return started_; }

    /// Touch-began: Done, and the category icons.
    bool doneTap(eng::Vec2 screen);
    bool categoryTap(eng::Vec2 screen);
    /// Touch-ended with nothing held: a thumbnail of the open strip.
    void itemTap();
    /// The close-up of `decoCategory` and its strip.
    void ThumbEnteryEffect();
    /// Puts item `item` of `category` on the product, as the table says, and records it.
    void apply(int category, int item);
    void setStripsTouch(bool on);

    int decoCategory() const { return decoCategory_; }
    int decoItem() const { return decoItem_; }
    int categories() const { return static_cast<int>(table_.categories.size()); }

private:
    struct Strip {
        eng::ScrollView* view = nullptr;
        std::array<eng::Sprite*, kItems + 1> thumbs{};  ///< 1 to 10
    };
    void openStrip();
    void closeOut();
    void wipe(const DecorationCategory& c, int category, int item);
    void drop(const DecorationCategory& c, int category, int item);
    /// The end of an item's coming on: praise and the burst above the product.
    void landed(eng::Vec2 burst);
    Strip& strip(int category) { return strips_[static_cast<std::size_t>(category - 1)]; }
    const DecorationCategory& category(int c) const { return table_.categories[static_cast<std::size_t>(c - 1)]; }

    Kitchen& k_;
    DecorationTable table_;
    eng::Sprite* mainPanel_ = nullptr;
    eng::Sprite* marker_ = nullptr;
    std::vector<eng::Sprite*> icons_;  ///< category 1 at index 0
    eng::Sprite* subPanel_ = nullptr;
    std::vector<Strip> strips_;
    std::vector<eng::Vec2> homes_;  ///< each item layer's place on the product
    eng::Sprite* done_ = nullptr;
    bool started_ = false;
    int decoCategory_ = 0;
    int decoItem_ = 0;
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
