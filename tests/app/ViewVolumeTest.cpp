// What the camera sees: boxes and lamps' spheres of reach against a view's planes. The camera
// stands at the origin looking along +z (the world is left-handed), 60 degrees of view, 0.3 to
// 100 m.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/ViewVolume.h"

namespace app {
namespace {

ViewPlanes view() {
  const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
  const glm::mat4 look = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  return viewPlanes(proj * look);
}

TEST(ViewVolume, ALampIsLeftOutOnlyWhenNoPartOfItsReachIsInView) {
  const struct {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool outside;
  } cases[] = {
      {"ahead", {0, 0, 20}, 1, false},
      {"behind, out of reach of the view", {0, 0, -20}, 14, true},
      {"behind, but reaching past the eye into the view", {0, 0, -10}, 14, false},
      {"far to the side, reaching across the view's edge", {30, 0, 20}, 20, false},
      {"far to the side, out of reach", {60, 0, 20}, 14, true},
      {"beyond the far plane, reaching back into it", {0, 0, 110}, 14, false},
      {"beyond the far plane, out of reach", {0, 0, 130}, 14, true},
  };
  const ViewPlanes planes = view();
  for (const auto& c : cases) EXPECT_EQ(outsideView(planes, c.centre, c.radius), c.outside) << c.what;
}

TEST(ViewVolume, ABoxIsLeftOutOnlyWhenWhollyOutOfView) {
  const struct {
    const char* what;
    glm::vec3 min, max;
    bool outside;
  } cases[] = {
      {"ahead", {-1, -1, 10}, {1, 1, 12}, false},
      {"behind", {-1, -1, -12}, {1, 1, -10}, true},
      {"the ground under everything, its centre behind", {-150, -1, -150}, {150, 0, 150}, false},
      {"to the side", {40, -1, 10}, {42, 1, 12}, true},
  };
  const ViewPlanes planes = view();
  for (const auto& c : cases) EXPECT_EQ(outsideView(planes, c.min, c.max), c.outside) << c.what;
}

}  // namespace
}  // namespace app
