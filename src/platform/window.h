#pragma once

#include <memory>
#include <string>
#include <vector>

#include "view_mapping.h"

struct SDL_Window;

namespace desktop {

struct WindowOptions {
    int width = 1136;  ///< window points
    int height = 640;
    bool fullscreen = false;
    /// No display wanted: SDL's offscreen video driver (EGL, no X or Wayland), or failing that a
    /// hidden window. The driver's `shot` draws into one of these.
    bool offscreen = false;
    bool vsync = true;
};

/// The game's window and its OpenGL ES 3.0 context (RGBA8, depth 24, stencil 8, no
/// multisampling), made current on the calling thread. HiDPI aware: the drawable may have more
/// pixels than the window has points. Owns SDL's video subsystem for its lifetime.
class Window {
public:
    /// Opens a window, or returns nullptr with `error` set to one plain sentence (no display, no GL).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in window points, the unit of pointer events.
    int width() const;
    int height() const;
    /// Size of the GL drawable in pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    /// Drawable pixels per window point (2 on a typical HiDPI screen).
    float pixelDensity() const;

    bool offscreen() const { return offscreen_; }
    /// True when presenting waits for the display's refresh, so the loop need not sleep.
    bool vsync() const { return vsync_; }
    bool visible() const;

    void swap();
    /// True when the window can show rectangles of its framebuffer alone, which it then keeps
    /// between frames: a software GL that draws every pixel on the processor, where copying a
    /// whole frame to the screen each time costs more than drawing what changed.
    bool showsRectangles() const { return copyRectangle_ != nullptr; }
    /// True when the framebuffer keeps what is drawn into it from frame to frame, as nothing
    /// swaps it: it shows rectangles alone, or it is offscreen.
    bool keepsFramebuffer() const { return copyRectangle_ != nullptr || offscreen_; }
    /// Shows these rectangles of the framebuffer (pixels, origin bottom left) if it can, or
    /// swaps.
    void show(const std::vector<ViewMapping::PixelBox>& rectangles);
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = false;
    // The window system's way to copy a rectangle of the back buffer to the screen, if any.
    void (*copyRectangle_)(void*, unsigned long, int, int, int, int) = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

}  // namespace desktop
