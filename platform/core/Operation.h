#pragma once
// Named operations: how a layout, an animation event or a delayed call reaches a component
// without knowing its type. A component exposes its public operations by name in its
// constructor; callers invoke them with an optional argument.
#include <functional>
#include <string>
#include <variant>

namespace cc {

class Component;

// The argument of a named operation: none, an integer, a float or a text.
using OpArg = std::variant<std::monostate, int, float, std::string>;

struct Operation {
  std::string name;
  std::function<void(Component& self, const OpArg& arg)> call;  // takes its component explicitly
                                                                // so copies of it stay valid
};

}  // namespace cc
