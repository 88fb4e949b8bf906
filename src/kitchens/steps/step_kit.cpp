/*
 * Holds the small helpers that steps share: starting slides, showing hints, choosing a work
 * picture by count, and converting design units to the screen. They keep no state of their own,
 * but `showStage` uses the tag of the kitchen's probe to remember which animation is playing.
 */
#include "kitchens/steps/step_kit.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace kitchen {

using namespace eng;

void runSlides(Kitchen& k, const std::vector<Slide>& slides, std::function<void()> armed, double settle) {
    if (slides.empty()) {
        if (armed) armed();
        return;
    }
    for (std::size_t i = 0; i < slides.size(); ++i) {
        const Slide& s = slides[i];
        const bool last = i + 1 == slides.size();
        // `armed` and `settle` go with the final entry of the list, whatever the waits of the
        // others, so the slide that ends latest belongs at the end.
        std::function<void()> then = last ? std::exchange(armed, nullptr) : std::function<void()>{};
        if (s.in)
            k.SlideToolIn(*s.tool, s.wait, s.dx, s.seconds, s.sound, std::move(then), last ? settle : 0);
        else
            k.SlideToolOut(*s.tool, s.wait, s.dx, s.sound, std::move(then), last ? settle : 0);
    }
}

void showHint(Kitchen& k, const DragHint& h) {
    std::optional<Vec2> back;
    if (h.back) back = k.P(*h.back);
    k.ShowDragHint(k.P(h.from), k.P(h.to), h.seconds, h.rotation, back);
}

void showHint(Kitchen& k, const TapHint& h, std::function<void()> shown) {
    k.ShowTapHint(k.P(h.at), h.wait, std::move(shown));
}

void showStage(Kitchen& k, Sprite& work, const std::vector<WorkStage>& stages, int count) {
    for (const WorkStage& s : stages) {
        if (count > s.upTo) continue;
        if (s.pairTag == 0) {
            if (!s.frames.empty()) work.setImage(s.frames.front());
            return;
        }
        Sprite& probe = k.probe();
        // While the pair plays, calls for the same tag leave it running instead of restarting it
        // at its first picture. A different tag cuts in, and `stopAllActions` also discards the
        // old closing call, which would otherwise clear the new tag.
        if (probe.tag() == s.pairTag) return;
        probe.setTag(s.pairTag);
        work.stopAllActions();
        work.run(sequence(animate(s.frames, 0.2), call([&probe] { probe.setTag(0); })));
        return;
    }
}

Rect onScreen(const Kitchen& k, Rect r) {
    const Vec2 o = k.P(r.origin()), e = k.P(r.w, r.h);
    return {o.x, o.y, e.x, e.y};
}

Vec2 atLeastY(const Kitchen& k, Vec2 p, float y) { return {p.x, std::max(p.y, k.P(0, y).y)}; }

std::vector<std::string> frames(std::string_view pattern, int from, int to) {
    std::vector<std::string> out;
    // Both ends are included, so 3 to 1 gives 3, 2, 1 and equal ends give one name.
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        out.push_back(fmt::format(fmt::runtime(pattern), i));
    return out;
}

}  // namespace kitchen
