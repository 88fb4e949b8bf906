/*
 * Cuts an SVG sheet into standalone documents, one for each accepted svg element directly under
 * the root. Each input is parsed into a Source that sorts the root's children into styles, defs
 * and pictures, and indexes the defs by id. readSheet then works out a picture's size and scale,
 * follows its references from def to def, and writes a new document from the pieces. Problems go
 * into one shared list, so a single pass can report many. The sources must stay alive throughout,
 * as the node handles point into them.
 */
#include "sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "files.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";
constexpr std::string_view kScaleAttribute = "data-bake-scale";

/// An element's name without its namespace prefix, so "svg:defs" reads as "defs".
std::string_view localName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool isElement(const pugi::xml_node& node, std::string_view name) {
    return node.type() == pugi::node_element && localName(node) == name;
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Accepts a finite number that fills the whole text once trimmed: "1.5" and "1e3" pass, while
// "12em", "+5", "nan" and empty text give nullopt. from_chars ignores the locale, so the decimal
// sign is a point on any machine.
std::optional<double> parseNumber(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// A width or height in design units: a plain number, or one in px.
std::optional<double> parseLength(std::string_view text) {
    text = trim(text);
    if (text.ends_with("px")) text.remove_suffix(2);
    return parseNumber(text);
}

// Commas count as blanks, so "0,0,24,24" and "0 0 24 24" give the same box. Too few words, a fifth
// word, or a width or height not above 0 gives nullopt; the first two numbers may be negative.
std::optional<std::array<double, 4>> parseViewBox(std::string_view text) {
    std::string spaced(text);
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    std::array<double, 4> box{};
    std::string word;
    for (double& value : box) {
        if (!(in >> word)) return std::nullopt;
        const auto number = parseNumber(word);
        if (!number) return std::nullopt;
        value = *number;
    }
    if (in >> word || box[2] <= 0 || box[3] <= 0) return std::nullopt;
    return box;
}

/// Ids that an element and its descendants point at: href="#id" and url(#id) in any attribute or
/// style text. These decide which defs a picture's document must carry.
void collectReferences(const pugi::xml_node& node, std::vector<std::string>& ids);

// Reads url(#glow) and url('#glow') both as glow. Targets that don't start with # are passed over,
// and an unclosed one runs to the end of the text.
void collectUrls(std::string_view text, std::vector<std::string>& ids) {
    for (auto at = text.find("url("); at != std::string_view::npos; at = text.find("url(", at + 4)) {
        auto start = text.find_first_not_of(" '\"", at + 4);
        if (start == std::string_view::npos || text[start] != '#') continue;
        ++start;
        const auto end = text.find_first_of(" '\")", start);
        ids.emplace_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    }
}

// Adds to ids without clearing it or dropping repeats; readSheet relies on this when it passes its
// growing work list.
void collectReferences(const pugi::xml_node& node, std::vector<std::string>& ids) {
    for (const auto& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        if ((name == "href" || name.ends_with(":href")) && value.starts_with('#')) ids.emplace_back(value.substr(1));
        collectUrls(value, ids);
    }
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element) {
            collectReferences(child, ids);
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Plain text in a drawing that happens to read url(#x) is no reference; only the
            // content of a style element is CSS.
            if (isElement(node, "style")) collectUrls(child.value(), ids);
        }
    }
}

// Calls f for the node itself and then for its descendants in document order, so an id deep inside
// a group counts as belonging to that group.
template <class F>
void forEachId(const pugi::xml_node& node, F&& f) {
    if (const auto id = node.attribute("id"); !id.empty()) f(std::string(id.value()));
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element) forEachId(child, f);
    }
}

/// One parsed file: a sheet, or a common file whose defs every sheet may use.
struct Source {
    fs::path file;
    std::string text;
    pugi::xml_document doc;
    pugi::xml_node root;
    std::vector<pugi::xml_node> styles;
    /// What a picture may refer to: each child of a top-level <defs>, and any other top-level
    /// element that is not a picture (loose gradients, a contact sheet's labels). Never drawn by itself.
    std::vector<pugi::xml_node> defs;
    std::unordered_map<std::string, std::size_t> owners;  ///< id (also of a descendant) -> index into defs
    std::vector<pugi::xml_node> images;

    int lineOf(const pugi::xml_node& node) const {
        // offset_debug gives -1 when it has no offset; the cast turns that into a huge value,
        // which min cuts to the end of the text.
        const auto offset = std::min<std::size_t>(static_cast<std::size_t>(node.offset_debug()), text.size());
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    }
};

// Returns false, with a problem added, when the file can't be read, isn't well-formed or has no
// svg root. An id defined twice also adds a problem but still returns true, so the rest gets
// checked.
bool load(Source& source, const fs::path& file, std::vector<std::string>& problems) {
    source.file = file;
    try {
        source.text = readFile(file);
    } catch (const Failure& failure) {
        problems.emplace_back(failure.what());
        return false;
    }
    // load_buffer parses its own copy, which leaves source.text as it was read for counting lines.
    // Whitespace-only text is kept because blanks between tspans show up in a drawing.
    const auto parsed =
        source.doc.load_buffer(source.text.data(), source.text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        const auto offset = std::min<std::size_t>(static_cast<std::size_t>(parsed.offset), source.text.size());
        const auto line =
            1 + std::count(source.text.begin(), source.text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
        problems.push_back(
            problem(file, "", fmt::format("line {}: not well-formed XML ({})", line, parsed.description())));
        return false;
    }
    source.root = source.doc.document_element();
    if (!isElement(source.root, "svg")) {
        problems.push_back(problem(file, "", "is not an SVG document"));
        return false;
    }
    const auto addDef = [&](const pugi::xml_node& node) {
        const std::size_t index = source.defs.size();
        source.defs.push_back(node);
        // Each id inside the def maps to the whole def's index, so a reference to something nested
        // in a group brings the full group. For a repeated id, emplace keeps the first owner.
        forEachId(node, [&](const std::string& id) {
            if (!source.owners.emplace(id, index).second)
                problems.push_back(problem(file, id, "is defined twice in this file"));
        });
    };
    for (const auto& child : source.root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (isElement(child, "svg")) {
            source.images.push_back(child);
        } else if (isElement(child, "style")) {
            source.styles.push_back(child);
        } else if (isElement(child, "defs")) {
            for (const auto& def : child.children()) {
                if (def.type() != pugi::node_element) continue;
                if (isElement(def, "style")) {
                    source.styles.push_back(def);
                } else {
                    addDef(def);
                }
            }
        } else {
            addDef(child);
        }
    }
    return true;
}

// Appends, leaving what is already on the target. Namespace declarations and data- attributes,
// data-bake-scale among them, are dropped whatever the skip list says.
void copyAttributes(const pugi::xml_node& from, pugi::xml_node& to, std::initializer_list<std::string_view> skipped) {
    for (const auto& attribute : from.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "xmlns" || name.starts_with("xmlns:") || name.starts_with("data-")) continue;
        if (std::find(skipped.begin(), skipped.end(), name) != skipped.end()) continue;
        to.append_attribute(attribute.name()) = attribute.value();
    }
}

// Tells whether the sheet's root carries anything to pass on, such as fill="none", by copying its
// attributes to a scratch element and seeing if one is left. The skip list has to match the one
// for the wrapping group in readSheet.
bool hasPresentation(const pugi::xml_node& root) {
    pugi::xml_document scratch;
    auto probe = scratch.append_child("g");
    copyAttributes(root, probe,
                   {"id", "x", "y", "width", "height", "viewBox", "preserveAspectRatio", "version", "baseProfile"});
    return !probe.attributes().empty();
}

/// Where a def lives: which source (commons first, the sheet last) and which of its defs.
using DefKey = std::pair<std::size_t, std::size_t>;

}  // namespace

// to_chars without a precision picks the shortest text, so 24.0 gives 24, and 32 characters hold
// any double in that form.
std::string formatNumber(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : fmt::format("{}", value);
}

// A common file that fails to load is left out and the work goes on; a sheet that fails ends it. A
// problem with a picture's id, size, viewBox or scale skips that picture, while an unresolved
// reference is reported and the picture is still built.
std::vector<SheetImage> readSheet(const fs::path& sheetFile, const std::vector<fs::path>& commonFiles,
                                  const BakeSizes& sizes, std::vector<std::string>& problems) {
    // Commons first, in name order, then the sheet itself (which may be a common file too).
    std::deque<Source> sources;
    for (const auto& file : commonFiles) {
        std::error_code ignored;
        // Compares the files and not the spelling of their paths; a sheet loaded twice would put
        // its styles into each picture twice. If the comparison fails it returns false, and load
        // then deals with the file.
        if (fs::equivalent(file, sheetFile, ignored)) continue;
        if (!load(sources.emplace_back(), file, problems)) sources.pop_back();
    }
    const std::size_t sheetIndex = sources.size();
    Source& sheet = sources.emplace_back();
    if (!load(sheet, sheetFile, problems)) return {};

    std::unordered_map<std::string, DefKey> commonOwners;
    for (std::size_t s = 0; s < sheetIndex; ++s) {
        for (const auto& [id, def] : sources[s].owners) {
            const auto [at, added] = commonOwners.emplace(id, DefKey{s, def});
            if (!added) {
                problems.push_back(
                    problem(sources[s].file, id,
                            fmt::format("is also a common def in {}", sources[at->second.first].file.string())));
            }
        }
    }
    // A sheet may define an id the common files also hold; its own def is the one it gets.

    std::vector<std::string> styleReferences;
    for (const auto& source : sources) {
        // Each picture gets all the style elements, so what the styles point at counts for each
        // picture too.
        for (const auto& style : source.styles) collectReferences(style, styleReferences);
    }

    // The fallback "x" is no number, so a missing attribute gives nullopt and the scale comes from
    // sizes.scale further down.
    const auto rootScale = parseNumber(sheet.root.attribute(kScaleAttribute.data()).as_string("x"));
    if (!sheet.root.attribute(kScaleAttribute.data()).empty() && (!rootScale || *rootScale <= 0)) {
        problems.push_back(problem(sheetFile, "", fmt::format("{} must be a positive number", kScaleAttribute)));
    }
    const bool wrapRoot = hasPresentation(sheet.root);

    std::vector<SheetImage> images;
    std::map<std::string, int> firstLine;
    for (const auto& node : sheet.images) {
        const std::string id = node.attribute("id").value();
        if (id.empty()) {
            problems.push_back(
                problem(sheetFile, "", fmt::format("line {}: a nested svg has no id", sheet.lineOf(node))));
            continue;
        }
        if (id.find_first_of("/\\\t\r\n ") != std::string::npos) {
            problems.push_back(problem(sheetFile, id, "an image id may not hold spaces or slashes"));
            continue;
        }
        // Recorded before the size checks, so a repeated id is caught even when the first picture
        // is refused later for its size.
        if (const auto [at, added] = firstLine.emplace(id, sheet.lineOf(node)); !added) {
            problems.push_back(problem(
                sheetFile, id,
                fmt::format("is defined twice in this sheet (lines {} and {})", at->second, sheet.lineOf(node))));
            continue;
        }
        if (sheet.owners.contains(id)) {
            problems.push_back(problem(sheetFile, id, "is an image id and a def id at once"));
            continue;
        }

        const auto width = parseLength(node.attribute("width").value());
        const auto height = parseLength(node.attribute("height").value());
        if (!width || !height || *width <= 0 || *height <= 0) {
            problems.push_back(problem(sheetFile, id, "needs a positive width and height in design units"));
            continue;
        }
        std::array<double, 4> viewBox{0, 0, *width, *height};
        if (const auto given = node.attribute("viewBox"); !given.empty()) {
            const auto parsed = parseViewBox(given.value());
            if (!parsed) {
                problems.push_back(
                    problem(sheetFile, id,
                            fmt::format("viewBox \"{}\" is not four numbers with a positive size", given.value())));
                continue;
            }
            viewBox = *parsed;
        }
        // The picture's own attribute wins over the root's, and the root's over sizes.scale.
        double scale = rootScale.value_or(sizes.scale);
        if (const auto own = node.attribute(kScaleAttribute.data()); !own.empty()) {
            const auto parsed = parseNumber(own.value());
            if (!parsed || *parsed <= 0) {
                problems.push_back(
                    problem(sheetFile, id, fmt::format("{} must be a positive number", kScaleAttribute)));
                continue;
            }
            scale = *parsed;
        }
        // Shrinks both sides by one factor to keep the shape. With width 3000, height 1000, scale
        // 2 and maxSide 4096, longest is 6000, the scale becomes about 1.365, and the picture
        // bakes at 4096 by 1365 pixels.
        const double longest = std::max(*width, *height) * scale;
        if (longest > sizes.maxSide) scale *= sizes.maxSide / longest;
        const auto pixels = [&](double design) {
            // Rounding could take a very thin side to 0, so it is held to at least 1 pixel.
            return static_cast<int>(std::clamp<long>(std::lround(design * scale), 1, sizes.maxSide));
        };

        // Which defs this picture needs, following references from def to def.
        std::unordered_set<std::string> local;
        forEachId(node, [&](const std::string& own) { local.insert(own); });
        std::vector<std::string> pending;
        collectReferences(node, pending);
        const std::size_t ownReferences = pending.size();
        // Style references sit right after the picture's own, which lets fromStyle tell them apart
        // by index. With 3 of its own and 2 from styles, indexes 3 and 4 are style references, and
        // from 5 on they come from defs.
        pending.insert(pending.end(), styleReferences.begin(), styleReferences.end());
        std::set<DefKey> needed;
        std::set<std::string> reported;
        // pending grows inside the loop as defs bring in references of their own, so it is walked
        // by index, and wanted is a copy because growth can move the strings.
        for (std::size_t next = 0; next < pending.size(); ++next) {
            const std::string wanted = pending[next];
            if (local.contains(wanted)) continue;
            std::optional<DefKey> key;
            if (const auto own = sheet.owners.find(wanted); own != sheet.owners.end()) {
                key = DefKey{sheetIndex, own->second};
            } else if (const auto common = commonOwners.find(wanted); common != commonOwners.end()) {
                key = common->second;
            }
            if (!key) {
                // A style rule may name things only some sheets have; a drawing may not.
                const bool fromStyle = next >= ownReferences && next < ownReferences + styleReferences.size();
                if (!fromStyle && reported.insert(wanted).second) {
                    problems.push_back(
                        problem(sheetFile, id,
                                fmt::format("refers to #{}, which neither this sheet's defs nor the common defs hold",
                                            wanted)));
                }
                continue;
            }
            // A def's references are read only when it is first added, so defs that point at each
            // other can't keep the loop going. The set's order also puts common defs ahead of the
            // sheet's.
            if (needed.insert(*key).second) collectReferences(sources[key->first].defs[key->second], pending);
        }

        SheetImage image{id, *width, *height, pixels(*width), pixels(*height), {}};
        pugi::xml_document out;
        auto svg = out.append_child("svg");
        svg.append_attribute("xmlns") = kSvgNamespace.data();
        svg.append_attribute("xmlns:xlink") = kXlinkNamespace.data();
        for (const auto& source : sources) {
            for (const auto& attribute : source.root.attributes()) {
                const std::string_view name = attribute.name();
                // Defs and drawings may use prefixes declared on their own file's root. The first
                // source to declare a prefix wins, and xlink is already set above.
                if (name.starts_with("xmlns:") && svg.attribute(attribute.name()).empty()) {
                    svg.append_attribute(attribute.name()) = attribute.value();
                }
            }
        }
        svg.append_attribute("width") = image.pixelWidth;
        svg.append_attribute("height") = image.pixelHeight;
        svg.append_attribute("viewBox") = fmt::format("{} {} {} {}", formatNumber(viewBox[0]), formatNumber(viewBox[1]),
                                                      formatNumber(viewBox[2]), formatNumber(viewBox[3]))
                                              .c_str();
        if (const auto aspect = node.attribute("preserveAspectRatio"); !aspect.empty()) {
            svg.append_attribute("preserveAspectRatio") = aspect.value();
        }
        for (const auto& source : sources) {
            // Commons come first and the sheet last, so at equal specificity the sheet's rules
            // win.
            for (const auto& style : source.styles) svg.append_copy(style);
        }
        if (!needed.empty()) {
            auto defs = svg.append_child("defs");
            for (const auto& [source, def] : needed) defs.append_copy(sources[source].defs[def]);
        }
        pugi::xml_node parent = svg;
        // Stands in for the sheet's root, so that a fill, font or class set there still reaches
        // the drawing.
        if (wrapRoot) {
            parent = svg.append_child("g");
            copyAttributes(
                sheet.root, parent,
                {"id", "x", "y", "width", "height", "viewBox", "preserveAspectRatio", "version", "baseProfile"});
        }
        auto drawing = parent.append_child("g");
        // x and y are dropped because the picture is no longer placed on a sheet; id stays, so
        // style rules and references that name it still match.
        copyAttributes(node, drawing, {"x", "y", "width", "height", "viewBox", "preserveAspectRatio"});
        for (const auto& child : node.children()) drawing.append_copy(child);

        std::ostringstream text;
        // Raw output adds no indentation, which could otherwise put blanks into text elements.
        out.save(text, "", pugi::format_raw | pugi::format_no_declaration);
        image.document = std::move(text).str();
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace bake
