#pragma once

#include <memory>
#include <span>
#include <vector>

#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/layout.h"

namespace station {

/// The ice-gola kitchen's world as it stands at set-up, besides the room's `ovenCorner`: what its stations use.
std::span<const kitchen::Piece> golaEquipment();

/// What the ice gola's stations share.
struct GolaState {
    int shape = 1;   ///< 1 to 5
    int colour = 1;  ///< 1 to 10, the bottle last picked
    int presses = 0;
    bool handleFitted = false;  ///< the tray is in; the handle goes onto the crank now
    eng::Vec2 toolHome;
};

/// The ice-gola kitchen (scene code 6): ice shaved from a cranked machine, pressed into one of
/// five shapes, coloured from ten bottles (one over another if the player likes), decorated in
/// five categories and boxed. It goes by camera stations: the machine, the shapes, the colours
/// with the decoration, and the box.
class IceGolaMakerView : public kitchen::Kitchen {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit IceGolaMakerView(app::Context& ctx);
    ~IceGolaMakerView() override;

    void ScrollBackgroundEffect() override;
    void ApplyItem(int category, int item) override;
    bool doneTap(eng::Vec2 screen) override;
    void afterDecoration(double wait) override;
    std::vector<eng::Node*> productNodes() override;

    GolaState& gola() { return gola_; }
    const kitchen::Layout& layout() const { return layout_; }
    /// Decoration begins, once the colour is confirmed.
    void beginDecoration();

private:
    void buildEquipment() override;
    void buildProduct() override;
    kitchen::DecorationTable decorationTable() const override;
    std::vector<std::unique_ptr<kitchen::Step>> buildSteps() override;
    kitchen::Step* activeStep() const override;
    void boxUp();

    kitchen::Layout layout_;
    GolaState gola_;
    std::vector<eng::Vec2> itemHomes_;
};

/// The ice gola's stations: the machine, the shapes and the colours.
std::unique_ptr<kitchen::Step> machineStation(IceGolaMakerView& kitchen);
std::unique_ptr<kitchen::Step> shapeStation(IceGolaMakerView& kitchen);
std::unique_ptr<kitchen::Step> colourStation(IceGolaMakerView& kitchen);

}  // namespace station
