#pragma once
// Small pictograms without text, painted into a square of a texture: the stars, coins, locks
// and button symbols of the screens. Each takes the square's centre and side in pixels.
#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace cc::icons {

void star(Texture& t, glm::vec2 center, float size, const Color& c);                  // five points, up
void coin(Texture& t, glm::vec2 center, float size, const Color& c);                  // disc with a rim
void lock(Texture& t, glm::vec2 center, float size, const Color& c);                  // padlock
void arrow(Texture& t, glm::vec2 center, float size, float degrees, const Color& c);  // 0 points right, 90 up
void check(Texture& t, glm::vec2 center, float size, const Color& c);                 // tick
void cross(Texture& t, glm::vec2 center, float size, const Color& c);                 // X
void play(Texture& t, glm::vec2 center, float size, const Color& c);                  // triangle right
void pause(Texture& t, glm::vec2 center, float size, const Color& c);                 // two bars
void heart(Texture& t, glm::vec2 center, float size, const Color& c);
void house(Texture& t, glm::vec2 center, float size, const Color& c);  // home button
// A soft disc: c's opacity at the centre, fading to clear at the edge (shadows on the ground).
// Replaces the pixels it covers rather than blending over them.
void blob(Texture& t, glm::vec2 center, float size, const Color& c);

}  // namespace cc::icons
