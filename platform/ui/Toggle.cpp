/*
 * Keeps the check mark's enabled flag equal to isOn_, updating it before onValueChanged is raised;
 * setting the same value again through setIsOn raises nothing.
 */
#include "platform/ui/Toggle.h"

namespace cc {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showGraphic();
}

void Toggle::onEnable() {
  Selectable::onEnable();
  showGraphic();
}

void Toggle::showGraphic() {
  ++detail::uiChangeCount();
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace cc
