#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/label.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/glide.h"
#include "kitchens/steps/spoon_trips.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// The kitchen scale with its read-out: the label's tag is the weight in grams, and its text
/// shows that weight, or 0 while the bowl is lifted off.
struct Scale {
    eng::Sprite* body = nullptr;
    eng::Label* reading = nullptr;
    void show(int grams) const;
    void showWeight() const { show(reading->tag()); }
};

/// What the sugar spoon needs: see `ScaleSpoon`.
struct ScaleSpoonValues {
    std::vector<Glide> glides;       ///< the scale, the bowl, the bag and the spoon come in
    std::function<void()> before{};  ///< what else the step starts with
    bool nextStation = true;
    SpoonTrip trip;
    eng::Sprite* falling = nullptr;  ///< the sugar falling from the spoon
    eng::Sprite* bowl = nullptr;
    eng::Sprite* inBowl = nullptr;  ///< fades in as the sugar falls
    Scale scale;
    eng::Vec2 over, tip, pourTo;  ///< the pour: over the bowl, tipped, and down while it pours
    double pouring = 2.2;
    float fallingAngle = 30;
    std::vector<std::string> fallingFrames;
    int counts = 20;  ///< the read-out counts up this many times, every tenth of a second
    int gramsEach = 2;
    std::string_view pourSound = "washing powder.mp3";
    double nextAfter = 1.2;
};

/// Sugar spooned into the bowl on the scale: the spoon is dragged to the bag, where it dips and
/// comes up full, then over the bowl, where it tips while the sugar falls, the scale counts up
/// and the bowl fills; then the spoon goes back to its rest.
class ScaleSpoon : public SpoonTrips<ScaleSpoonValues> {
public:
    using Values = ScaleSpoonValues;

    ScaleSpoon(Kitchen& kitchen, Values values) : SpoonTrips(kitchen, std::move(values)) {}
    void enter() override;

private:
    void pour() override;
};

/// The weighed bowl lifted off the scale and set aside: the scale reads 0 while it is lifted and
/// its weight again if it is put back; set down beside, it grows a little and stays so.
class BowlAside : public Step {
public:
    struct Values {
        std::vector<Glide> glides;  ///< what the last step used goes; the bowl is armed after
        eng::Sprite* bowl = nullptr;
        Scale scale;
        DragHint hint;
        eng::Vec2 arrow;
        float clampY = -823;
        eng::Vec2 place;
        float placeScale = 1.1f;  ///< times U
        int heldZ = 5;
        int putZ = 2;
        double dropLock = 0.6;
        double missLock = 0.6;
        double nextAfter = 0.5;
        int heldId = 5;
    };

    BowlAside(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void drop();
    Values v_;
};

}  // namespace kitchen
