#pragma once
// The box type lives in the core, shared with physics.
#include "platform/core/Bounds.h"
