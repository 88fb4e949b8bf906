#pragma once

#include "app/scenes.h"

/// The table of every scene of the game, by class name and scene code. Only the composition
/// roots (the game's main and the driver) use it, so that no scene includes another.
app::SceneTable makeSceneTable();
