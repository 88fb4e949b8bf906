/*
 * Passes messages and web addresses to the desktop through SDL; a failed call ends as a warning in
 * the log, and openUrl also returns false.
 */
#include "host.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <string>

#include "window.h"

namespace desktop {

void showMessage(const Window* window, std::string_view title, std::string_view text) {
    spdlog::info("message: {}: {}", title, text);
    if (!window || window->offscreen()) return;
    // SDL takes null-terminated strings, which a string_view does not promise, hence the copies.
    const std::string t(title), m(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), window->sdl()) != 0)
        spdlog::warn("message: cannot show a message box: {}", SDL_GetError());
}

bool openUrl(std::string_view address) {
    if (address.empty()) return false;
    const std::string url(address);
    if (SDL_OpenURL(url.c_str()) != 0) {
        spdlog::warn("cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace desktop
