#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/layout.h"
#include "kitchens/frame/panels.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/oven.h"
#include "kitchens/steps/scale.h"
#include "kitchens/steps/stove.h"

namespace cookie {

/// The cookie kitchen's world: the equipment, and the five decoration cookies on their plate.
std::span<const kitchen::Piece> equipment();
std::span<const kitchen::Piece> product();

inline constexpr int kCookies = 5;
inline constexpr int kCategories = 4;

/// The cookie kitchen (scene code 4): butter melted on the stove, sugar weighed, eggs, sifted
/// flour and the butter mixed into a dough, which is rolled out and cut into five cookies of the
/// player's shapes; they are baked on a tray, then decorated one at a time, each in four
/// categories, and boxed.
class CookiMakingView : public kitchen::Kitchen {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit CookiMakingView(app::Context& ctx);
    ~CookiMakingView() override;

    std::vector<eng::Node*> productNodes() override;
    bool decorating() const override { return decorating_; }

    // The decoration's taps: one cookie at a time is brought into focus and dressed.
    bool doneTap(eng::Vec2 screen) override;
    void decorationTap(eng::Vec2 screen) override;
    void decorationRelease() override;
    void ApplyItem(int category, int item) override;
    void setItemStripsTouch(bool on) override;

    /// The cookie in focus, 1 to 5; 0 while none is.
    int focusedCookie() const { return focused_; }

private:
    void buildEquipment() override;
    void buildProduct() override;
    kitchen::DecorationTable decorationTable() const override;
    std::vector<std::unique_ptr<kitchen::Step>> buildSteps() override;
    /// Fresh panels for a cookie coming into focus: no category open, no item chosen; those of
    /// the last cookie go.
    void makePanels();
    /// Step 23: the plate comes up, the five cookies hop onto it and wait to be tapped.
    std::unique_ptr<kitchen::Step> decorationStep();
    /// Step 24's start: each baked cookie takes its decorated look and its place in the box.
    void standCookiesInBox();

    /// Decoration starts once the plate is in: the order is reached and the coins show.
    void startDecoration();
    /// The focused cookie comes to the front with the panels, or goes back to its done spot.
    void CookiEffect();
    void focus(eng::Sprite& cookie, bool firstTime);
    /// The close-up of the cookie on its plate, given for the 1136 x 640 frame, moved across by the
    /// play area's offset times the zoom on a wider frame, so that it frames the plate as there.
    eng::Vec2 focusCamera() const;
    void letGo(eng::Sprite& cookie);
    void hintNextCookie();
    bool inFocus() const;
    /// A shape laid on a tray slot: that cookie's shape from now on.
    void shapeLaid(int cookie, int shape);

    eng::Sprite& decoCookie(int k) const;
    eng::Sprite& decoLayer(int k, int c) const;
    eng::Sprite& trayLayer(int k, int c) const;

    kitchen::Layout layout_;
    std::unique_ptr<kitchen::Stove> stove_;
    kitchen::Oven oven_;
    kitchen::Scale scale_;
    std::unique_ptr<kitchen::DecorationPanels> panels_;
    std::array<int, kCookies + 1> cookieShape_{};  ///< 1 to 5
    int focused_ = 0;
    bool decorating_ = false;
    bool finished_ = false;  ///< Done has been pressed: no more decoration taps
};

}  // namespace cookie
