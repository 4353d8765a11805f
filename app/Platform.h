#pragma once
// What the executable does differently on the desktop and in a browser page, in one place.
// app/DesktopPlatform.cpp and app/web/WebPage.cpp implement it; the build takes one of them.
#include <functional>
#include <string>
#include <string_view>

namespace app::platform {

// How an accepted web address is opened (Application's openLink); empty for the desktop's
// own launcher.
std::function<bool(std::string_view)> linkOpener();
// Called after every frame is shown; a page notes the time of its first.
void framePresented();
// Tells the player that the game's window (its GL context) could not be had, and what to try.
void noWindow(const std::string& error);

}  // namespace app::platform
