/*
 * Turns the stored paint of a vehicle into changes on its material. The two finish functions set
 * shader and textures but never the colour, so applyStoredPaint first chooses a finish by the
 * stored number and then sets the colour as a separate step. Preferences are read here, not
 * written.
 */
#include "showroom/PaintFinish.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "showroom/VehicleModel.h"
#include "state/Keys.h"

void putPlainFinish(cc::Material& paint, std::shared_ptr<cc::Shader> plain) {
  paint.setShader(std::move(plain));
  paint.setMainTexture(nullptr);
}

void putCustomFinish(cc::Material& paint, std::shared_ptr<cc::Shader> custom, std::shared_ptr<cc::Texture> base,
                     std::shared_ptr<cc::Texture> mask) {
  paint.setShader(std::move(custom));
  paint.setTexture("_MainTexture", std::move(base));
  paint.setTexture("_PaintMask", std::move(mask));
}

void applyStoredPaint(int vehicleIndex, cc::GameObject& vehicleRoot) {
  VehiclePaint* paint = vehicleRoot.getComponentInChildren<VehiclePaint>(true);
  if (!paint || !paint->material) {
    cc::Log::line("Vehicle paint: " + vehicleRoot.name() + " has no vehicle model to paint");
    return;
  }
  cc::Material& m = *paint->material;
  if (cc::Prefs::getInt(keys::Shader(vehicleIndex)) == keys::ShaderCustomFinish)
    putCustomFinish(m, cc::Shader::find(kCustomShader), paint->finishTexture, paint->finishMask);
  else
    putPlainFinish(m, cc::Shader::find(kPlainShader));
  const int i = vehicleIndex;
  // One stored channel is enough to count as painted, so a channel whose value is 0 still counts.
  // With no channel stored, setColor is skipped and the material keeps the colour it has.
  const bool painted = cc::Prefs::hasKey(keys::colorR(i)) || cc::Prefs::hasKey(keys::colorG(i)) ||
                       cc::Prefs::hasKey(keys::colorB(i)) || cc::Prefs::hasKey(keys::colorA(i));
  if (painted)
    m.setColor({cc::Prefs::getFloat(keys::colorR(i)), cc::Prefs::getFloat(keys::colorG(i)),
                cc::Prefs::getFloat(keys::colorB(i)), cc::Prefs::getFloat(keys::colorA(i))});
}
