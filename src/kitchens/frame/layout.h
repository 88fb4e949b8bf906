#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bar.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace kitchen {

class Kitchen;

/// How a piece of equipment stands when the kitchen is set up.
enum class Look {
    shown,
    hidden,  ///< not visible
    clear,   ///< opacity 0: the recipe fades it in
    flat,    ///< scale 0: the recipe scales it in
};

/// What a row of a layout table makes.
enum class Kind { sprite, bar, burst };

/// One row of a kitchen's layout table: a piece of its world, where it stands, what holds it, its
/// drawing order and its state at set-up. Positions are design points of the parent's space
/// (the world layer's when `parent` is empty); `centred` puts it at its parent's centre instead.
struct Piece {
    std::string_view name;
    std::string_view image;  ///< the picture, or for a burst its particle file
    std::string_view parent{};
    eng::Vec2 at{};
    int z = 0;
    Look look = Look::shown;
    float scale = 0;  ///< this very scale; 0: U
    Kind kind = Kind::sprite;
    bool centred = false;
    float rotation = 0;
    eng::Vec2 barMidpoint{0, 0};
    eng::Vec2 barRate{1, 0};
};

/// Another kitchen's table with some rows changed (by name), some taken out, and rows put in
/// after a named row: how a kitchen that is another's with a few differences lays out its world.
struct TableChanges {
    std::span<const Piece> changed{};
    std::span<const std::string_view> removed{};
    std::string_view insertAfter{};
    std::span<const Piece> inserted{};
};
std::vector<Piece> changedTable(std::span<const Piece> rows, const TableChanges& changes);

/// The pieces a kitchen built from its layout table, by name.
class Layout {
public:
    /// Builds the rows in order; a row's parent must come before it.
    void build(Kitchen& kitchen, std::span<const Piece> rows);

    eng::Sprite& sprite(std::string_view name) const;
    eng::Bar& bar(std::string_view name) const;
    eng::ParticleSystem& burst(std::string_view name) const;
    eng::Node& node(std::string_view name) const;
    /// Where the row put the piece: its home, which slides and returns come back to.
    eng::Vec2 home(std::string_view name) const;

private:
    struct Built {
        eng::Node* node = nullptr;
        eng::Vec2 home;
    };
    const Built& find(std::string_view name) const;
    std::map<std::string, Built, std::less<>> built_;
};

}  // namespace kitchen
