/*
 * Plays one part of the game at several shapes of screen and paints the shots into one PNG, a row
 * a stage and a column a shape. contactSheet runs a fresh headless game for each shape and fills
 * the rows as the tour calls back at a stage; draw then lays the rows out with cairo. Both go by
 * the order of sheetShapes: a shape's index there is also the index of its shot and its fault
 * count in a row. The shots pass between the two as files in a temporary folder, so they must be
 * drawn while that folder lasts.
 */
#include "support/contact_sheet.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "support/headless_game.h"
#include "support/layout_check.h"
#include "support/layout_tour.h"
#include "support/temp_dir.h"

namespace support {

namespace {

/// The sheet's measures, in pixels.
constexpr double kCellHeight = 270;
constexpr double kGap = 12;
constexpr double kNameWidth = 250;
constexpr double kHeader = 64;

// unique_ptr calls its deleter only for a pointer that is not null, so a cell without a shot needs
// no test here.
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Cairo = std::unique_ptr<cairo_t, CairoFree>;

// The height is common to all cells and the width follows the shape: 2048 x 1536 gives 270 * 2048
// / 1536 = 360 pixels, 2400 x 1080 gives 600.
double cellWidth(eng::Size shape) { return kCellHeight * shape.w / shape.h; }

/// Writes `text` with its top-left corner at (x, y), cut to `width`.
void write(cairo_t* c, const std::string& text, double x, double y, double size, double width) {
    // cairo_restore takes back the clip and the font size, or everything drawn later would be cut
    // to this box. cairo_move_to sets the baseline, not the top, hence y + size. The colour and
    // the face are those the caller has set.
    cairo_save(c);
    cairo_rectangle(c, x, y - 2, width, size * 1.6);
    cairo_clip(c);
    cairo_set_font_size(c, size);
    cairo_move_to(c, x, y + size);
    cairo_show_text(c, text.c_str());
    cairo_restore(c);
}

bool draw(const std::string& part, const std::vector<SheetRow>& rows, const std::string& file, std::string* error) {
    const std::vector<eng::Size>& shapes = sheetShapes();
    // With the three shapes this comes to 262 + 372 + 491.25 + 612 = 1737.25, cut to 1737 pixels.
    // Three rows make a height of 64 + 3 * 282 + 12 = 922.
    double width = kNameWidth + kGap;
    for (const eng::Size s : shapes) width += cellWidth(s) + kGap;
    const double height = kHeader + static_cast<double>(rows.size()) * (kCellHeight + kGap) + kGap;
    Surface sheet{cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height))};
    Cairo c{cairo_create(sheet.get())};
    cairo_set_source_rgb(c.get(), 0.16, 0.16, 0.18);
    cairo_paint(c.get());
    cairo_select_font_face(c.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(c.get(), 1, 1, 1);
    write(c.get(), part, kGap, 14, 26, kNameWidth);
    double x = kNameWidth + kGap;
    for (const eng::Size s : shapes) {
        write(c.get(), fmt::format("{:.0f} x {:.0f}", s.w, s.h), x, 24, 20, cellWidth(s));
        x += cellWidth(s) + kGap;
    }
    double y = kHeader;
    for (const SheetRow& row : rows) {
        cairo_select_font_face(c.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        // The row before may have left the source grey or red, from an empty cell or a fault line.
        cairo_set_source_rgb(c.get(), 1, 1, 1);
        // The stage's name over as many lines as it needs, then the faults found at each shape.
        std::string name = row.stage;
        double line = y;
        // Names stop 210 pixels below the row's top, where the fault lines begin: at 24 pixels a
        // line that is nine lines, and the rest of a longer name is not drawn.
        while (!name.empty() && line < y + kCellHeight - 60) {
            std::size_t cut = name.size();
            cairo_text_extents_t e;
            // Tries the whole rest of the name first, then goes back a word at a time until it
            // fits the column. A single word that is too wide is shortened by one character at a
            // time, and cut <= 1 ends the search whatever the width.
            for (;;) {
                cairo_set_font_size(c.get(), 17);
                cairo_text_extents(c.get(), name.substr(0, cut).c_str(), &e);
                if (e.x_advance <= kNameWidth - kGap || cut <= 1) break;
                const std::size_t space = name.rfind(' ', cut - 1);
                cut = space == std::string::npos || space == 0 ? cut - 1 : space;
            }
            write(c.get(), name.substr(0, cut), kGap, line, 17, kNameWidth);
            // For the last piece cut is the whole length, and substr would throw for a start at
            // cut + 1; min gives the empty string that ends the loop.
            name = name.substr(std::min(name.size(), cut + 1));
            line += 24;
        }
        x = kNameWidth + kGap;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const double w = cellWidth(shapes[i]);
            // The row of a stopped tour has empty lists, so the index is checked before use.
            const std::string shot = i < row.shots.size() ? row.shots[i] : "";
            Surface picture{shot.empty() ? nullptr : cairo_image_surface_create_from_png(shot.c_str())};
            // For a file it cannot read cairo returns a surface in an error state, not null, so
            // both are tested; either way the cell is painted grey.
            if (picture && cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS) {
                cairo_save(c.get());
                // Moved before it is scaled, so that x and y stay in sheet pixels. The source is
                // set after both because it takes the transformation of that moment, and the
                // filter belongs to the source just set.
                cairo_translate(c.get(), x, y);
                cairo_scale(c.get(), w / cairo_image_surface_get_width(picture.get()),
                            kCellHeight / cairo_image_surface_get_height(picture.get()));
                cairo_set_source_surface(c.get(), picture.get(), 0, 0);
                cairo_pattern_set_filter(cairo_get_source(c.get()), CAIRO_FILTER_GOOD);
                cairo_paint(c.get());
                cairo_restore(c.get());
            } else {
                cairo_set_source_rgb(c.get(), 0.3, 0.3, 0.32);
                cairo_rectangle(c.get(), x, y, w, kCellHeight);
                cairo_fill(c.get());
            }
            const int found = i < row.faults.size() ? row.faults[i] : 0;
            if (found > 0) {
                cairo_set_source_rgb(c.get(), 1, 0.45, 0.4);
                write(c.get(),
                      fmt::format("{:.0f}x{:.0f}: {} layout fault{}", shapes[i].w, shapes[i].h, found,
                                  found == 1 ? "" : "s"),
                      kGap, y + kCellHeight - 60 + 20 * static_cast<double>(i), 15, kNameWidth);
            }
            x += w + kGap;
        }
        y += kCellHeight + kGap;
    }
    cairo_surface_flush(sheet.get());
    // A sheet surface that could not be created stays in its error state and ignores the drawing,
    // so that failure comes out here too.
    if (cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace

const std::vector<eng::Size>& sheetShapes() {
    static const std::vector<eng::Size> shapes{{2048, 1536}, {1136, 640}, {2400, 1080}};
    return shapes;
}

std::vector<SheetRow> contactSheet(const std::string& part, const std::string& file, std::string* error) {
    const std::vector<eng::Size>& shapes = sheetShapes();
    // draw reads the PNG files again at the end, so the folder is declared outside the loop over
    // the shapes.
    TempDir shots;
    std::vector<SheetRow> rows;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        HeadlessGame::Options o;
        o.returning = !tourNeedsNewPlayer(part);
        o.frame = shapes[i];
        HeadlessGame game(o);
        if (!game.started()) {
            if (error) *error = game.error();
            return {};
        }
        int n = 0;
        std::string shotError;
        const std::string stuck =
            tour(game, part, [&](const std::string& stage, const std::vector<std::string>& focus) {
                // The same stage at another shape goes in the same row; a stage that only some shapes
                // reach gets a row of its own.
                auto row = std::find_if(rows.begin(), rows.end(), [&](const SheetRow& r) {
                    // A stage name met twice at one shape takes two rows, since the first already
                    // has its shot. At the next shape the first visit fills the first of these
                    // rows and the second visit the other.
                    return r.stage == stage && (r.shots.size() <= i || r.shots[i].empty());
                });
                if (row == rows.end()) row = rows.insert(rows.end(), SheetRow{stage, {}, {}});
                row->shots.resize(shapes.size());
                row->faults.resize(shapes.size());
                const std::string png =
                    (std::filesystem::path(shots.path) / fmt::format("{}-{:02}.png", i, ++n)).string();
                if (game.shot(png, &shotError)) row->shots[i] = png;
                row->faults[i] =
                    static_cast<int>(checkLayout(game, stage, focus).size() + checkRoomWalls(game, stage).size());
            });
        if (!shotError.empty()) {
            if (error) *error = shotError;
            return {};
        }
        // A stop is no error: it gets a row of its own, and the stages reached before it stay on
        // the sheet.
        if (!stuck.empty())
            rows.push_back(SheetRow{fmt::format("{:.0f}x{:.0f} stopped: {}", shapes[i].w, shapes[i].h, stuck), {}, {}});
    }
    if (!draw(part, rows, file, error)) return {};
    return rows;
}

}  // namespace support
