#pragma once
// Small steps the showroom's screens share: optional scene references are tested before use,
// and numbers shown in labels are read back as whole decimal numbers only.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSteps.h"

namespace showroom {

using cc::ui::labelNumber;
using cc::ui::parseInt;
using cc::ui::setText;
using cc::ui::show;

}  // namespace showroom
