#include "desktop_loop.h"

#include <SDL.h>

#include <cmath>

#include "frame_clock.h"
#include "pointer_input.h"

namespace desktop {

namespace {

double secondsSince(Uint64& last) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double s = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    return s;
}

void sleepFor(double seconds) {
    // Whole milliseconds, rounded down, so that the loop wakes a little early rather than late.
    const double ms = std::floor(seconds * 1000.0);
    if (ms >= 1) SDL_Delay(static_cast<Uint32>(ms));
}

bool isBackKey(const SDL_KeyboardEvent& k) {
    return !k.repeat && (k.keysym.scancode == SDL_SCANCODE_ESCAPE || k.keysym.scancode == SDL_SCANCODE_AC_BACK);
}

}  // namespace

int run(Window& window, GlRenderer& renderer, eng::Engine& engine, const LoopHooks& hooks) {
    const auto resize = [&] {
        renderer.resize(window.drawableWidth(), window.drawableHeight(), engine.visibleSize());
        if (hooks.resized) hooks.resized(renderer.mapping());
    };
    // A window that keeps its framebuffer keeps the frame there: no copy of it each frame.
    renderer.drawInWindow(window.keepsFramebuffer());
    resize();
    PointerInput pointer(engine, [&](float x, float y) {
        const float density = window.pixelDensity();
        return renderer.mapping().toDesign(x * density, y * density);
    });
    const auto call = [](const std::function<void()>& f) {
        if (f) f();
    };

    FrameClock clock;
    eng::DrawList list;
    Uint64 last = SDL_GetPerformanceCounter();
    bool hidden = !window.visible();
    for (;;) {
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit = true;
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        resize();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // What the window showed may be gone: the next frame is drawn whole.
                        renderer.invalidate();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        hidden = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        pointer.end();
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        pointer.leftWindow((SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0);
                        break;
                    default:
                        break;
                }
            } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                renderer.invalidate();
            } else if (e.type == SDL_KEYDOWN) {
                if (isBackKey(e.key)) engine.backKey();
            } else {
                pointer.handle(e, window.width(), window.height());
            }
        }
        if (!quit && hooks.stopRequested && hooks.stopRequested()) return 0;

        if (hidden && !quit) {
            pointer.end();
            call(hooks.background);
            // Nothing to draw and nothing to play: sleep in the event queue until shown again.
            while (!quit && !window.visible()) {
                if (!SDL_WaitEvent(&e)) break;
                if (e.type == SDL_QUIT) quit = true;
            }
            hidden = false;
            call(hooks.foreground);
            resize();
            renderer.invalidate();
            secondsSince(last);  // the hidden time does not count
            clock.reset();
        }
        if (quit) {
            call(hooks.quit);
            return 0;
        }

        // Paced by vsync when the swap waits for it, otherwise by sleeping here until a frame is due.
        const int steps = clock.advance(secondsSince(last));
        if (steps == 0) {
            sleepFor(std::max(clock.untilNext(), 0.001));
            continue;
        }
        for (int i = 0; i < steps; ++i) engine.frame(FrameClock::kStep);
        engine.draw(list);
        renderer.draw(list);
        // A frame that changed nothing is not presented: the window keeps showing the last one. On
        // a software GL only the rectangles drawn again are copied to the screen.
        if (renderer.present(window.showsRectangles())) window.show(renderer.presented());
    }
}

}  // namespace desktop
