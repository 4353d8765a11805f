#pragma once
// What the physics components keep of Bullet, shared by the files of platform/physics only.
// Game code never includes this; the driving kit uses BulletBridge.h.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsTypes.h"

namespace cc {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

namespace physics_detail {

class WorldImpl;

// Broadphase groups. Static things never pair with static things; kinematic bodies do not pair
// with each other (nothing would push either of them).
enum Group : int {
  kDynamic = 1,
  kKinematic = 2,
  kStatic = 4,
  kStaticTrigger = 8,
  kBodyTrigger = 16,  // a trigger carried by a rigid body
  kAll = 31,
};

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// The user pointer of every Bullet object we own: which collider, or which body's compound.
struct Proxy {
  Collider* single = nullptr;  // an object of its own: a static collider or a trigger
  Rigidbody* body = nullptr;   // the compound of this body; or, with single, the body it rides on
  bool compound = false;
};

// A collision shape and whatever it reads from.
struct BuiltShape {
  std::unique_ptr<btTriangleMesh> mesh;      // declared first: the shape refers to it
  std::unique_ptr<btTriangleInfoMap> edges;  // a mesh's inner edges, so bodies slide over them
  std::unique_ptr<btCollisionShape> shape;
};

enum class Placement { None, Single, Child };

struct ColliderState {
  WorldImpl* world = nullptr;  // while registered
  std::uint64_t serial = 0;    // new for every registration
  bool needsShape = true;      // settings changed since the shape was built
  bool needsPlace = true;      // where it belongs must be decided again
  std::unique_ptr<BuiltShape> built;
  Placement placement = Placement::None;
  Rigidbody* body = nullptr;                  // the body it moves with, as last placed
  int childIndex = -1;                        // in the body's compound
  std::unique_ptr<btCollisionObject> object;  // Single only
  Proxy proxy;
  std::vector<const Transform*> chain;  // its object and every ancestor, as last placed
  std::uint64_t epoch = 0;
  btTransform lastPose = btTransform::getIdentity();  // world pose (Single) or pose in the body
  std::uint64_t poseStamp = 0;                        // its Transform's change stamp when lastPose was taken
  int awakeSteps = 0;  // a static object that moved stays awake a little, then sleeps again
};

struct BodyState {
  WorldImpl* world = nullptr;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // a body with no collider still falls
  Proxy proxy;
  std::vector<Collider*> children;  // compound child i is children[i]
  bool needsRebuild = true;
  bool inWorld = false;
  bool havePose = false;
  bool wasActive = false;
  bool kinematicApplied = false;  // so that leaving kinematic lets it sleep, and nothing else does
  glm::vec3 lastPos{0.0f};        // the Transform pose we last wrote or read, to see game code move it
  glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
  btTransform lastBullet = btTransform::getIdentity();  // Bullet's pose then: unmoved bodies write nothing
  std::uint64_t poseStamp = 0;                          // its Transform's change stamp when lastPos was taken
};

// The world behind PhysicsWorld.
class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  static ColliderState& stateOf(Collider& c);
  static BodyState& stateOf(Rigidbody& b);
  static Collider* colliderOf(const Proxy* p, int childIndex);

  // Registration, from the components' onEnable/onDisable and setters.
  void add(Collider& c);
  void remove(Collider& c);  // at once; its contacts end silently
  void shapeChanged(Collider& c);
  void kindChanged(Collider& c);  // trigger flag flipped
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  void bodyRebuild(Rigidbody& b);  // kinematic flag or centre of mass changed
  // Settings a body carries whether or not it is in a world.
  static void applyMass(Rigidbody& b);
  static void applyMotion(Rigidbody& b, const btVector3& gravity);

  void step(float dt);
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    const RaycastOptions& options);
  std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance, const RaycastOptions& options);
  // Places what was added, removed, re-parented or changed; hierarchy checks cost a walk up
  // from every collider, so only the step asks for them.
  void syncStructure(bool checkHierarchy);

  btDiscreteDynamicsWorld& world() { return *world_; }
  std::uint64_t steps() const { return steps_; }

 private:
  Rigidbody* bodyFor(const Collider& c, std::vector<const Transform*>* chain) const;
  static bool chainChanged(const Collider& c, const ColliderState& s);
  void place(Collider& c);
  void unplace(Collider& c);
  void makeSingle(Collider& c);
  void takeOut(Rigidbody& b);
  void rebuild(Rigidbody& b);
  static btTransform bodyPose(const Rigidbody& b);
  static btTransform poseInBody(const Collider& c, const Rigidbody& b);
  static btTransform worldPose(const Collider& c);
  void syncPoses();
  void syncBody(Rigidbody& b);
  void writeBack();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Collider*> colliders_;  // registration order, so every run syncs alike
  std::vector<Rigidbody*> bodies_;
  std::unordered_map<const GameObject*, Rigidbody*> bodyByObject_;
  std::uint64_t epoch_ = 1;  // bumped when a body comes or goes: every collider looks again
  std::uint64_t nextSerial_ = 1;
  std::uint64_t steps_ = 0;
  bool structureDirty_ = false;
  std::uint64_t checkedHierarchy_ = ~std::uint64_t{0};  // Transform::hierarchyStamp() at the last chain check
  bool inStep_ = false;  // Bullet is stepping: vehicle ray casts must not change the world
  ContactTracker contacts_;
};

}  // namespace physics_detail
}  // namespace cc
