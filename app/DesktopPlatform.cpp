#include "app/Platform.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace app::platform {
namespace {

// Seconds since the process started (loading its libraries included), from the kernel's record
// of the start; negative when that cannot be read.
double secondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name in brackets may hold spaces; the fields counted after it start with the state (3rd).
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
         static_cast<double>(startTicks) / ticks;
}

}  // namespace

std::function<bool(std::string_view)> linkOpener() { return {}; }

void framePresented() {
  static bool first = true;
  if (!first) return;
  first = false;
  const double s = secondsSinceProcessStart();
  if (s < 0) return;
  std::ostringstream line;
  line << "first frame shown " << std::fixed << std::setprecision(3) << s << " s after the start";
  cc::Log::line(line.str());
}

void noWindow(const std::string& error) {
  std::cerr << "crust-courier: " << error << "\n"
            << "With no display, run headless (crust-courier --headless) or under a virtual display "
               "(xvfb-run -a crust-courier).\n";
}

}  // namespace app::platform
