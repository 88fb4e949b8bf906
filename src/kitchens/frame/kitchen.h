#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "hud/hud_host.h"
#include "hud/setting_panel.h"
#include "hud/shop_view.h"
#include "kitchens/frame/camera.h"
#include "kitchens/frame/kitchen_view.h"

namespace kitchen {

class Step;
class Decoration;
struct DecorationTable;

/// A camera station: where the camera goes when the recipe reaches it.
struct Station {
    eng::Vec2 move;  ///< by this from where the camera should stand; the first from the play area's corner
    double seconds = 1;
    bool fromCorner = false;
};

/// A grid of background tiles: `count` tiles three to a row from `from`, each one tile-1 width
/// right of the last and each row one tile-1 height lower.
struct TileGrid {
    std::string_view pattern;  ///< with {} for the tile's number, 1 first
    int count = 0;
    eng::Vec2 from;
    /// Tiles of a picture of their own in place of the pattern's: tile number, picture.
    std::vector<std::pair<int, std::string_view>> own{};
};

/// The frame's values that differ from kitchen to kitchen.
struct FrameValues {
    int sceneCode = 0;
    std::string className;  ///< also the analytics screen; the events add "Start", "Exit", "Complate"
    double setUpLock = 1.2;
    std::vector<TileGrid> tiles;  ///< laid in order; the first tile of the last grid is `busySprite`
    std::vector<Station> stations;
    /// The customer camera: the play area's corner plus `fixed` plus `scaled` times the design factors.
    eng::Vec2 customerFixed{-1800, 490};
    eng::Vec2 customerScaled{-800, -100};
    /// Without a walk-in, the first step comes this long after set-up.
    double firstStepAfter = 4;
    /// The first-play tutorial visits this kitchen: its first customer and greeting, and the
    /// overlay hand. A kitchen without draws any customer and greets her plainly.
    bool firstPlayTutorial = true;
    /// The tutorial's first customer is the one its order names, and her greeting its own; off,
    /// a walk-in is anyone, greeted plainly, even on the first play.
    bool tutorialCustomer = true;
    /// The HUD goes on before the settings overlay, which then draws over it at an equal z.
    bool hudFirst = false;
    int hudZ = 20;
    float probeScale = 0.5f;  ///< times U
    float hintHandScale = 1;  ///< times U
    int hintHandZ = 25;
    /// A second hand that taps in place wherever the kitchen shows it.
    bool tapHand = false;
    /// The recipe goes by camera stations: the start (and the walk-in's end) moves the camera to
    /// the first station only, and the kitchen starts its work from each station's arrival.
    bool stationDriven = false;
    /// An eleventh target arrow, index 0, made before arrows 1 to 10.
    bool arrowZero = false;
};

/// The kitchens' room: the back wall, and the floor with its counters, whose fifth tile some
/// kitchens show in a picture of their own.
std::vector<TileGrid> kitchenRoom(bool ownFifthTile = false);

/// Where a customer stands in the world, customers 1 to 5.
inline constexpr std::array<eng::Vec2, 5> kCustomerSpots{{{3120, 22}, {3238, 31}, {3270, 22}, {3334, 31}, {3267, 33}}};

/// The tool-step protocol's counters, all 0 when the kitchen is made.
struct RecipeState {
    /// What the finger holds: 0 nothing, 1 to 99 a tool, 101 to 110 a small piece, 201 to 205 an egg.
    int dragItemId = 0;
    /// A count inside one step: pieces dropped, eggs done, spoonfuls poured.
    int subCounter = 0;
    /// Where the held tool goes back to after a miss.
    eng::Vec2 returnPos;
    /// The camera before a close-up; (0, 0) when none is pending.
    eng::Vec2 savedCameraPos;
    unsigned stoveSoundId = 0;
    unsigned toolSoundId = 0;
};

/// The current touch, converted once per event.
struct TouchPoints {
    eng::Vec2 screen;  ///< the touch-began point on screen
    eng::Vec2 world;   ///< in the world layer: hit tests, clamps and zones use it
    eng::Vec2 layer;   ///< in the kitchen layer
    eng::Vec2 down;    ///< the kitchen-layer point where the touch began
    eng::Vec2 now;     ///< the current event's point on screen
};

inline constexpr eng::Vec2 kParked{100000, 100000};
/// Arm tags: a tool answers while its tag holds the value its step set (first and second use).
inline constexpr int kArmed = 10;
inline constexpr int kArmedAgain = 20;
inline constexpr int kIdle = 0;
/// A carried copy's opacity while it takes a tap, and while it is busy.
inline constexpr std::uint8_t kTappable = 255;
inline constexpr std::uint8_t kBusy = 254;

inline constexpr std::string_view kToolSound = "Tool Entry & Exit 1.mp3";
inline constexpr std::string_view kExitSound = "Panel Exit.mp3";
inline constexpr std::string_view kPickSound = "Other button.mp3";
inline constexpr std::string_view kPutSound = "put sound.mp3";
inline constexpr std::string_view kPourSound = "Choclatepooring.mp3";

/// The frame every kitchen is built on: a layer that holds the HUD and the settings overlay, a
/// world layer that the camera pans and zooms between numbered stations, a decoration layer, an
/// overlay layer for the tutorial's hand and the black strip; the working sprites of the world
/// (input lock, drop probe, target arrows, hint hand, completion burst); the customer and her
/// walk-in; the three touch handlers with their gates; and the building blocks of the recipe's
/// steps. A kitchen adds its layout, its list of steps and its decoration table, and runs
/// `setUp` at the end of its constructor.
class Kitchen : public eng::Layer, public hud::HudHost, public KitchenView {
public:
    ~Kitchen() override;

    // What the outside reads.
    int toolStep() const override { return toolStep_; }
    int stationIndex() const override { return stationIndex_; }
    WorldPlacement world() const override;
    const eng::Node& worldNode() const override { return *gameLayer_; }
    bool decorating() const override;
    bool holding() const override { return recipe_.dragItemId != 0; }

    // What the HUD uses.
    eng::Node* worldLayer() override { return gameLayer_; }
    void setItemStripsTouch(bool on) override;

    // The frame's operations.
    void ShowArrowIndication(float rotation, eng::Vec2 at, int index);
    void HideArrowIndication(int index);
    /// The box, in the world, of an arrow shown at `at` at the largest of its pulse: all that a
    /// drop tested against it can meet.
    eng::Rect arrowReach(eng::Vec2 at) const;
    /// "particle 1.mp3" and the completion burst at a world point.
    void ToolCompleteParticle(eng::Vec2 at);
    /// The tutorial's hand on the overlay layer: spots 1 to 3; any other only hides it.
    virtual void HandEffect(int type);
    /// Stops the tutorial's hand and hides it.
    void hideOverlayHand();
    /// The walk-in customer: the camera's visit to her, her walk and her greeting.
    void OrderCharctereffect();
    /// Moves the camera to the station `stationIndex`; any other value moves nothing.
    virtual void ScrollBackgroundEffect();
    /// Runs the recipe step `toolStep`; a value past the list does nothing.
    virtual void ToolEffect();

    // The recipe's building blocks.
    /// A tool waiting hidden at its home, 1000 beside its place: wait, show, then slide by dx,
    /// straightening, with a sound; `then` runs when it has arrived (after `settle` more seconds).
    void SlideToolIn(eng::Node& tool, double wait, float dx, double seconds, std::string_view sound,
                     std::function<void()> then = {}, double settle = 0);
    void SlideToolOut(eng::Node& tool, double wait, float dx, std::string_view sound = kExitSound,
                      std::function<void()> then = {}, double settle = 0);
    /// The hand, tapping in place at a world point after a wait; `shown` runs as it shows.
    void ShowTapHint(eng::Vec2 at, double wait, std::function<void()> shown = {});
    /// The hand, dragging from `from` to `to` over and over; each loop jumps back to `back`.
    void ShowDragHint(eng::Vec2 from, eng::Vec2 to, double seconds, float rotation,
                      std::optional<eng::Vec2> back = std::nullopt);
    /// The hand, shaking from `at` between `a` and `b`.
    void ShowShakeHint(eng::Vec2 at, eng::Vec2 a, eng::Vec2 b, double seconds);
    /// Stops the hand and parks it: a pick-up or a tap takes the hint away.
    void parkHand();
    eng::Sprite& hintHand() { return *hintHand_; }
    /// The tapping hand of a kitchen that has one (see `FrameValues::tapHand`).
    eng::Sprite* tapHand() { return tapHand_; }
    /// `LockInput`: the handlers ignore touches for that long.
    void LockInput(double seconds);
    /// The node whose running actions are the input lock: a sequence run on it keeps input shut
    /// until it ends.
    eng::Node& busyNode() { return *busySprite_; }
    /// A close-up: the camera stand is saved and the camera moves to `target` at U times `factor`.
    void ZoomCamera(eng::Vec2 target, float factor);
    /// A close-up by an offset from where the camera should stand.
    void ZoomCameraBy(eng::Vec2 offset, float factor);
    /// Back to the saved stand at U, over 1 s; the saved stand is cleared at once.
    void ReturnCamera();
    /// The camera moves and scales; the kitchen's other moves go through here too.
    Camera& camera() { return *camera_; }
    /// The tool goes back to `returnPos` in 0.3 s, then `then` (which ends the hold).
    void ReturnTool(eng::Node& tool, std::function<void()> then);
    /// The drop test's box form: a box of that size with its corner at the touch meets arrow 1.
    bool DropTest(eng::Vec2 touch, eng::Size box) const;
    /// The probe form: the probe meets arrow 1.
    bool DropTestProbe() const;
    /// A world node's box meets that arrow's (1 to 10, or 0 where the kitchen has it).
    bool arrowMeets(int index, const eng::Node& node) const;
    /// The probe meets a work object (stirring, mixing).
    bool probeMeets(const eng::Node& node) const;
    void placeProbe(eng::Vec2 at);
    /// The probe's scale from now on, times U.
    void setProbeScale(float scale) { values_.probeScale = scale; }
    void parkProbe();
    eng::Sprite& probe() { return *probe_; }
    /// The praise voice.
    void praise();
    /// `toolStep` + 1, and `ToolEffect` after `seconds`.
    void nextStep(double seconds);
    /// `ToolEffect` again after `seconds`, on the same step (a tool re-armed after a miss).
    void runAgain(double seconds);
    /// `stationIndex` + 1 and `ScrollBackgroundEffect` a second later.
    void nextStation();
    /// `stationIndex` + 1 and `ScrollBackgroundEffect` at once.
    void goToNextStation();
    /// A new carried copy of a piece or an egg, at a world point; the old copy goes.
    eng::Sprite& carry(std::string_view image, eng::Vec2 at);
    eng::Sprite* carried() const { return carried_.get(); }
    /// The end step: the walk-in's order check, or the transition screen.
    void FinishKitchen();
    /// Touches inside the node's box are consumed while `when` holds: by the current step when
    /// the node is armed, and for nothing otherwise if `consumesIdle`.
    void addTouchGuard(eng::Node& node, std::function<bool()> when, bool consumesIdle);

    // Reading and writing the recipe's state.
    app::Context& context() { return ctx_; }
    hud::ShopView& hud() { return *hud_; }
    hud::SettingPanel& settings() { return *settings_; }
    eng::Layer& gameLayer() { return *gameLayer_; }
    const eng::Layer& gameLayer() const { return *gameLayer_; }
    eng::Layer& decorationLayer() { return *decorationLayer_; }
    Decoration& decoration() { return *decoration_; }
    RecipeState& recipe() { return recipe_; }
    const TouchPoints& touch() const { return touch_; }
    void setToolStep(int step) { toolStep_ = step; }
    float U() const { return U_; }
    /// A design point on this screen: x and y times the design factors.
    eng::Vec2 P(eng::Vec2 design) const;
    eng::Vec2 P(float x, float y) const { return P({x, y}); }
    /// The play area's corner: (`GameLayerPositionX`, `GameLayerPositionY`).
    eng::Vec2 corner() const;
    /// `DirectTapLevel` set or an order-book order: there is a customer's order.
    bool orderMode() const;

    /// Puts a decoration item on the product; as the decoration table says unless a kitchen
    /// shows its items its own way.
    virtual void ApplyItem(int category, int item);

    /// The decoration's share of the touch handlers, for a kitchen whose stage takes other taps.
    /// Touch-began, after the recipe's tools: Done; true when it took the touch.
    virtual bool doneTap(eng::Vec2 screen);
    /// Touch-began, last: the category icons (and whatever else the stage has).
    virtual void decorationTap(eng::Vec2 screen);
    /// Touch-ended with nothing held, for a touch that began while input was open: a thumbnail.
    virtual void decorationRelease();
    /// What follows Done's close-out, after `wait` (the contest aside): the next step.
    virtual void afterDecoration(double wait) { nextStep(wait); }

protected:
    Kitchen(app::Context& ctx, FrameValues values);

    /// The set-up of every kitchen, in its fixed order; the kitchen's constructor calls it last.
    void setUp();
    /// The kitchen's equipment in the world.
    virtual void buildEquipment() = 0;
    /// The product that decoration dresses, in the world.
    virtual void buildProduct() = 0;
    virtual DecorationTable decorationTable() const = 0;
    /// The recipe, step 0 first.
    virtual std::vector<std::unique_ptr<Step>> buildSteps() = 0;
    /// The step that touches go to: the one `toolStep` names.
    virtual Step* activeStep() const;
    Step* step(int index) const;
    /// The tutorial's hand, shown tapping at a point of the overlay layer after half a second.
    /// The tutorial's hand, its fingertip at `at`; `turned` by this many degrees clockwise about
    /// the fingertip where the hand, drawn down and right of it, would run off the screen.
    void showOverlayHand(eng::Vec2 at, float turned = 0);

    app::Context& ctx_;

private:
    struct Guard {
        eng::Node* node;
        std::function<bool()> when;
        bool consumesIdle;
    };

    void layTiles();
    void buildFrameSprites();
    void bringCustomer();
    void scheduleStart();
    void listen();
    void convert(eng::Vec2 screen);
    bool gated(bool began) const;
    bool onTouchBegan(const eng::Touch& t);
    void onTouchMoved(const eng::Touch& t);
    void onTouchEnded(const eng::Touch& t);
    void carriedTap();
    bool hasArrow(int index) const;
    eng::Vec2 wideView() const;
    float wideScale() const { return 0.35f * U_; }

    FrameValues values_;
    const float U_;
    hud::ShopView* hud_ = nullptr;
    hud::SettingPanel* settings_ = nullptr;
    eng::Layer* gameLayer_ = nullptr;
    eng::Layer* decorationLayer_ = nullptr;
    eng::Layer* overlayLayer_ = nullptr;
    eng::Sprite* busySprite_ = nullptr;
    eng::Sprite* probe_ = nullptr;
    eng::Sprite* hintHand_ = nullptr;
    eng::Sprite* tapHand_ = nullptr;
    eng::Sprite* overlayHand_ = nullptr;
    std::array<eng::Sprite*, 11> arrows_{};  ///< 1 to 10, and 0 where the kitchen has it
    eng::ParticleSystem* burst_ = nullptr;
    eng::Sprite* customer_ = nullptr;
    eng::Handle<eng::Sprite> carried_;
    std::optional<Camera> camera_;
    std::unique_ptr<Decoration> decoration_;
    std::vector<std::unique_ptr<Step>> steps_;
    std::vector<Guard> guards_;

    int toolStep_ = 0;
    int stationIndex_ = 0;
    RecipeState recipe_;
    TouchPoints touch_;
    bool touchAccepted_ = false;
};

}  // namespace kitchen
