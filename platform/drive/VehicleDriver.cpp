/*
 * Sounds the horn through a reference looked up at each call.
 */
#include "platform/drive/VehicleDriver.h"

#include "platform/audio/AudioSource.h"

namespace cc {

void VehicleDriver::horn() {
  if (AudioSource* s = hornSound.get()) s->play();
}

}  // namespace cc
