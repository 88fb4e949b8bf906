#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/scroll_view.h"
#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/layout.h"
#include "kitchens/station/chopping.h"

namespace station {

/// The cupcake kitchen's world as it stands at set-up: the fixed scenery (with the oven), and what
/// its stations use.
std::span<const kitchen::Piece> cupcakeScenery();
std::span<const kitchen::Piece> cupcakeEquipment();

/// What the cupcake's stations share: the strawberry's chopping (with the camera saved before a
/// close-up), where a picked tool goes back to, the sugar in the spoon, the whisk's sound, the
/// icing colour and the oven.
struct CupState : ChopState {
    eng::Vec2 toolHome;
    bool sugarFilled = false;
    unsigned drillSoundId = 0;
    int bagColour = 1;  ///< 1 to 10
    bool ovenBaked = false;
    eng::Vec2 trayHome;
};

/// What the finger holds in the cupcake kitchen, for the frame's touch routing. The flour spoon,
/// the sifter, the whisk and the eggs keep the recipe's own numbers.
enum CupHeld {
    kFlourToBag = 3,
    kFlourToSifter = 4,
    kSifterHeld = 5,
    kWhiskHeld = 7,
    kLeafKnifeHeld = 21,
    kKnifeHeld,
    kBoardHeld,
    kSugarSpoonHeld,
    kPlateHeld,
    kBowlHeld = 31,
    kRibbonHeld,
    kBagHeld = 41,
    kTrayHeld,
    kFirstEgg = 201,
    kLastEgg = 205,
};

/// The cupcake kitchen (scene code 7): a strawberry chopped, two eggs, sifted flour, sugar and the
/// fruit whisked into batter at the first station; the batter poured into a piping bag, tied with
/// a ribbon and coloured at the second; piped into liners and baked at the third; one large
/// cupcake decorated in six categories at the fourth, and boxed at the fifth. The first station
/// runs its own short chain of steps, one per `toolStep`.
class CupCakeMakingView : public kitchen::Kitchen {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit CupCakeMakingView(app::Context& ctx);
    ~CupCakeMakingView() override;

    void ScrollBackgroundEffect() override;
    /// The first station's steps 0 to 5; 6 moves on to the box.
    void ToolEffect() override;
    void ApplyItem(int category, int item) override;
    void afterDecoration(double wait) override;
    void decorationRelease() override;
    bool doneTap(eng::Vec2 screen) override;
    std::vector<eng::Node*> productNodes() override;

    CupState& cup() { return cup_; }
    const kitchen::Layout& layout() const { return layout_; }
    /// The camera back to the saved stand, after a close-up.
    void cameraBack(double seconds);
    /// A close-up: the camera's stand is saved, then it moves by `by` and zooms.
    void closeUp(eng::Vec2 by, float zoom);
    /// The icing colours' list at station 1, and its thumbnails 1 to 10.
    eng::ScrollView& colourList() const { return *colourList_; }
    eng::Sprite& colourThumb(int i) const { return *colourThumbs_[static_cast<std::size_t>(i)]; }

private:
    void buildEquipment() override;
    void buildProduct() override;
    kitchen::DecorationTable decorationTable() const override;
    std::vector<std::unique_ptr<kitchen::Step>> buildSteps() override;
    kitchen::Step* activeStep() const override;
    void beginDecoration();
    void boxUp();

    void buildColourList();
    void showDone();

    kitchen::Layout layout_;
    CupState cup_;
    eng::ScrollView* colourList_ = nullptr;
    std::array<eng::Sprite*, 11> colourThumbs_{};
    bool doneShown_ = false;
};

// The first station's steps, one per `toolStep`.
std::unique_ptr<kitchen::Step> strawberryStep(CupCakeMakingView& kitchen);
std::unique_ptr<kitchen::Step> eggStep(CupCakeMakingView& kitchen);
std::unique_ptr<kitchen::Step> flourStep(CupCakeMakingView& kitchen);
std::unique_ptr<kitchen::Step> siftStep(CupCakeMakingView& kitchen);
std::unique_ptr<kitchen::Step> sugarStep(CupCakeMakingView& kitchen);
std::unique_ptr<kitchen::Step> whiskStep(CupCakeMakingView& kitchen);
// The second and third stations.
/// Station 1: the batter into the piping bag, the bag closed and tied, its colour chosen.
std::unique_ptr<kitchen::Step> bagStation(CupCakeMakingView& kitchen);
/// A colour of the list tapped (touch-ended with nothing held) at station 1.
void pickColour(CupCakeMakingView& kitchen);
/// Station 2: the bag piped into the liners and the tray baked.
std::unique_ptr<kitchen::Step> ovenStation(CupCakeMakingView& kitchen);

}  // namespace station
