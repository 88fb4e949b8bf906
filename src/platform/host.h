#pragma once

#include <string_view>

namespace desktop {

class Window;

/// Tells the player something in a box of the desktop's own, over `window`. With no window (the
/// headless driver) or no desktop to show it, the message only goes to the log.
void showMessage(const Window* window, std::string_view title, std::string_view text);

/// Opens an address in the desktop's browser. An empty address opens nothing. Returns whether
/// something was opened.
bool openUrl(std::string_view address);

}  // namespace desktop
