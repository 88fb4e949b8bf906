#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "engine/node.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "kitchens/frame/camera.h"

namespace kitchen {

/// What the decoration panels need of the screen that shows them: a kitchen, or the dress-up
/// room.
struct PanelHost {
    app::Context& ctx;
    eng::Layer& layer;  ///< the decoration layer, which holds the panels and Done
    Camera& camera;     ///< the world's camera, which a category's close-up moves
    float U = 1;
    std::function<eng::Vec2(eng::Vec2)> P;  ///< a design point on this screen
    std::function<void(double)> lock;       ///< input shut for that long
};

/// One category of the panels: its icon's place on the main panel and the close-up of the
/// world while its strip is open.
struct PanelCategory {
    eng::Vec2 icon;    ///< on the main panel; unused when the icons stand in a list
    eng::Vec2 camera;  ///< a world-layer position in design units
    float zoom = 1;    ///< times U
    int items = 10;
    bool moveCamera = true;            ///< off: opening the strip leaves the camera where it stands
    std::string thumbImage{};          ///< the table's pattern if empty
    std::string iconImage{};           ///< the table's pattern if empty
    std::optional<double> itemLock{};  ///< the table's if none
};

struct PanelTable {
    std::string iconImage;  ///< with {} for the category
    std::string markerImage = "CackDecoIcon_0.png";
    std::string mainPanelImage = "Decoration_MainPenal.png";
    std::string thumbImage;  ///< with {} for the category and {} for the item
    /// The product's picture of an item, the same way, made ready as its strip opens; none if
    /// empty (a screen that names its items otherwise).
    std::string itemImage{};
    std::vector<PanelCategory> categories;  ///< category 1 first
    double itemLock = 1.8;
    int subPanelZ = 0;  ///< the item panel's, beside the main panel's 2
    /// The icons stand in a scrolling list on the main panel, the last lowest, and a tap on one
    /// is taken as the finger lifts, as a thumbnail's is.
    bool iconList = false;
    /// Done comes in with the main panel; otherwise it waits off screen until a strip opens.
    bool doneEntersWithPanel = true;
};

/// The panels of a decoration stage: the main panel with its category icons and marker, the
/// item panel with one strip of ten thumbnails per category, and the Done button; their entry,
/// a category's choice with its close-up and strip, the tap on a thumbnail, and their exit.
/// What an item does, and what Done does beyond its press, belong to the screen.
class DecorationPanels {
public:
    static constexpr int kItems = 10;
    /// An item was chosen: category, item.
    using Chosen = std::function<void(int, int)>;

    DecorationPanels(PanelHost host, PanelTable table, Chosen chosen);

    /// The main panel and Done slide in after `wait`; `arrived` runs when the main panel is in.
    void slideIn(double wait, std::function<void()> arrived);
    /// The icons pop in one after another: all, or those of categories `first` to `last`.
    void popIcons();
    void popIcons(int first, int last);
    /// Touch-began: a category icon that is not the open one and stands at full opacity.
    bool categoryTap(eng::Vec2 screen);
    /// Touch-ended, for icons in a list: an icon of the list, if the touch moved less than a tap
    /// may (as `itemTap`).
    bool iconListTap(eng::Vec2 now, eng::Vec2 down, eng::Vec2 screen);
    /// What a screen adds to a strip's opening: as the close-up starts, and as the item panel
    /// has come in (before the strip grows); both get the category.
    void setStripHooks(std::function<void(int)> opening, std::function<void(int)> opened);
    /// What a screen does as a thumbnail is tapped, before its squash: category, item.
    void setThumbTapHook(Chosen tapped) { tapped_ = std::move(tapped); }
    /// The close-up of `decoCategory` and its strip.
    void ThumbEnteryEffect();
    /// Touch-ended: a thumbnail of the open strip, if the touch moved less than a tap may
    /// (`now` and `down` in the screen layer's space; `screen` the event's point).
    void itemTap(eng::Vec2 now, eng::Vec2 down, eng::Vec2 screen);
    /// Where the world layer stands for a close-up of the design's camera position at that
    /// scale, on this screen's shape.
    eng::Vec2 framed(eng::Vec2 camera, float scale) const;
    bool doneHit(eng::Vec2 screen) const;
    /// Done is shown where it stands.
    void showDone();
    /// Done's squash; `then` runs when it ends.
    void pressDone(std::function<void()> then);
    /// Done and both panels slide away and hide.
    void closeOut();
    void setStripsTouch(bool on);

    int decoCategory() const { return decoCategory_; }
    int decoItem() const { return decoItem_; }
    /// The last item is forgotten, so that its thumbnail applies again (a tier changed).
    void forgetItem() { decoItem_ = 0; }
    /// The selection mark shrinks away after `wait`.
    void hideMarker(double wait);
    /// No category is open any more and no item chosen: the next product starts afresh.
    void clearChoice() {
        decoCategory_ = 0;
        decoItem_ = 0;
    }
    int categories() const { return static_cast<int>(table_.categories.size()); }
    int items(int category) const { return table_.categories[static_cast<std::size_t>(category - 1)].items; }
    eng::Sprite& icon(int category) { return *icons_[static_cast<std::size_t>(category - 1)]; }
    eng::Sprite& thumb(int category, int item) {
        return *strips_[static_cast<std::size_t>(category - 1)].thumbs[static_cast<std::size_t>(item)];
    }
    eng::Sprite& subPanel() { return *subPanel_; }
    eng::Sprite& mainPanel() { return *mainPanel_; }
    eng::Sprite& done() { return *done_; }
    eng::Sprite& marker() { return *marker_; }
    eng::ScrollView* iconList() { return iconList_; }

private:
    struct Strip {
        eng::ScrollView* view = nullptr;
        std::vector<eng::Sprite*> thumbs;  ///< 1 to the category's count; 0 unused
    };
    void choose(int category);
    std::string iconName(int category) const;
    void openStrip();
    /// The strip's thumbnails and its items' pictures are made ready while the panel comes in;
    /// those of the strip before that nothing shows are let go.
    void expectStrip(int category);
    Strip& strip(int category) { return strips_[static_cast<std::size_t>(category - 1)]; }

    PanelHost host_;
    PanelTable table_;
    Chosen chosen_;
    Chosen tapped_;
    eng::Sprite* mainPanel_ = nullptr;
    eng::Sprite* marker_ = nullptr;
    eng::ScrollView* iconList_ = nullptr;
    bool iconListLive_ = false;
    std::vector<eng::Sprite*> icons_;  ///< category 1 at index 0
    std::function<void(int)> opening_;
    std::function<void(int)> opened_;
    eng::Sprite* subPanel_ = nullptr;
    std::vector<Strip> strips_;
    eng::Sprite* done_ = nullptr;
    int decoCategory_ = 0;
    int decoItem_ = 0;
    std::vector<std::string> expected_;
};

}  // namespace kitchen
