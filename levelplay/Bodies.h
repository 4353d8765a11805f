#pragma once
// The few things level play does to a vehicle's rigid body: put it somewhere, hold it still,
// let it go. Each is a no-op on an object without a body, so a fixture scene can leave it out.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cc {
class GameObject;
}

namespace bodies {

// Moves the object (and its body, if any) to the pose; the body keeps its velocity.
void place(cc::GameObject& object, const glm::vec3& position, const glm::quat& rotation);
void placePosition(cc::GameObject& object, const glm::vec3& position);
void freezeAll(cc::GameObject& object);       // no position or rotation movement at all
void unfreeze(cc::GameObject& object);        // clears every movement constraint
void stop(cc::GameObject& object);            // velocity (and spin) to zero
bool isFrozen(const cc::GameObject& object);  // every movement is constrained

}  // namespace bodies
