#pragma once
// The two finishes a vehicle's paint comes in, and the play scene's reading of the paint the
// player bought in the showroom.
//
// A paint job is stored per vehicle number: its colour under i "color_r" ... i "color_a" and
// its finish under "Shader" i (2 the custom finish, anything else the plain one). The play
// scene builds its vehicles with VehicleModelBuilder and calls applyStoredPaint on each, so the
// vehicle it rides wears what the showroom sold.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

inline constexpr const char* kPlainShader = "Diffuse";        // the plain finish: lit, no gloss
inline constexpr const char* kCustomShader = "Custom/Paint";  // base texture, paint mask, metallic, gloss

// Puts the plain finish on a paint material. The base texture goes too: both shaders read it
// under one name, and the plain finish has none.
void putPlainFinish(cc::Material& paint, std::shared_ptr<cc::Shader> plain);
// Puts the custom finish on a paint material, with its base texture and paint mask.
void putCustomFinish(cc::Material& paint, std::shared_ptr<cc::Shader> custom, std::shared_ptr<cc::Texture> base,
                     std::shared_ptr<cc::Texture> mask);

// Paints the vehicle model under vehicleRoot (hidden parts included) with the finish and colour
// stored for vehicle vehicleIndex. A vehicle never painted keeps its factory colour; a root with
// no vehicle model is logged and left alone.
void applyStoredPaint(int vehicleIndex, cc::GameObject& vehicleRoot);
