#pragma once

#include <memory>

#include "kitchens/frame/step.h"

namespace station {

class JuiceMakingView;

// The juice kitchen's stations, as the steps that touches go to while the camera stands there;
// each one's `enter` is its arrival.

/// Station 0: a fruit chosen from the baskets, its leaf cut, chopped, and tipped onto the plate.
std::unique_ptr<kitchen::Step> fruitStation(JuiceMakingView& kitchen);
/// Station 1: the fruit, ice, milk, butter and salt into the jug, and the blender run.
std::unique_ptr<kitchen::Step> blenderStation(JuiceMakingView& kitchen);
/// Station 2: a glass chosen and confirmed, and the jug poured into it.
std::unique_ptr<kitchen::Step> glassStation(JuiceMakingView& kitchen);

}  // namespace station
