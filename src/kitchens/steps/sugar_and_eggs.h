#pragma once

#include <memory>
#include <vector>

#include "kitchens/frame/layout.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/scale.h"

namespace kitchen {

/// The three steps after the stove in the kitchens that lay out the scale, the sugar and the eggs
/// alike (cookie and donut): the sugar spooned into the bowl on the scale, the bowl set aside, and
/// the two eggs cracked into the mixing bowl. The tools are the layout's rows by their names; what
/// differs between the kitchens is how low the spoon goes to the bag, how long a scoop shuts the
/// input, and how low the bowl is carried.
struct SugarAndEggs {
    float scoopClampY = -840;
    double scoopLock = 1;
    float asideClampY = -823;
};

/// Appends the three steps to `steps`. `layout` outlives them.
void sugarAndEggsSteps(Kitchen& kitchen, const Layout& layout, const Scale& scale, const SugarAndEggs& values,
                       std::vector<std::unique_ptr<Step>>& steps);

}  // namespace kitchen
