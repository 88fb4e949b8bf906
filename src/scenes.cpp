/*
 * Fills one app::SceneTable with pointers to the views' static createScene functions, so that a
 * scene can be opened by name without the caller including its header. No factory is called here,
 * so building the table creates no scene. The table is returned by value and belongs to the
 * caller, which hands it on to the game.
 */
#include "scenes.h"

#include "contest/contest_view.h"
#include "dressup/dressup_view.h"
#include "frontend/level_screen.h"
#include "frontend/loding_screen.h"
#include "frontend/main_screen.h"
#include "frontend/story_view.h"
#include "frontend/studio_scene.h"
#include "kitchens/cake/cake_making_view.h"
#include "kitchens/cake/doll_cake_making_view.h"
#include "kitchens/cake/wedding_cake_making_view.h"
#include "kitchens/cookie/cookie_making_view.h"
#include "kitchens/dough/donet_making_view.h"
#include "kitchens/dough/sandwich_making_view.h"
#include "kitchens/station/cupcake_making_view.h"
#include "kitchens/station/ice_gola_maker_view.h"
#include "kitchens/station/juice_making_view.h"

app::SceneTable makeSceneTable() {
    app::SceneTable table;
    // The string is the key a caller has to match exactly, as open("ContestView") does, so odd
    // spellings such as this one, CookiMakingView or SendwichMakingView must stay as they are.
    table.add("LodingScreen_landscape_Kelvaro", &frontend::LodingScreen_landscape_Kelvaro::createScene);
    table.add("MainScreen", &frontend::MainScreen::createScene);
    table.add("StoryView", &frontend::StoryView::createScene);
    table.add("Loding_Screen", &frontend::Loding_Screen::createScene);
    // From here on each entry also carries its app::k scene code; the four above are known by name
    // alone.
    table.add("LevelScreen", &frontend::LevelScreen::createScene, app::kMap);
    table.add("DressupView", &dressup::DressupView::createScene, app::kDressup);
    table.add("CakeMakingView", &cake::CakeMakingView::createScene, app::kCake);
    table.add("DollCakeMakingView", &cake::DollCakeMakingView::createScene, app::kDollCake);
    table.add("WeddingCakeMakingView", &cake::WeddingCakeMakingView::createScene, app::kWeddingCake);
    table.add("JuiceMakingView", &station::JuiceMakingView::createScene, app::kJuice);
    table.add("CupCakeMakingView", &station::CupCakeMakingView::createScene, app::kCupcake);
    table.add("IceGolaMakerView", &station::IceGolaMakerView::createScene, app::kIceGola);
    table.add("CookiMakingView", &cookie::CookiMakingView::createScene, app::kCookie);
    table.add("DonetMakingView", &dough::DonetMakingView::createScene, app::kDonut);
    table.add("SendwichMakingView", &dough::SendwichMakingView::createScene, app::kSandwich);
    table.add("ContestView", &contest::ContestView::createScene, app::kContest);
    return table;
}
