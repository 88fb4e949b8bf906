#include "support/layout_check.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/bar.h"
#include "engine/button.h"
#include "engine/draw_context.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/textures.h"
#include "kitchens/frame/kitchen.h"
#include "platform/picture.h"
#include "support/headless_game.h"

namespace support {

namespace {

// The tables ------------------------------------------------------------------------------------

/// A picture name, or a shell pattern of names.
struct NameRule {
    std::string_view pattern;
    LayoutRole role;
};

bool matches(std::string_view pattern, std::string_view name) {
    return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), 0) == 0;
}

/// Pictures that must be seen whole wherever they show, in every scene.
constexpr NameRule kEverywhere[] = {
    // The decoration stage's panels, its category icons and Done, shared by every kitchen and
    // the dress-up room.
    {"Decoration_MainPenal.png", LayoutRole::panel},
    {"SendWhich_MainPenal.png", LayoutRole::panel},
    {"Decoration_SubPenal.png", LayoutRole::panel},
    {"CommonDoneButton.png", LayoutRole::button},
    {"*DecoIcon_[1-9].png", LayoutRole::button},
    {"DressypMainIcon_*", LayoutRole::button},
    // The boxes a product is sent away in.
    {"PakingPart_*", LayoutRole::product},
    {"IceCreamBox_*", LayoutRole::product},
    {"IceCreamInBox_*", LayoutRole::product},
    // The hint hand, whole wherever it shows.
    {"head_click[12].png", LayoutRole::hand},
    // The customer, at the counter and behind the payout.
    {"PlayAreaCharacter_*", LayoutRole::customer},
    // The popups' panels and what they ask the player to press.
    {"DubbleCoinPopup.png", LayoutRole::popup},
    {"SubPopupCloseBtn.png", LayoutRole::button},
    {"SubpoupWatchVideoBtn.png", LayoutRole::button},
    {"ClosePopupButton.png", LayoutRole::button},
    {"exit_Popup.png", LayoutRole::popup},
    {"Moregames.png", LayoutRole::button},
    {"Yes_Button.png", LayoutRole::button},
    {"No_Button.png", LayoutRole::button},
};

/// Per scene: the product with its plate and box, and what else its player must see whole.
struct SceneRules {
    std::string_view scene;
    std::vector<NameRule> rules;
};

const std::vector<SceneRules>& sceneRules() {
    using R = LayoutRole;
    static const std::vector<SceneRules> table = [] {
        std::vector<SceneRules> t{
            {"CakeMakingView", {{"CackDecorationPlate*", R::product}, {"CackDecorationItem_*", R::product}}},
            {"DollCakeMakingView", {{"CackDecorationPlate*", R::product}, {"DollCackDecorationItem_*", R::product}}},
            {"WeddingCakeMakingView",
             {{"CackDecorationPlate*", R::product},
              {"WeddingCackDecorationItem_*", R::product},
              {"WeddingOvenBowal_*", R::product}}},
            {"CookiMakingView",
             {{"CookiDecorationPalt*", R::product},
              {"CackDecorationPlate*", R::product},
              {"DecorationCooki_*", R::product},
              {"CookiDecorationItem_*", R::product}}},
            {"DonetMakingView", {{"DonetDecortionMain*", R::product}, {"DonetDecorationItem_*", R::product}}},
            {"SendwichMakingView", {{"DecorationVBrad*", R::product}, {"SandWDcoration_*", R::product}}},
            {"CupCakeMakingView", {{"CupCake_Deco_*", R::product}, {"CupCake_Decoration_*", R::product}}},
            {"JuiceMakingView", {{"JM_UseGlass_*", R::product}, {"JM_Deco_Itms_*", R::product}}},
            {"IceGolaMakerView", {{"IceGola_Deco_*", R::product}}},
        };
        // The contest shows every kitchen's product, its judges and its slots.
        SceneRules contest{"ContestView",
                           {{"ContestJuge_*", R::customer},
                            {"ContestLikeButton.png", R::button},
                            {"ContestPopupItem_[1-9]*", R::button},
                            {"ContestWinPopupPenal.png", R::popup}}};
        for (const SceneRules& k : t)
            for (const NameRule& r : k.rules)
                if (r.pattern != "CookiDecorationPalt*") contest.rules.push_back(r);
        t.push_back(std::move(contest));
        t.push_back({"DressupView", {{"DressupCharcter_*", R::customer}, {"DressupMainItem_*", R::customer}}});
        // The map scrolls: a bakery may stand partly out of view, but under no HUD control.
        t.push_back({"LevelScreen",
                     {{"LevelScreen_Icon_*", R::building},
                      // The order book's product, its items and its reward icons.
                      {"*DecoSubThmb_*", R::product},
                      {"ContestWin[CS][ot][ia]*.png", R::product},
                      {"OrderMsgPopup.png", R::popup},
                      {"OrderBookPenal.png", R::popup},
                      {"OrderBookBtn.png", R::button},
                      {"LevelPopupShow.png", R::popup}}});
        return t;
    }();
    return table;
}

/// The HUD's controls, which must cover none of the above.
constexpr std::string_view kHudControls[] = {
    // The coin and star panels, with their pieces.
    "CoinPenal.png",
    "CoinPenalIconBack.png",
    "CoinPenalIcon.png",
    "CoinPenalBuyBtn.png",
    "StarPenal.png",
    "StarPenalIcon.png",
    "StarPenalProgress.png",
    // The gear and the order-book icon of the kitchens.
    "SettingItem1.png",
    "OrderBookIcon.png",
    "WatchVideoBtn.png",
    // The map's buttons: the order book, the contest, the store, home, more games, the video.
    "LevelOrderBtn.png",
    "ContestLevelBtn.png",
    "LevelShopBtn.png",
    "ls_home.png",
    "More_button_Vantelo.png",
    "YoutubeButton.png",
    // The contest hall's cooldown clock.
    "ContestTimerPenal.png",
};

bool isHudControl(std::string_view name) {
    return std::find(std::begin(kHudControls), std::end(kHudControls), name) != std::end(kHudControls);
}

/// Pictures of a scene that must cover none of what is checked there but its popup's panel: the
/// order book's stamp lies on the book, beside the items and rewards it judges.
bool coversInScene(std::string_view scene, std::string_view name) {
    return scene == "LevelScreen" && matches("SusccesStump_*", name);
}

std::optional<LayoutRole> roleByName(std::string_view scene, std::string_view picture) {
    for (const NameRule& r : kEverywhere)
        if (matches(r.pattern, picture)) return r.role;
    for (const SceneRules& s : sceneRules())
        if (s.scene == scene)
            for (const NameRule& r : s.rules)
                if (matches(r.pattern, picture)) return r.role;
    return std::nullopt;
}

// Pictures' pixels -------------------------------------------------------------------------------

/// A picture's alpha at a coarse grid, and the part of it that is drawn at all, in texture space.
struct Mask {
    int w = 0, h = 0;
    std::vector<std::uint8_t> alpha;  ///< row 0 at the top
    eng::Rect drawn{0, 0, 1, 1};      ///< u, v (v from the top), width, height
    bool known = false;               ///< false: the pixels could not be read; taken as opaque

    float at(float u, float v) const {
        if (!known) return 1;
        if (u < 0 || u > 1 || v < 0 || v > 1) return 0;
        const int x = std::min(w - 1, static_cast<int>(u * static_cast<float>(w)));
        const int y = std::min(h - 1, static_cast<int>(v * static_cast<float>(h)));
        return static_cast<float>(alpha[static_cast<std::size_t>(y * w + x)]) / 255.0f;
    }
};

/// Pixels a drawing counts from: below this alpha, a pixel is the soft edge of nothing.
constexpr std::uint8_t kDrawnAlpha = 24;
/// The finest grid a mask keeps, along its longer side.
constexpr int kMaskSide = 384;

Mask maskOf(int pw, int ph, const std::uint8_t* rgba) {
    Mask m;
    if (pw <= 0 || ph <= 0 || !rgba) return m;
    int x0 = pw, y0 = ph, x1 = -1, y1 = -1;
    for (int y = 0; y < ph; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) * 4;
        for (int x = 0; x < pw; ++x) {
            if (row[x * 4 + 3] < kDrawnAlpha) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    const float fw = static_cast<float>(pw), fh = static_cast<float>(ph);
    m.drawn = x1 < 0 ? eng::Rect{} : eng::Rect{x0 / fw, y0 / fh, (x1 + 1 - x0) / fw, (y1 + 1 - y0) / fh};
    const int step = std::max(1, (std::max(pw, ph) + kMaskSide - 1) / kMaskSide);
    m.w = (pw + step - 1) / step;
    m.h = (ph + step - 1) / step;
    m.alpha.assign(static_cast<std::size_t>(m.w * m.h), 0);
    for (int my = 0; my < m.h; ++my)
        for (int mx = 0; mx < m.w; ++mx) {
            unsigned sum = 0, count = 0;
            for (int y = my * step; y < std::min(ph, (my + 1) * step); ++y)
                for (int x = mx * step; x < std::min(pw, (mx + 1) * step); ++x, ++count)
                    sum += rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) +
                                 static_cast<std::size_t>(x)) *
                                    4 +
                                3];
            m.alpha[static_cast<std::size_t>(my * m.w + mx)] = static_cast<std::uint8_t>(count ? sum / count : 0);
        }
    m.known = true;
    return m;
}

/// Masks by picture file, kept for the life of the process: the tests check hundreds of frames
/// that share their pictures. Program-filled textures (text) are read afresh, by their version.
class Masks {
public:
    const Mask& of(const eng::Textures& textures, eng::TextureId id) {
        static const Mask kSolid = [] {
            Mask m;
            m.known = false;
            return m;
        }();
        if (id == eng::kWhiteTexture || id >= textures.size()) return kSolid;
        const eng::Textures::Entry& e = textures.entry(id);
        if (e.file.empty()) {
            auto& [version, mask] = buffers_[id];
            if (version != e.version + 1) {
                mask = maskOf(e.pixelWidth, e.pixelHeight, e.pixels.empty() ? nullptr : e.pixels.data());
                version = e.version + 1;
            }
            return mask;
        }
        auto it = files_.find(e.file);
        if (it != files_.end()) return it->second;
        Mask m;
        if (auto picture = desktop::decodePremultiplied(e.file))
            m = maskOf(picture->width, picture->height, picture->pixels.data());
        return files_.emplace(e.file, std::move(m)).first->second;
    }

private:
    std::map<std::string, Mask> files_;
    std::map<eng::TextureId, std::pair<std::uint32_t, Mask>> buffers_;
};

Masks& masks() {
    static Masks all;
    return all;
}

// Quads on screen -----------------------------------------------------------------------------------

/// A drawn quad as a map between the screen and its texture.
struct Quad {
    const eng::DrawRecord* record;
    const Mask* mask;
    eng::Rect bounds;  ///< the axis-aligned box of the whole quad on screen
    eng::Vec2 o, ex, ey;
    float inv[4] = {0, 0, 0, 0};
    bool ok = false;

    Quad(const eng::DrawRecord& r, const Mask& m) : record(&r), mask(&m) {
        o = r.corners[0];
        ex = r.corners[1] - r.corners[0];
        ey = r.corners[3] - r.corners[0];
        const float det = ex.x * ey.y - ex.y * ey.x;
        ok = det != 0 && std::isfinite(det);
        if (ok) {
            inv[0] = ey.y / det;
            inv[1] = -ey.x / det;
            inv[2] = -ex.y / det;
            inv[3] = ex.x / det;
        }
        float x0 = r.corners[0].x, x1 = x0, y0 = r.corners[0].y, y1 = y0;
        for (const eng::Vec2 c : r.corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        bounds = {x0, y0, x1 - x0, y1 - y0};
    }

    /// The quad's own coordinates (0 to 1 along each side) of a screen point.
    eng::Vec2 local(eng::Vec2 p) const {
        const eng::Vec2 d = p - o;
        return {inv[0] * d.x + inv[1] * d.y, inv[2] * d.x + inv[3] * d.y};
    }
    eng::Vec2 uvAt(eng::Vec2 st) const {
        const auto& uv = record->uv;
        return uv[0] + (uv[1] - uv[0]) * st.x + (uv[3] - uv[0]) * st.y;
    }
    /// The opacity that this quad lays on a screen point.
    float alphaAt(eng::Vec2 p) const {
        if (!ok) return 0;
        const eng::Vec2 st = local(p);
        if (st.x < 0 || st.x > 1 || st.y < 0 || st.y > 1) return 0;
        const eng::Vec2 uv = uvAt(st);
        return mask->at(uv.x, uv.y) * static_cast<float>(record->color.a) / 255.0f;
    }
    /// The part of the quad that its picture draws, on screen.
    eng::Rect drawnBounds() const {
        if (!mask->known) return bounds;
        if (mask->drawn.empty() || !ok) return {};
        // The drawn rectangle in texture space, as the quad's own coordinates.
        const auto& uv = record->uv;
        const float du = uv[1].x - uv[0].x, dv = uv[3].y - uv[0].y;
        if (du == 0 || dv == 0) return bounds;
        float s0 = (mask->drawn.x - uv[0].x) / du, s1 = (mask->drawn.maxX() - uv[0].x) / du;
        float t0 = (mask->drawn.y - uv[0].y) / dv, t1 = (mask->drawn.maxY() - uv[0].y) / dv;
        if (s0 > s1) std::swap(s0, s1);
        if (t0 > t1) std::swap(t0, t1);
        s0 = std::clamp(s0, 0.0f, 1.0f);
        s1 = std::clamp(s1, 0.0f, 1.0f);
        t0 = std::clamp(t0, 0.0f, 1.0f);
        t1 = std::clamp(t1, 0.0f, 1.0f);
        if (s1 <= s0 || t1 <= t0) return {};
        const eng::Vec2 c[4] = {o + ex * s0 + ey * t0, o + ex * s1 + ey * t0, o + ex * s0 + ey * t1,
                                o + ex * s1 + ey * t1};
        float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
        for (const eng::Vec2 q : c) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

eng::Rect overlap(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

/// One node as drawn on its own: its quads, unclipped.
struct Drawn {
    const eng::Node* node = nullptr;
    std::string picture;
    std::size_t order = 0;  ///< its place in the drawing order
    eng::DrawList list;
    std::vector<Quad> quads;
    eng::Rect drawn;  ///< the union of its quads' drawn parts

    float alphaAt(eng::Vec2 p) const {
        float clear = 1;
        for (const Quad& q : quads) clear *= 1 - q.alphaAt(p);
        return 1 - clear;
    }
};

std::unique_ptr<Drawn> drawAlone(const NodeView& v, std::size_t order, eng::Textures& textures) {
    auto d = std::make_unique<Drawn>();
    d->node = v.node;
    d->picture = v.content;
    d->order = order;
    eng::DrawContext ctx(d->list);
    const_cast<eng::Node*>(v.node)->draw(ctx, v.node->toWorld());
    d->quads.reserve(d->list.records.size());
    for (const eng::DrawRecord& r : d->list.records) {
        d->quads.emplace_back(r, masks().of(textures, r.texture));
        d->drawn = unite(d->drawn, d->quads.back().drawnBounds());
    }
    return d;
}

bool contains(const eng::Rect& outer, const eng::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

/// A colour layer at least this opaque over the whole view is a popup's dim.
constexpr int kDimOpacity = 128;
/// A picture whose opacity lies between these all over the view is a popup's veil.
constexpr std::pair<float, float> kVeilAlpha{0.15f, 0.97f};

/// Every sprite, bar and label of the scene in drawing order, as `HeadlessGame::visibleNodes`
/// gives them, and the index of the last modal dim among them (a shown colour layer over the
/// whole view, dark enough that what lies under it is not what the player looks at), or none.
struct Frame {
    std::vector<NodeView> nodes;
    std::optional<std::size_t> dim;
};

Frame readFrame(eng::Node& root, const eng::Rect& view) {
    struct Entry {
        NodeView view;
        float z;
        bool dim;
    };
    std::vector<Entry> entries;
    root.forEachInOrder([&](eng::Node& n) {
        NodeView v;
        v.node = &n;
        bool dim = false;
        if (auto* s = dynamic_cast<eng::Sprite*>(&n)) {
            v.content = s->image();
        } else if (auto* b = dynamic_cast<eng::Bar*>(&n)) {
            v.content = b->sprite().image();
        } else if (auto* l = dynamic_cast<eng::Label*>(&n)) {
            v.content = l->text();
            v.isText = true;
        } else if (dynamic_cast<eng::ColorLayer*>(&n)) {
            dim = n.shown() && n.opacity() >= kDimOpacity && n.opacity() < 255 && contains(n.worldBox(), view);
            if (!dim) return;
        } else {
            return;
        }
        v.box = n.worldBox();
        v.shown = n.shown();
        v.opacity = n.opacity();
        v.tag = n.tag();
        float z = n.globalZ();
        for (const eng::Node* p = n.parent(); z == 0 && p; p = p->parent()) z = p->globalZ();
        entries.push_back({std::move(v), z, dim});
    });
    const auto byZ = [](const Entry& a, const Entry& b) { return a.z < b.z; };
    if (!std::is_sorted(entries.begin(), entries.end(), byZ)) std::stable_sort(entries.begin(), entries.end(), byZ);
    Frame f;
    f.nodes.reserve(entries.size());
    for (auto& e : entries) {
        if (e.dim) {
            f.dim = f.nodes.size();
            continue;
        }
        f.nodes.push_back(std::move(e.view));
    }
    return f;
}

/// A picture over the whole view that lets the frame show through everywhere, darkened or
/// washed out: a popup's veil (a spotlight with a hole in it is none).
bool isVeil(const Drawn& d, const eng::Rect& view) {
    constexpr int kPoints = 5;
    for (int row = 0; row < kPoints; ++row)
        for (int col = 0; col < kPoints; ++col) {
            const eng::Vec2 p{view.x + view.w * (static_cast<float>(col) + 0.5f) / kPoints,
                              view.y + view.h * (static_cast<float>(row) + 0.5f) / kPoints};
            const float a = d.alphaAt(p);
            if (a < kVeilAlpha.first || a > kVeilAlpha.second) return false;
        }
    return true;
}

// The checks --------------------------------------------------------------------------------------

/// Less than this past an edge is rounding, not a cut.
constexpr float kEdgeSlack = 1.5f;
/// A HUD control over less than this many square units of a drawing is a touch, not a cover.
constexpr float kCoverSlack = 24;
/// The grid of points that the backdrop check looks at, in units.
constexpr float kGapStep = 8;
/// How the frame's pixels may show through all its pictures and still count as covered.
constexpr float kGapClear = 0.5f;
/// The grid of points at which the part of a drawing out of view is measured, in units.
constexpr float kCutStep = 3;
/// A point of a drawing counts from this opacity, as its drawn bounds do.
constexpr float kSeenAlpha = static_cast<float>(kDrawnAlpha) / 255.0f;
/// The speech bubbles whose lines must stay inside them.
bool isBubble(std::string_view picture) { return matches("Dilouge_Popup_*", picture); }
/// The margin that a line keeps from its bubble's drawn edge, in units: the bubble's outline.
constexpr float kBubbleMargin = 14;
/// The grid of points at which a line of text is measured, in units.
constexpr float kTextStep = 2;
/// The grid of points at which a drawing is looked for in view, in units.
constexpr float kSeenStep = 6;
/// A picture at least this opaque hides what lies under it.
constexpr float kHides = 0.9f;

/// How deep `over` lies on `under` where both draw pixels (the shorter side of where they
/// meet), or nothing for a mere touch.
std::optional<float> coverDepth(const Drawn& under, const Drawn& over) {
    const eng::Rect both = overlap(under.drawn, over.drawn);
    if (both.empty()) return std::nullopt;
    constexpr float step = 4;
    float x0 = both.maxX(), y0 = both.maxY(), x1 = both.x, y1 = both.y;
    int hits = 0;
    const int cols = static_cast<int>(std::ceil(both.w / step)), rows = static_cast<int>(std::ceil(both.h / step));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const float x = both.x + step * (static_cast<float>(col) + 0.5f);
            const float y = both.y + step * (static_cast<float>(row) + 0.5f);
            const eng::Vec2 p{x, y};
            if (under.alphaAt(p) < 0.5f || over.alphaAt(p) < 0.5f) continue;
            ++hits;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    if (static_cast<float>(hits) * step * step < kCoverSlack) return std::nullopt;
    return std::min(x1 - x0, y1 - y0) + step;
}

/// One node holds the other: an icon on its panel.
bool related(const eng::Node* a, const eng::Node* b) {
    for (const eng::Node* n = a; n; n = n->parent())
        if (n == b) return true;
    for (const eng::Node* n = b; n; n = n->parent())
        if (n == a) return true;
    return false;
}

/// A node that stands on one of the panels checked: an icon on the main panel.
template <class Wanted>
bool onPanel(const Drawn& d, const Wanted& wanted) {
    for (const auto& [other, role] : wanted)
        if (role == LayoutRole::panel && other->node != d.node && related(d.node, other->node)) return true;
    return false;
}

bool insideScrollView(const eng::Node* n) {
    for (const eng::Node* up = n->parent(); up; up = up->parent())
        if (dynamic_cast<const eng::ScrollView*>(up)) return true;
    return false;
}

/// Whether a picture is one that a stage is about: all when nothing is named, else those that
/// a pattern names, less those that a "!pattern" names.
bool inFocus(const std::vector<std::string>& focus, const std::string& picture) {
    bool named = false, any = false;
    for (const std::string& p : focus) {
        if (p.starts_with('!')) {
            if (matches(std::string_view(p).substr(1), picture)) return false;
            continue;
        }
        any = true;
        named = named || matches(p, picture);
    }
    return !any || named;
}

std::string shapeName(eng::Size v) {
    const float r = v.w / v.h;
    const char* name = std::abs(r - 4.0f / 3) < 0.02f    ? "4:3"
                       : std::abs(r - 16.0f / 9) < 0.03f ? "16:9"
                       : std::abs(r - 20.0f / 9) < 0.03f ? "20:9"
                                                         : nullptr;
    return name ? fmt::format("{} ({:.0f}x{:.0f})", name, v.w, v.h) : fmt::format("{:.0f}x{:.0f}", v.w, v.h);
}

bool underKitchenWorld(const eng::Node* n, const eng::Node* world) {
    for (; world && n; n = n->parent())
        if (n == world) return true;
    return false;
}

/// The boxes of grid points that no picture covers, joined where they touch.
std::vector<std::pair<eng::Rect, float>> gaps(eng::Engine& engine, eng::Textures& textures, eng::Size view) {
    eng::DrawList list;
    engine.draw(list);
    const int cols = static_cast<int>(std::ceil(view.w / kGapStep)) + 1;
    const int rows = static_cast<int>(std::ceil(view.h / kGapStep)) + 1;
    // The points: a grid, its outer rows and columns half a unit inside the edges.
    auto coord = [](int i, int n, float size) {
        return i == 0 ? 0.5f : i == n - 1 ? size - 0.5f : std::min(size - 0.5f, static_cast<float>(i) * kGapStep);
    };
    std::vector<float> clear(static_cast<std::size_t>(cols * rows), 1.0f);
    for (const eng::DrawRecord& r : list.records) {
        const Quad q(r, masks().of(textures, r.texture));
        // A popup's dim darkens the frame; it is no backdrop.
        if (r.texture == eng::kWhiteTexture && r.color.a < 255 && contains(q.bounds, {0, 0, view.w, view.h})) continue;
        eng::Rect area = q.bounds;
        if (r.clip) area = overlap(area, list.clips[r.clip]);
        if (area.empty()) continue;
        const int c0 = std::max(0, static_cast<int>(std::floor(area.x / kGapStep)));
        const int c1 = std::min(cols - 1, static_cast<int>(std::ceil(area.maxX() / kGapStep)));
        const int r0 = std::max(0, static_cast<int>(std::floor(area.y / kGapStep)));
        const int r1 = std::min(rows - 1, static_cast<int>(std::ceil(area.maxY() / kGapStep)));
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) {
                float& c = clear[static_cast<std::size_t>(y * cols + x)];
                if (c < 0.01f) continue;
                const eng::Vec2 p{coord(x, cols, view.w), coord(y, rows, view.h)};
                if (!area.contains(p)) continue;
                c *= 1 - q.alphaAt(p);
            }
    }
    // Joins the open points into regions, four neighbours at a time.
    std::vector<int> region(clear.size(), -1);
    std::vector<std::pair<eng::Rect, float>> out;
    for (std::size_t start = 0; start < clear.size(); ++start) {
        if (clear[start] <= kGapClear || region[start] >= 0) continue;
        const int id = static_cast<int>(out.size());
        out.push_back({{}, 0});
        std::vector<std::size_t> todo{start};
        region[start] = id;
        float x0 = view.w, y0 = view.h, x1 = 0, y1 = 0;
        int count = 0;
        while (!todo.empty()) {
            const std::size_t i = todo.back();
            todo.pop_back();
            ++count;
            const int x = static_cast<int>(i) % cols, y = static_cast<int>(i) / cols;
            const float px = coord(x, cols, view.w), py = coord(y, rows, view.h);
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= cols || ny[k] >= rows) continue;
                const auto j = static_cast<std::size_t>(ny[k] * cols + nx[k]);
                if (region[j] >= 0 || clear[j] <= kGapClear) continue;
                region[j] = id;
                todo.push_back(j);
            }
        }
        out[static_cast<std::size_t>(id)] = {{x0, y0, x1 - x0, y1 - y0},
                                             static_cast<float>(count) * kGapStep * kGapStep};
    }
    return out;
}

// What the game shows over the play besides the HUD's controls --------------------------------------

/// The customer's order bubble, shown over her while the product is judged: it must leave the
/// product with its plate and box clear.
bool isOrderBubble(std::string_view picture) { return matches("PlayAreaOrderPopup_*", picture); }

/// The podium's count: a label of one digit.
bool isCount(const NodeView& n) {
    return n.isText && n.content.size() == 1 && std::isdigit(static_cast<unsigned char>(n.content[0]));
}

/// The contest's judges and their desk, which the podium's count must leave clear, though they
/// stand under the podium's dim.
bool isJudgesPlace(std::string_view picture) {
    return matches("ContestJuge*", picture) && !matches("*EyeBlink*", picture);
}

using Wanted = std::vector<std::pair<std::unique_ptr<Drawn>, LayoutRole>>;

/// The order bubble over a product (its own picture of the product aside), and the podium's count
/// over a judge, the judges' desk or an entry: each a cover, as a HUD control's would be.
void coversOverThePlay(const std::vector<NodeView>& nodes, std::size_t first, const Wanted& wanted,
                       eng::Textures& textures, const eng::Rect& view, const LayoutFault& base,
                       std::vector<LayoutFault>& faults) {
    auto seen = [&](const NodeView& n) { return n.shown && n.opacity > 0 && !n.box.empty() && n.box.intersects(view); };
    std::vector<std::unique_ptr<Drawn>> bubbles, counts, judges;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (!seen(n)) continue;
        if (isCount(n))
            counts.push_back(drawAlone(n, i, textures));
        else if (!n.isText && i >= first && isOrderBubble(n.content))
            bubbles.push_back(drawAlone(n, i, textures));
        else if (!n.isText && isJudgesPlace(n.content))
            judges.push_back(drawAlone(n, i, textures));
    }
    auto cover = [&](const Drawn& under, LayoutRole role, const Drawn& over, std::string by) {
        if (over.order < under.order || related(under.node, over.node)) return;
        const std::optional<float> deep = coverDepth(under, over);
        if (!deep) return;
        LayoutFault f = base;
        f.kind = LayoutFault::Kind::covered;
        f.role = role;
        f.picture = under.picture;
        f.drawn = under.drawn;
        f.by = std::move(by);
        f.off = *deep;
        faults.push_back(std::move(f));
    };
    for (const auto& [d, role] : wanted) {
        if (role != LayoutRole::product) continue;
        for (const auto& b : bubbles) cover(*d, role, *b, b->picture);
        for (const auto& c : counts) cover(*d, role, *c, fmt::format("the count \"{}\"", c->picture));
    }
    for (const auto& j : judges)
        for (const auto& c : counts) cover(*j, LayoutRole::customer, *c, fmt::format("the count \"{}\"", c->picture));
}

// Pressed only while usable ------------------------------------------------------------------------

/// The opacity that a station kitchen gives what takes a press (254 while it does not).
constexpr int kUsableOpacity = 255;

/// Pictures that the player presses only while they stand at the usable opacity: the ice gola's
/// syrup bottles, which its colour station greys out once the colour is confirmed, and which
/// then stand on their shelf as part of the room.
constexpr NameRule kWhileUsable[] = {{"IceGola_ColorBottol_*", LayoutRole::tool}};

std::optional<LayoutRole> roleWhileUsable(std::string_view picture, int opacity) {
    if (opacity != kUsableOpacity) return std::nullopt;
    for (const NameRule& r : kWhileUsable)
        if (matches(r.pattern, picture)) return r.role;
    return std::nullopt;
}

// Another room's wall -------------------------------------------------------------------------------

/// A grid of tiles that each show a window of one drawing of several rooms side by side: tile n
/// (from 1, in rows of `columns`) shows the drawing from (`first`.x + `tile`.w (n - 1 mod
/// `columns`), `first`.y + `tile`.h (n - 1 div `columns`)), y down, across its size.
struct RoomTiles {
    std::string_view pattern;  ///< the tiles' names; the first number in a name is n
    eng::Vec2 first;
    eng::Size tile;
    int columns;
};

/// One room of such a drawing: its walls run from `from` to `to` in the drawing's x.
struct Room {
    std::string_view name;
    float from, to;
};

/// The kitchens' drawing: the floor's tiles, the dressed fifth tile and the back tiles behind;
/// the kitchen, its decorating corner (from where the island ends) and the shop, whose walls
/// stand above the floor line. The floor runs on under all three, so only a wall tells them.
/// A broad partition stands where the kitchen's wall meets the corner's, a pilaster where the
/// corner's meets the shop's.
constexpr RoomTiles kKitchenTiles[] = {
    {"ViewBg_[1-9].png", {-167, -640}, {1470, 640}, 3},
    {"ViewBg_5_1.png", {-167, -640}, {1470, 640}, 3},
    {"ViewBg_Back_[1-6].png", {-197, -788}, {1830, 1240}, 3},
};
constexpr Room kKitchenRooms[] = {
    {"the kitchen", -1e9f, 1556},
    {"the decorating corner", 1556, 3090},
    {"the shop", 3090, 1e9f},
};
constexpr float kKitchenFloorLine = 100;
/// The partition and the pilaster where two rooms' walls meet, with their caps: neither room's wall.
constexpr std::pair<float, float> kKitchenPilasters[] = {{1522, 1850}, {3047, 3173}};

/// Less than this share of the view's width is a strip of a room, not a room.
constexpr float kStripShare = 0.25f;
/// The grid at which the rooms' walls are read, in units.
constexpr float kRoomColumn = 8;
constexpr float kRoomRow = 16;

/// The room whose wall shows at a screen point: a tile of a room drawing draws its wall there,
/// and nothing drawn after it hides it.
std::optional<std::size_t> wallAt(const eng::DrawList& list, const std::vector<Quad>& quads,
                                  const std::vector<const RoomTiles*>& grids, const std::vector<int>& numbers,
                                  eng::Vec2 p) {
    for (std::size_t i = quads.size(); i-- > 0;) {
        const Quad& q = quads[i];
        if (!q.bounds.contains(p)) continue;
        const eng::DrawRecord& r = list.records[i];
        if (r.clip && !list.clips[r.clip].contains(p)) continue;
        const float a = q.alphaAt(p);
        if (!grids[i]) {
            if (a >= kHides) return std::nullopt;
            continue;
        }
        if (a < 0.5f) continue;
        const RoomTiles& g = *grids[i];
        const int n = numbers[i] - 1;
        const eng::Vec2 uv = q.uvAt(q.local(p));
        const float x = g.first.x + g.tile.w * static_cast<float>(n % g.columns) + uv.x * g.tile.w;
        const float y = g.first.y + g.tile.h * static_cast<float>(n / g.columns) + uv.y * g.tile.h;
        if (y >= kKitchenFloorLine) return std::nullopt;
        for (const auto& [from, to] : kKitchenPilasters)
            if (x >= from && x < to) return std::nullopt;
        for (std::size_t k = 0; k < std::size(kKitchenRooms); ++k)
            if (x >= kKitchenRooms[k].from && x < kKitchenRooms[k].to) return k;
        return std::nullopt;
    }
    return std::nullopt;
}

/// A strip of another room's wall along the left or right edge: read column by column (the
/// first wall seen from the top), the room at either edge differs from the room seen nearest
/// the middle and reaches less than `kStripShare` of the view in from its edge.
std::vector<LayoutFault> otherRoomStrips(eng::Engine& engine, eng::Textures& textures, eng::Size view,
                                         const LayoutFault& base) {
    eng::DrawList list;
    engine.draw(list);
    std::vector<Quad> quads;
    std::vector<const RoomTiles*> grids;
    std::vector<int> numbers;
    quads.reserve(list.records.size());
    bool any = false;
    for (const eng::DrawRecord& r : list.records) {
        quads.emplace_back(r, masks().of(textures, r.texture));
        const RoomTiles* grid = nullptr;
        int n = 0;
        if (r.texture != eng::kWhiteTexture && r.texture < textures.size()) {
            const std::string& file = textures.entry(r.texture).file;
            const std::string name = file.substr(file.find_last_of('/') + 1);
            for (const RoomTiles& g : kKitchenTiles)
                if (matches(g.pattern, name)) grid = &g;
            if (grid) n = std::atoi(name.c_str() + name.find_first_of("0123456789"));
        }
        any = any || grid;
        grids.push_back(grid);
        numbers.push_back(n);
    }
    std::vector<LayoutFault> out;
    if (!any) return out;
    const int cols = static_cast<int>(view.w / kRoomColumn);
    std::vector<std::optional<std::size_t>> rooms(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c)
        for (float y = view.h - 0.5f; y > 0 && !rooms[static_cast<std::size_t>(c)]; y -= kRoomRow)
            rooms[static_cast<std::size_t>(c)] =
                wallAt(list, quads, grids, numbers, {(static_cast<float>(c) + 0.5f) * kRoomColumn, y});
    // The room of the view: the wall seen nearest its middle.
    std::optional<std::size_t> middle;
    for (int d = 0; d <= cols / 2 && !middle; ++d)
        for (const int c : {cols / 2 - d, cols / 2 + d})
            if (!middle && c >= 0 && c < cols) middle = rooms[static_cast<std::size_t>(c)];
    if (!middle) return out;
    for (const bool left : {true, false}) {
        auto at = [&](int i) { return rooms[static_cast<std::size_t>(left ? i : cols - 1 - i)]; };
        const std::optional<std::size_t> end = at(0);
        if (!end || *end == *middle) continue;
        int run = 0;
        while (run < cols && at(run) == end) ++run;
        const float width = static_cast<float>(run) * kRoomColumn;
        if (width >= kStripShare * view.w) continue;
        LayoutFault f = base;
        f.kind = LayoutFault::Kind::strip;
        f.picture = std::string(kKitchenRooms[*middle].name);
        f.by = std::string(kKitchenRooms[*end].name);
        f.drawn = {left ? 0 : view.w - width, 0, width, view.h};
        f.off = width;
        f.edge = left ? "left" : "right";
        out.push_back(std::move(f));
    }
    return out;
}

/// A judge's face: her closed eyes' picture (drawn on the judge's canvas, over her eyes) spans
/// brow to lids; the face runs on past the lids by this many times that height down to the chin,
/// and by half of it out to the cheeks.
constexpr float kChinBelowEyes = 1.5f;
constexpr float kCheeksBesideEyes = 0.5f;

bool isJudgesEyes(std::string_view picture) { return matches("ContestJuge_EyeBlink_*", picture); }

/// A product drawn over a judge's face, also under the podium's dim (a cake that rises in front
/// of a face): a cover, as the HUD's would be. The eyes' picture marks the face whether or not
/// they are closed at the moment.
void coversOverFaces(const std::vector<NodeView>& nodes, const Wanted& wanted, eng::Textures& textures,
                     const LayoutFault& base, std::vector<LayoutFault>& faults) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (n.isText || !n.node->parent() || !n.node->parent()->shown() || !isJudgesEyes(n.content)) continue;
        const auto eyes = drawAlone(n, i, textures);
        if (eyes->drawn.empty()) continue;
        const eng::Rect& e = eyes->drawn;
        const eng::Rect face{e.x - kCheeksBesideEyes * e.h, e.y - kChinBelowEyes * e.h,
                             e.w + 2 * kCheeksBesideEyes * e.h, e.h * (1 + kChinBelowEyes)};
        for (const auto& [d, role] : wanted) {
            if (role != LayoutRole::product || d->order < i) continue;
            const eng::Rect both = overlap(face, d->drawn);
            if (both.empty()) continue;
            constexpr float step = 4;
            float x0 = both.maxX(), y0 = both.maxY(), x1 = both.x, y1 = both.y;
            int hits = 0;
            for (float y = both.y + step / 2; y < both.maxY(); y += step)
                for (float x = both.x + step / 2; x < both.maxX(); x += step) {
                    if (d->alphaAt({x, y}) < 0.5f) continue;
                    ++hits;
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            if (static_cast<float>(hits) * step * step < kCoverSlack) continue;
            LayoutFault f = base;
            f.kind = LayoutFault::Kind::covered;
            f.role = LayoutRole::customer;
            f.picture = "the face of judge " + n.content.substr(n.content.size() - 5, 1);
            f.drawn = face;
            f.by = d->picture;
            f.off = std::min(x1 - x0, y1 - y0) + step;
            faults.push_back(std::move(f));
        }
    }
}

/// A line in a speech bubble, with its bubble, under a band of colour or another text drawn after
/// it (a notice of the host's across the screen): a cover, by the band's or the text's box on the
/// bubble's drawing, which the line is read in.
void coversOverLines(eng::Node& root, const std::vector<NodeView>& nodes, std::size_t first, eng::Textures& textures,
                     const eng::Rect& view, const LayoutFault& base, std::vector<LayoutFault>& faults) {
    struct Entry {
        const eng::Node* node;
        float z;
    };
    std::vector<Entry> order;
    root.forEachInOrder([&](eng::Node& n) {
        if (!dynamic_cast<eng::ColorLayer*>(&n) && !dynamic_cast<eng::Label*>(&n)) return;
        float z = n.globalZ();
        for (const eng::Node* up = n.parent(); z == 0 && up; up = up->parent()) z = up->globalZ();
        order.push_back({&n, z});
    });
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
    for (std::size_t i = first; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (!n.isText || !n.shown || n.content.empty() || n.box.empty() || !n.node->parent()) continue;
        const auto* bubble = dynamic_cast<const eng::Sprite*>(n.node->parent());
        if (!bubble || !isBubble(bubble->image())) continue;
        const auto at = std::find_if(order.begin(), order.end(), [&](const Entry& e) { return e.node == n.node; });
        if (at == order.end()) continue;
        const auto back = std::find_if(nodes.begin(), nodes.end(), [&](const NodeView& b) { return b.node == bubble; });
        if (back == nodes.end()) continue;
        const auto line = drawAlone(*back, static_cast<std::size_t>(back - nodes.begin()), textures);
        if (line->drawn.empty()) continue;
        for (auto over = at + 1; over != order.end(); ++over) {
            const eng::Node& o = *over->node;
            if (!o.shown() || o.opacity() == 0 || related(&o, bubble)) continue;
            const auto* label = dynamic_cast<const eng::Label*>(&o);
            if (label && label->text().empty()) continue;
            const eng::Rect box = o.worldBox();
            // A popup's dim over the whole view is what the check starts after, not a cover.
            if (!label && contains(box, view)) continue;
            const eng::Rect both = overlap(line->drawn, box);
            if (both.w * both.h < kCoverSlack || std::min(both.w, both.h) <= kEdgeSlack) continue;
            LayoutFault f = base;
            f.kind = LayoutFault::Kind::covered;
            f.role = LayoutRole::text;
            f.picture = n.content;
            f.drawn = line->drawn;
            f.by = label ? fmt::format("the text \"{}\"", label->text()) : "a band of colour";
            f.off = std::min(both.w, both.h);
            faults.push_back(std::move(f));
        }
    }
}

/// A label on a picture (a dish's name on its slot panel) lies on none of the other opaque
/// pictures set on that picture (the dish's badge, the dome): its letters are read whole. A
/// picture over the whole holder (a veil that the words read through by design) and a
/// translucent one (the rays glowing behind the badge) do not count.
void labelsOnTheirPanel(const std::vector<NodeView>& nodes, std::size_t first, eng::Textures& textures,
                        const eng::Rect& view, const LayoutFault& base, std::vector<LayoutFault>& faults) {
    for (std::size_t i = first; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (!n.isText || !n.shown || n.content.empty() || n.box.empty() || !n.box.intersects(view)) continue;
        const auto* holder = dynamic_cast<const eng::Sprite*>(n.node->parent());
        if (!holder || isBubble(holder->image())) continue;
        const eng::Rect held = holder->worldBox();
        const auto text = drawAlone(n, i, textures);
        if (text->drawn.empty()) continue;
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            const NodeView& o = nodes[j];
            if (o.isText || !o.shown || o.opacity == 0 || o.node->parent() != holder || o.box.empty()) continue;
            if (contains(o.box, held)) continue;
            if (!o.box.intersects(text->drawn)) continue;
            const auto other = drawAlone(o, j, textures);
            const eng::Rect both = overlap(text->drawn, other->drawn);
            constexpr float step = 2;
            float x0 = both.maxX(), x1 = both.x;
            int hits = 0;
            for (float y = both.y + step / 2; y < both.maxY(); y += step)
                for (float x = both.x + step / 2; x < both.maxX(); x += step)
                    if (text->alphaAt({x, y}) >= 0.5f && other->alphaAt({x, y}) >= kHides) {
                        ++hits;
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                    }
            const std::optional<float> deep = static_cast<float>(hits) * step * step >= kCoverSlack
                                                  ? std::optional<float>(x1 - x0 + step)
                                                  : std::nullopt;
            if (deep) {
                LayoutFault f = base;
                f.kind = LayoutFault::Kind::covered;
                f.role = LayoutRole::text;
                f.picture = n.content;
                f.drawn = text->drawn;
                f.by = o.content;
                f.off = *deep;
                faults.push_back(std::move(f));
            }
        }
    }
}

// What a dress-up close-up frames whole or leaves out ----------------------------------------------

/// A part of a picture that a frame shows whole or not at all, and under no HUD control where it
/// shows: the girl's head, that is her hair with its hat and her face, which is one picture with
/// her body and so is named by its box in the body's picture (units, origin bottom left: from her
/// chin up to the picture's top, cheek to cheek); and the hem of a skirt or an apron, the lowest
/// `kHemBand` units of its drawing. A frame that cuts her off at the neck leaves her head out; one
/// that cuts her mouth and chin, or lays the coin panel on her smile or her hat, is a fault, and
/// so is the panel on a hem.
struct FramedPart {
    enum class Span { box, drawing, hem };
    std::string_view scene;
    std::string_view picture;  ///< a shell pattern
    std::string_view name;
    Span span;
    eng::Rect box = {};
};
constexpr float kHemBand = 30;
const FramedPart kFramedParts[] = {
    {"DressupView", "DressupCharcter_Body.png", "face", FramedPart::Span::box, {68, 994, 288, 212}},
    {"DressupView", "DressupMainItem_5_*", "hair", FramedPart::Span::drawing},
    {"DressupView", "DressupMainItem_2_*", "hem", FramedPart::Span::hem},
    {"DressupView", "DressupMainItem_3_*", "hem", FramedPart::Span::hem},
};

/// The faults of the framed parts in the frame: a part partly out of view is cut off by as much
/// as it runs past the edge; one in view that a HUD control drawn after it lies on is covered.
void framedPartFaults(const std::vector<NodeView>& nodes, std::size_t first,
                      const std::vector<std::unique_ptr<Drawn>>& hud, eng::Textures& textures, const eng::Rect& view,
                      const LayoutFault& base, std::vector<LayoutFault>& faults) {
    for (std::size_t i = first; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || !dynamic_cast<const eng::Sprite*>(n.node))
            continue;
        for (const FramedPart& part : kFramedParts) {
            if (part.scene != base.scene || !matches(part.picture, n.content)) continue;
            auto d = drawAlone(n, i, textures);
            if (d->drawn.empty()) continue;
            const eng::Size canvas = n.node->size();
            const float sx = n.box.w / canvas.w, sy = n.box.h / canvas.h;
            eng::Rect box = d->drawn;
            if (part.span == FramedPart::Span::box)
                box = {n.box.x + part.box.x * sx, n.box.y + part.box.y * sy, part.box.w * sx, part.box.h * sy};
            if (part.span == FramedPart::Span::hem) box.h = std::min(box.h, kHemBand * sy);
            // A sliver along an edge narrower than rounding is out of view.
            const eng::Rect in = overlap(box, view);
            if (in.w <= kEdgeSlack || in.h <= kEdgeSlack) continue;
            LayoutFault f = base;
            f.picture = fmt::format("{} ({})", n.content, part.name);
            f.role = LayoutRole::customer;
            f.drawn = box;
            const std::pair<float, const char*> past[] = {
                {-box.x, "left"}, {box.maxX() - view.w, "right"}, {-box.y, "bottom"}, {box.maxY() - view.h, "top"}};
            const auto worst = std::max_element(std::begin(past), std::end(past),
                                                [](const auto& a, const auto& b) { return a.first < b.first; });
            if (worst->first > kEdgeSlack) {
                LayoutFault cut = f;
                cut.kind = LayoutFault::Kind::cutOff;
                cut.off = worst->first;
                cut.edge = worst->second;
                faults.push_back(std::move(cut));
            }
            // Only the part's own pixels count, as its box shows them.
            d->drawn = overlap(d->drawn, box);
            float deepest = 0;
            std::string by;
            for (const auto& h : hud) {
                if (h->order < i) continue;
                if (const std::optional<float> deep = coverDepth(*d, *h)) {
                    by += (by.empty() ? "" : ", ") + h->picture;
                    deepest = std::max(deepest, *deep);
                }
            }
            if (!by.empty()) {
                LayoutFault cover = f;
                cover.kind = LayoutFault::Kind::covered;
                cover.by = by;
                cover.off = deepest;
                faults.push_back(std::move(cover));
            }
        }
    }
}

}  // namespace

std::string_view roleName(LayoutRole role) {
    switch (role) {
        case LayoutRole::product:
            return "product";
        case LayoutRole::customer:
            return "customer";
        case LayoutRole::button:
            return "button";
        case LayoutRole::tool:
            return "tool";
        case LayoutRole::panel:
            return "panel";
        case LayoutRole::building:
            return "building";
        case LayoutRole::popup:
            return "popup";
        case LayoutRole::hand:
            return "hand";
        case LayoutRole::text:
            return "text";
    }
    return "?";
}

std::string LayoutFault::text() const {
    const std::string where = stage.empty() ? scene : fmt::format("{}, {}", scene, stage);
    const std::string box = fmt::format("[{:.0f}, {:.0f}, {:.0f} x {:.0f}]", drawn.x, drawn.y, drawn.w, drawn.h);
    switch (kind) {
        case Kind::cutOff:
            return fmt::format("{}: cut off: {} {} drawn at {} runs {:.0f} units past the {} edge", where,
                               roleName(role), picture, box, off, this->edge);
        case Kind::covered:
            return fmt::format("{}: covered: {} {} drawn at {} is under {}{} ({:.0f} units deep)", where,
                               roleName(role), picture, box,
                               isHudControl(std::string_view(by).substr(0, by.find(','))) ? "the HUD's " : "", by, off);
        case Kind::gap:
            return fmt::format("{}: gap: no picture covers {} ({:.0f} square units)", where, box, off);
        case Kind::spills:
            return fmt::format("{}: spills: text \"{}\" drawn at {} comes {:.0f} units past its bubble's inner margin",
                               where, picture, box, off);
        case Kind::strip:
            return fmt::format(
                "{}: another room: {} ends at {} in a strip {:.0f} units wide of {}'s wall along the {} edge", where,
                picture, box, off, by, this->edge);
    }
    return where;
}

std::string describe(const std::vector<LayoutFault>& faults) {
    std::string out;
    for (const LayoutFault& f : faults) out += f.text() + "\n";
    return out;
}

std::vector<LayoutFault> checkLayout(HeadlessGame& game, std::string_view stage,
                                     const std::vector<std::string>& focus) {
    std::vector<LayoutFault> faults;
    eng::Engine& engine = game.engine();
    eng::Scene* scene = engine.scene();
    if (!scene) return faults;
    const eng::Size v = engine.visibleSize();
    const eng::Rect view{0, 0, v.w, v.h};
    eng::Textures& textures = game.game().images().textures();
    LayoutFault base;
    base.scene = scene->name();
    base.stage = fmt::format("{}{}at {}", stage, stage.empty() ? "" : ", ", shapeName(v));
    const eng::Node* world = game.kitchenWorld();

    const Frame frame = readFrame(*scene, view);
    const std::vector<NodeView>& nodes = frame.nodes;
    // A modal popup takes the screen: what lies under its dim is not looked at, the popup is.
    std::size_t first = frame.dim.value_or(0);
    // A veil may be a picture too: translucent all over the view.
    for (std::size_t i = nodes.size(); i-- > first;) {
        const NodeView& n = nodes[i];
        if (n.isText || !n.shown || n.opacity == 0 || !contains(n.box, view)) continue;
        if (isVeil(*drawAlone(n, i, textures), view)) {
            first = i + 1;
            break;
        }
    }

    // What is drawn over a picture: a part of it that an opaque picture hides is not seen, and
    // so is not cut off either (a judge sunk behind the desk). Read on first need.
    std::vector<std::unique_ptr<Drawn>> drawnOver;
    bool overRead = false;
    auto hidden = [&](const Drawn& d, eng::Vec2 p) {
        if (!overRead) {
            overRead = true;
            for (std::size_t i = first; i < nodes.size(); ++i) {
                const NodeView& n = nodes[i];
                if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || insideScrollView(n.node)) continue;
                if (!dynamic_cast<const eng::Sprite*>(n.node) && !dynamic_cast<const eng::Bar*>(n.node)) continue;
                drawnOver.push_back(drawAlone(n, i, textures));
            }
        }
        for (const auto& o : drawnOver)
            if (o->order > d.order && o->drawn.contains(p) && !related(o->node, d.node) && o->alphaAt(p) >= kHides)
                return true;
        return false;
    };

    // Whether any of the drawing shows in view: one wholly behind others (a judge sunk behind the
    // desk at the top edge) is no more on screen than one parked beyond it.
    auto seenInView = [&](const Drawn& d) {
        const eng::Rect in = overlap(d.drawn, view);
        const int cols = static_cast<int>(std::ceil(in.w / kSeenStep));
        const int rows = static_cast<int>(std::ceil(in.h / kSeenStep));
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                const eng::Vec2 p{in.x + kSeenStep * (static_cast<float>(col) + 0.5f),
                                  in.y + kSeenStep * (static_cast<float>(row) + 0.5f)};
                if (d.alphaAt(p) >= kSeenAlpha && !hidden(d, p)) return true;
            }
        return false;
    };

    // Cut off: the furthest edge that the seen part of the drawing runs past.
    auto cutOff = [&](const Drawn& d, LayoutRole role) {
        std::pair<float, const char*> past[] = {{-d.drawn.x, "left"},
                                                {d.drawn.maxX() - v.w, "right"},
                                                {-d.drawn.y, "bottom"},
                                                {d.drawn.maxY() - v.h, "top"}};
        auto worst = [&] {
            return std::max_element(std::begin(past), std::end(past),
                                    [](const auto& a, const auto& b) { return a.first < b.first; });
        };
        if (worst()->first <= kEdgeSlack) return;
        // Measured again over the drawing's points out of view that are drawn and not hidden.
        for (auto& p : past) p.first = 0;
        const int cols = static_cast<int>(std::ceil(d.drawn.w / kCutStep));
        const int rows = static_cast<int>(std::ceil(d.drawn.h / kCutStep));
        for (int row = 0; row <= rows; ++row)
            for (int col = 0; col <= cols; ++col) {
                const eng::Vec2 p{std::min(d.drawn.maxX(), d.drawn.x + kCutStep * static_cast<float>(col)),
                                  std::min(d.drawn.maxY(), d.drawn.y + kCutStep * static_cast<float>(row))};
                const float out[] = {-p.x, p.x - v.w, -p.y, p.y - v.h};
                if (*std::max_element(std::begin(out), std::end(out)) <= kEdgeSlack) continue;
                if (d.alphaAt(p) < kSeenAlpha || hidden(d, p)) continue;
                for (int k = 0; k < 4; ++k) past[k].first = std::max(past[k].first, out[k]);
            }
        if (worst()->first <= kEdgeSlack) return;
        LayoutFault cut = base;
        cut.kind = LayoutFault::Kind::cutOff;
        cut.role = role;
        cut.picture = d.picture;
        cut.drawn = d.drawn;
        cut.off = worst()->first;
        cut.edge = worst()->second;
        faults.push_back(std::move(cut));
    };

    // What must be seen whole, and the HUD's controls, each drawn on its own.
    std::vector<std::pair<std::unique_ptr<Drawn>, LayoutRole>> wanted;
    std::vector<std::unique_ptr<Drawn>> hud;
    std::vector<std::unique_ptr<Drawn>> hands;
    for (std::size_t i = first; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty()) continue;
        if (!dynamic_cast<const eng::Sprite*>(n.node) && !dynamic_cast<const eng::Bar*>(n.node)) continue;
        if (coversInScene(base.scene, n.content)) {
            hud.push_back(drawAlone(n, i, textures));
            continue;
        }
        if (isHudControl(n.content)) {
            hud.push_back(drawAlone(n, i, textures));
            // A HUD control must be in view itself.
            if (hud.back()->drawn.intersects(view)) cutOff(*hud.back(), LayoutRole::button);
            continue;
        }
        std::optional<LayoutRole> role = roleByName(base.scene, n.content);
        // The hand covers the words it follows if it lies on them.
        if (role == LayoutRole::hand) hands.push_back(drawAlone(n, i, textures));
        if (!role && (n.tag == kitchen::kArmed || n.tag == kitchen::kArmedAgain) && underKitchenWorld(n.node, world))
            role = LayoutRole::tool;
        // A button wholly out of view is parked there, not cut off.
        if (!role && dynamic_cast<const eng::Button*>(n.node) && n.box.intersects(view)) role = LayoutRole::button;
        if (!role) role = roleWhileUsable(n.content, n.opacity);
        if (!role) continue;
        // What a scroll view holds is cut by its window on purpose; its panel is checked.
        if (insideScrollView(n.node)) continue;
        if ((*role == LayoutRole::product || *role == LayoutRole::customer) && !inFocus(focus, n.content)) continue;
        auto d = drawAlone(n, i, textures);
        if (d->drawn.empty() || !d->drawn.intersects(view) || !seenInView(*d)) continue;
        wanted.emplace_back(std::move(d), *role);
    }

    for (const auto& entry : wanted) {
        const Drawn* d = entry.first.get();
        const LayoutRole role = entry.second;
        LayoutFault f = base;
        f.role = role;
        f.picture = d->picture;
        f.drawn = d->drawn;
        if (role != LayoutRole::building) cutOff(*d, role);
        // Covered: a HUD control drawn later whose pixels lie on the drawing's, or one thing to
        // press over another (Done over a panel's corner).
        auto coveredBy = [&](const Drawn& over) {
            const std::optional<float> deep = coverDepth(*d, over);
            if (!deep) return;
            LayoutFault cover = f;
            cover.kind = LayoutFault::Kind::covered;
            cover.by = over.picture;
            cover.off = *deep;
            faults.push_back(std::move(cover));
        };
        // The pieces of one HUD panel (its back, icon, button) count as one cover.
        const std::size_t firstHud = faults.size();
        for (const auto& h : hud)
            if (h->order > d->order && (role != LayoutRole::popup || !coversInScene(base.scene, h->picture)))
                coveredBy(*h);
        if (faults.size() > firstHud + 1) {
            for (std::size_t i = firstHud + 1; i < faults.size(); ++i) {
                faults[firstHud].by += ", " + faults[i].by;
                faults[firstHud].off = std::max(faults[firstHud].off, faults[i].off);
            }
            faults.resize(firstHud + 1);
        }
        // Panels tuck under one another, and an icon is part of its panel; a free button may
        // lie on neither a panel nor another button, and a panel on no button.
        for (const auto& [other, otherRole] : wanted) {
            if (other->order < d->order || related(d->node, other->node)) continue;
            const bool pressable = role == LayoutRole::button || role == LayoutRole::panel;
            // A popup's button stands on its panel by design; Done across a panel's edge does not.
            const bool straddles = role != LayoutRole::panel || !contains(d->drawn, other->drawn);
            if ((otherRole == LayoutRole::button && pressable && straddles && !onPanel(*other, wanted)) ||
                (otherRole == LayoutRole::panel && role == LayoutRole::button))
                coveredBy(*other);
        }
    }

    // A line in a speech bubble: inside the bubble's drawing by a margin all round, and under no
    // hand or HUD control drawn after it.
    for (std::size_t i = first; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (!n.isText || !n.shown || n.content.empty() || n.box.empty() || !n.node->parent()) continue;
        const auto* bubble = dynamic_cast<const eng::Sprite*>(n.node->parent());
        if (!bubble || !isBubble(bubble->image())) continue;
        const auto at = std::find_if(nodes.begin(), nodes.end(), [&](const NodeView& b) { return b.node == bubble; });
        if (at == nodes.end()) continue;
        const auto text = drawAlone(n, i, textures);
        const auto back = drawAlone(*at, static_cast<std::size_t>(at - nodes.begin()), textures);
        if (text->drawn.empty()) continue;
        LayoutFault f = base;
        f.role = LayoutRole::text;
        f.picture = n.content;
        f.drawn = text->drawn;
        // How far each drawn point of the text lies inside the bubble, up to the margin.
        float worst = 0;
        for (float y = text->drawn.y; y <= text->drawn.maxY(); y += kTextStep)
            for (float x = text->drawn.x; x <= text->drawn.maxX(); x += kTextStep) {
                const eng::Vec2 p{x, y};
                if (text->alphaAt(p) < 0.5f) continue;
                float inside = 0;
                while (inside < kBubbleMargin) {
                    const float r = inside + kTextStep;
                    const eng::Vec2 around[] = {{x - r, y}, {x + r, y}, {x, y - r}, {x, y + r}};
                    if (std::any_of(std::begin(around), std::end(around),
                                    [&](eng::Vec2 q) { return back->alphaAt(q) < 0.5f; }) ||
                        back->alphaAt(p) < 0.5f)
                        break;
                    inside = r;
                }
                worst = std::max(worst, kBubbleMargin - inside);
            }
        if (worst > kTextStep) {
            LayoutFault spill = f;
            spill.kind = LayoutFault::Kind::spills;
            spill.off = worst;
            faults.push_back(std::move(spill));
        }
        std::vector<const Drawn*> onTop;
        for (const auto* list : {&hud, &hands})
            for (const auto& h : *list) onTop.push_back(h.get());
        for (const Drawn* h : onTop) {
            if (h->order < i) continue;
            if (const std::optional<float> deep = coverDepth(*text, *h)) {
                LayoutFault cover = f;
                cover.kind = LayoutFault::Kind::covered;
                cover.by = h->picture;
                cover.off = *deep;
                faults.push_back(std::move(cover));
            }
        }
    }

    for (const auto& [box, area] : gaps(engine, textures, v)) {
        LayoutFault g = base;
        g.kind = LayoutFault::Kind::gap;
        g.drawn = box;
        g.off = area;
        faults.push_back(std::move(g));
    }

    coversOverThePlay(nodes, first, wanted, textures, view, base, faults);
    coversOverFaces(nodes, wanted, textures, base, faults);
    coversOverLines(*scene, nodes, first, textures, view, base, faults);
    labelsOnTheirPanel(nodes, first, textures, view, base, faults);
    framedPartFaults(nodes, first, hud, textures, view, base, faults);
    return faults;
}

std::vector<LayoutFault> checkRoomWalls(HeadlessGame& game, std::string_view stage) {
    eng::Engine& engine = game.engine();
    eng::Scene* scene = engine.scene();
    // The kitchens lay the room drawing as their world.
    if (!scene || !game.kitchenWorld()) return {};
    const eng::Size v = engine.visibleSize();
    LayoutFault base;
    base.scene = scene->name();
    base.stage = fmt::format("{}{}at {}", stage, stage.empty() ? "" : ", ", shapeName(v));
    return otherRoomStrips(engine, game.game().images().textures(), v, base);
}

}  // namespace support
