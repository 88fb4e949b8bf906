/*
 * Turns a kitchen's layout table into live nodes and keeps each piece under its name with the
 * position it was given. A row passes through four steps: find the parent, make the node by kind,
 * place it, then put it in its starting look. Since parents are looked up among the pieces already
 * built, the order of the rows matters. A table derived from another one is put together first and
 * then built in the same way.
 */
#include "kitchens/frame/layout.h"

#include <algorithm>
#include <stdexcept>

#include "kitchens/frame/kitchen.h"

namespace kitchen {

using namespace eng;

void Layout::build(Kitchen& k, std::span<const Piece> rows) {
    app::Context& ctx = k.context();
    for (const Piece& row : rows) {
        Node& parent = row.parent.empty() ? k.gameLayer() : node(row.parent);
        std::unique_ptr<Node> made;
        switch (row.kind) {
            case Kind::sprite:
                made = make<Sprite>(ctx.images, row.image);
                break;
            case Kind::bar: {
                auto bar = make<Bar>(ctx.images, row.image);
                bar->setMidpoint(row.barMidpoint);
                bar->setChangeRate(row.barRate);
                bar->setPercentage(0);
                made = std::move(bar);
                break;
            }
            case Kind::burst:
                made = ctx.particleSystem(row.image);
                break;
        }
        // A centred row ignores its own position and takes half the parent's size directly,
        // without the design-point conversion.
        const Vec2 at = row.centred ? Vec2{parent.size().w / 2, parent.size().h / 2} : k.P(row.at);
        made->setPosition(at);
        made->setScale(row.scale > 0 ? row.scale : k.U());
        made->setRotation(row.rotation);
        // This must follow the scaling above: a flat piece overrides the scale just set with 0.
        switch (row.look) {
            case Look::shown:
                break;
            case Look::hidden:
                made->setVisible(false);
                break;
            case Look::clear:
                made->setOpacity(0);
                break;
            case Look::flat:
                made->setScale(0);
                break;
        }
        Node& added = parent.add(std::move(made), row.z);
        // The name is copied into the key, so lookups do not depend on the table's text. A
        // repeated name replaces the earlier entry, though the earlier node stays under its
        // parent.
        built_[std::string(row.name)] = {&added, at};
    }
}

const Layout::Built& Layout::find(std::string_view name) const {
    auto it = built_.find(name);
    if (it == built_.end()) throw std::logic_error("no piece named " + std::string(name));
    return it->second;
}

Node& Layout::node(std::string_view name) const { return *find(name).node; }
// The cast is to a reference, so asking for a piece of another kind throws std::bad_cast; an
// unknown name throws std::logic_error.
Sprite& Layout::sprite(std::string_view name) const { return dynamic_cast<Sprite&>(node(name)); }
Bar& Layout::bar(std::string_view name) const { return dynamic_cast<Bar&>(node(name)); }
ParticleSystem& Layout::burst(std::string_view name) const { return dynamic_cast<ParticleSystem&>(node(name)); }
Vec2 Layout::home(std::string_view name) const { return find(name).home; }

std::vector<Piece> changedTable(std::span<const Piece> rows, const TableChanges& c) {
    std::vector<Piece> out;
    for (const Piece& row : rows) {
        if (std::find(c.removed.begin(), c.removed.end(), row.name) == c.removed.end()) {
            // A changed row replaces the whole original, not single fields, and keeps its place in
            // the order.
            const auto changed =
                std::find_if(c.changed.begin(), c.changed.end(), [&row](const Piece& p) { return p.name == row.name; });
            out.push_back(changed != c.changed.end() ? *changed : row);
        }
        // Tested apart from the removal, so a removed row can still mark the place: a, b, c with b
        // removed and x inserted after b gives a, x, c.
        if (row.name == c.insertAfter) out.insert(out.end(), c.inserted.begin(), c.inserted.end());
    }
    return out;
}

}  // namespace kitchen
