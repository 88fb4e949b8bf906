#include "window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace desktop {

namespace {

constexpr const char* kTitle = "Velquist Bakery";

void askForContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

/// Starts SDL's video with `driver` (nullptr: SDL's own choice). False when it cannot.
bool startVideo(const char* driver) {
    if (driver)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

/// On X with GLX and a software GL, the function that copies a rectangle of the back buffer to
/// the window (GLX_MESA_copy_sub_buffer), and the display and drawable of the current context.
struct RectangleCopy {
    void (*copy)(void*, unsigned long, int, int, int, int) = nullptr;
    void* display = nullptr;
    unsigned long drawable = 0;
};

RectangleCopy findRectangleCopy() {
    RectangleCopy none;
    // Only GLX has it, and only if SDL loaded it: a library already in the process.
    void* glx = dlopen("libGLX.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!glx) glx = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!glx) return none;
    using ProcAddress = void* (*)(const unsigned char*);
    using CurrentContext = void* (*)();
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using ClientString = const char* (*)(void*, int);
    const auto find = [&](const char* name) { return dlsym(glx, name); };
    const auto procAddress = reinterpret_cast<ProcAddress>(find("glXGetProcAddressARB"));
    const auto context = reinterpret_cast<CurrentContext>(find("glXGetCurrentContext"));
    const auto display = reinterpret_cast<CurrentDisplay>(find("glXGetCurrentDisplay"));
    const auto drawable = reinterpret_cast<CurrentDrawable>(find("glXGetCurrentDrawable"));
    const auto clientString = reinterpret_cast<ClientString>(find("glXGetClientString"));
    dlclose(glx);  // SDL holds it
    if (!procAddress || !context || !display || !drawable || !clientString || !context()) return none;
    constexpr int kExtensions = 3;  // GLX_EXTENSIONS
    const char* extensions = clientString(display(), kExtensions);
    if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return none;
    // A GPU swaps whole frames for next to nothing, in step with the display; only a rasteriser
    // on the processor gains from copying less.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || (!std::strstr(renderer, "llvmpipe") && !std::strstr(renderer, "softpipe"))) return none;
    RectangleCopy r;
    r.copy =
        reinterpret_cast<decltype(r.copy)>(procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
    r.display = display();
    r.drawable = drawable();
    return r.copy && r.drawable ? r : none;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string sentence) -> std::unique_ptr<Window> {
        if (error) *error = std::move(sentence);
        return nullptr;
    };

    // Headless programs read their input elsewhere and must die of Ctrl-C as usual; a window's
    // loop wants SIGINT and SIGTERM as a quit event, so that the save is flushed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.offscreen ? "1" : "0");

    // Offscreen: the offscreen driver needs no display at all. If SDL lacks it, a hidden window
    // on whatever display there is will do.
    bool started = false;
    bool offscreenDriver = false;
    if (options.offscreen) {
        const char* env = std::getenv("SDL_VIDEODRIVER");
        if (env && *env) {
            started = startVideo(nullptr);
            offscreenDriver = std::string_view(env) == "offscreen";
        } else {
            offscreenDriver = started = startVideo("offscreen");
            if (!started) started = startVideo(nullptr);
        }
    } else {
        // With no display at all, say so before the video drivers' probing prints its own noise.
        auto set = [](const char* name) {
            const char* v = std::getenv(name);
            return v && *v;
        };
        if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
            return fail("No display could be opened (is DISPLAY or WAYLAND_DISPLAY set?).");
        started = startVideo(nullptr);
        if (started) offscreenDriver = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
        // With no display SDL falls back to drawing offscreen, which would run the game unseen.
        const char* env = std::getenv("SDL_VIDEODRIVER");
        const bool asked = env && *env;
        if (started && !asked && (offscreenDriver || std::string_view(SDL_GetCurrentVideoDriver()) == "dummy")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return fail("No display could be opened (is DISPLAY or WAYLAND_DISPLAY set?).");
        }
    }
    if (!started) return fail(std::string("No display could be opened (") + SDL_GetError() + ").");

    askForContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);

    // From here the window owns the video subsystem and gives it back when it goes.
    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = options.offscreen || offscreenDriver;
    w->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options.width, 1),
                                  std::max(options.height, 1), flags);
    if (!w->window_) return fail(std::string("The window could not be created (") + SDL_GetError() + ").");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        return fail("OpenGL ES 3.0 is not available (" + why + ").");
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive sync first, plain vsync next; without either the loop sleeps between frames.
    w->vsync_ = false;
    if (options.vsync && !w->offscreen_) {
        w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    if (!w->offscreen_ && std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        const RectangleCopy copy = findRectangleCopy();
        w->copyRectangle_ = copy.copy;
        w->display_ = copy.display;
        w->drawable_ = copy.drawable;
    }
    spdlog::debug("window: driver {}, {}x{} points, {}x{} pixels, vsync {}, shows rectangles {}",
                  SDL_GetCurrentVideoDriver(), w->width(), w->height(), w->drawableWidth(), w->drawableHeight(),
                  w->vsync_, w->copyRectangle_ != nullptr);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

float Window::pixelDensity() const {
    const int w = width();
    return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

bool Window::visible() const {
    const Uint32 f = SDL_GetWindowFlags(window_);
    return (f & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::show(const std::vector<ViewMapping::PixelBox>& rectangles) {
    if (!copyRectangle_) return swap();
    // Each copy flushes the drawing first.
    for (const ViewMapping::PixelBox& r : rectangles) copyRectangle_(display_, drawable_, r.x, r.y, r.w, r.h);
}

}  // namespace desktop
