#pragma once
// One vehicle of the showroom catalogue. Its place in the catalogue is the vehicle's number in
// every saved key and in the play scene's vehicle list (0 to 4 bikes, 5 and above cars).
#include <cstdint>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

struct CarsInfo {
  cc::Ref<cc::GameObject> Vehicles;  // the display model, a child of the turntable
  std::int32_t Coin_Price = 0;
  std::int32_t Cash_Price = 0;
  bool isunlock = false;           // owned; the layout sets the catalogue's own flag
  cc::Color Vehicle_colour{1.0f};  // the stored paint, loaded at each activation
  cc::Color Factory_colour{1.0f};  // the paint it leaves the factory in: a never-painted vehicle wears it
  std::shared_ptr<cc::Material> Vehicle_material;    // shared by every painted panel of the model
  std::shared_ptr<cc::Texture> Custom_MainTexture;   // base picture of the custom finish
  std::shared_ptr<cc::Texture> Custom_PaintTexture;  // where the custom finish shows the paint
  float BrakeTorque = 0.0f;                          // stat bars, 0 to 1
  float Speed = 0.0f;
  float Sensitivity = 0.0f;
  float fov = 60.0f;  // the camera's field of view while this vehicle is shown
};
