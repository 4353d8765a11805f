#include "app/Platform.h"

namespace app::platform {

std::function<bool(std::string_view)> linkOpener() { return {}; }

void framePresented() {}

}  // namespace app::platform
