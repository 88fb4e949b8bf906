#include "kitchens/station/station_step.h"

namespace station {

using namespace eng;

ActionPtr squash() { return sequence(scaleTo(0.15, 0.98f, 1.05f), scaleTo(0.15, 1.05f, 0.98f), scaleTo(0.15, 1, 1)); }

}  // namespace station
