#pragma once
// The play scene's world in one set of colours: the town, the level contents, the riders' and
// vehicles' props. (The play screen's colours are the screen's own, in MainSceneScreen.cpp.)
#include "platform/render/Color.h"

namespace mainscene {

// The ground and the streets.
inline const cc::Color kGrass = cc::hexColor(0x6fa653);
inline const cc::Color kAsphalt = cc::hexColor(0x3b3d42);
inline const cc::Color kPavement = cc::hexColor(0xb9b4aa);
inline const cc::Color kKerb = cc::hexColor(0xd8d4cc);
inline const cc::Color kLine = cc::hexColor(0xf2efe6);
inline const cc::Color kWater = cc::hexColor(0x2f7fc4, 0.85f);  // the lake and a ramp course's pools
inline const cc::Color kLampPole = cc::hexColor(0x2c3e50);
inline const cc::Color kLampGlow = cc::hexColor(0xffd59a);
inline const cc::Color kDoor = cc::hexColor(0x5b3a29);
// Building colours, picked by a fixed sequence so the town looks the same every run.
inline const cc::Color kFacades[] = {cc::hexColor(0xd9cbb3), cc::hexColor(0xa9b8c9), cc::hexColor(0xcf9f86),
                                     cc::hexColor(0x9fb59a), cc::hexColor(0xe3d9a6), cc::hexColor(0xb39fc4)};

// The pizza shop.
inline const cc::Color kShopWall = cc::hexColor(0xe8c07a);
inline const cc::Color kShopTrim = cc::hexColor(0xc0392b);
inline const cc::Color kWood = cc::hexColor(0x8d5a35);
inline const cc::Color kFence = cc::hexColor(0xe74c3c);
inline const cc::Color kCardboard = cc::hexColor(0xd9a066);
inline const cc::Color kPizzaBox = cc::hexColor(0xd35400);  // carried, and on the vehicle

// Markers of the errand and the ramp courses.
inline const cc::Color kZone = cc::hexColor(0xf1c40f, 0.55f);
inline const cc::Color kRiderArrow = cc::hexColor(0xf1c40f);
inline const cc::Color kVehicleArrow = cc::hexColor(0x2ecc71);
inline const cc::Color kDeck = cc::hexColor(0x7f8c8d);
inline const cc::Color kRamp = cc::hexColor(0xd63a2a);  // a jump's kicker
inline const cc::Color kHump = cc::hexColor(0xf1c40f);
inline const cc::Color kCheckpoint = cc::hexColor(0x3498db, 0.6f);
inline const cc::Color kGoal = cc::hexColor(0x2ecc71);

}  // namespace mainscene
