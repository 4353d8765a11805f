#pragma once
// The order the 3D pass draws in. Software GL pays for every pixel it shades, and the depth test
// skips a pixel only when something nearer was drawn there first, so solid things go near to
// far. Floors (the ground, roads, pavements, a showroom's boards: flat, seen from above) go last,
// the highest first: whatever stands on one covers part of it, and one lying on another (a road
// on the ground) covers the lower one, while a floor's centre is often nearer than the things
// that stand on it. Blended things follow, far to near, as blending needs.
#include <glm/glm.hpp>

namespace app {

struct DrawRank {
  bool transparent = false;
  bool floor = false;
  float top = 0.0f;       // a floor's top
  float distance = 0.0f;  // from the eye to the centre of its bounds
};

// The rank of a draw with those world bounds seen from `eye`.
DrawRank rankDraw(const glm::vec3& min, const glm::vec3& max, const glm::vec3& eye, bool transparent);

// Whether a is drawn before b (a strict weak order, for std::sort).
bool drawnBefore(const DrawRank& a, const DrawRank& b);

}  // namespace app
