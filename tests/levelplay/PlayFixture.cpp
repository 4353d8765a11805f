/*
 * Assembles in code a small scene in which tests can play levels, with no scene file or shipped
 * content behind it. The constructor binds a fresh in-memory store, clears static state and adds
 * the engine systems; choose() then writes the saved selections, and build() creates the objects
 * in one engine layout. The build steps depend on each other through members: the screen step
 * creates the hub that the later ones fill, and the shop step creates the serving set that the
 * levels refer to. After that, a test moves the rider or the vehicle and runs frames so that
 * physics notices the overlaps.
 */
#include "tests/levelplay/PlayFixture.h"

namespace playtest {

PlayScene::PlayScene() : store_(cc::SaveStore::openInMemory()), scope_(*store_) {
  // These four are static, so they outlive a scene. Without the reset, a held get-in key, a
  // stopped walker or a pointer to a destroyed customer script could carry over from one case into
  // the next.
  cc::DrivingControls::resetRequest();
  cc::DrivingControls::setGetInKeyHeld(false);
  boymovement::stop = false;
  idlescript::ins = nullptr;
  engine.addSystem<cc::PhysicsWorld>();
  engine.addSystem<cc::AnimationSystem>();
  engine.addSystem<cc::AudioSystem>();
}

// Writes saved values only and touches no scene object, so it has to come before the code that
// reads them. One level number goes into both CurrentLevel and Complete. Vehicle indexes follow
// buildVehicle(): 0 to 4 are bikes and 5 is the car.
void PlayScene::choose(const std::string& mode, int level, int vehicle) {
  cc::Prefs::setString(keys::Modeselection, mode);
  cc::Prefs::setInt(keys::CurrentLevel, level);
  cc::Prefs::setInt(keys::Complete, level);
  cc::Prefs::setInt(keys::CurrentVehicleIndex, vehicle);
}

void PlayScene::build(std::vector<LevelSpec> levels, const std::function<void(GameManager&)>& tune) {
  // Everything is created inside a single layout call, with buildScreen() first because it sets
  // gm, which every later step dereferences. buildShop() must precede the levels, since
  // buildLevel() copies servingSet and serving.
  engine.layout([&] {
    buildScreen();
    buildShop();
    for (int i = 0; i < 6; ++i) buildVehicle(i);
    buildRider();
    // The requested levels come first, then one-customer defaults fill the list up to 15 entries.
    // With a single spec, index 0 is the test's own level and 1 to 14 are filler.
    for (std::size_t i = 0; i < levels.size(); ++i) gm->Levels.push_back(buildLevel(levels[i], static_cast<int>(i)));
    while (gm->Levels.size() < 15) gm->Levels.push_back(buildLevel(LevelSpec{}, static_cast<int>(gm->Levels.size())));
    // The ramp lands at index 15 only while at most 15 levels are requested; a sixteenth would
    // push it to 16.
    gm->Levels.push_back(buildRamp());
    // Runs last, so the callback sees the hub with its vehicles, rider and levels in place and can
    // override any of them.
    if (tune) tune(*gm);
  });
}

// Uses the zone's position at the time of the call, so a zone on a vehicle is found wherever that
// vehicle now stands. The frames after each move let physics report first the entry and then the
// exit; moving away without running frames would leave the exit unreported. The rider ends at its
// starting place, not where it stood before the visit.
void PlayScene::visit(const cc::Ref<cc::GameObject>& zone) {
  placeRider(zone->transform().position());
  frames(3);
  placeRider({0.0f, 0.0f, -50.0f});
  frames(2);
}

cc::Text* PlayScene::textOn(const std::string& name, cc::GameObject* parent) {
  return engine.create(name, parent)->addComponent<cc::Text>();
}

// The position is local: relative to the parent if there is one, otherwise a world position.
cc::GameObject* PlayScene::obj(const std::string& name, cc::GameObject* parent, const glm::vec3& at) {
  cc::GameObject* o = engine.create(name, parent);
  o->transform().setLocalPosition(at);
  return o;
}

// The size belongs to the collider and not to the transform's scale, so children of a zone are not
// stretched. Being a trigger, the box reports overlaps without blocking anything.
cc::GameObject* PlayScene::zone(const std::string& name, const std::string& tag, cc::GameObject* parent,
                                const glm::vec3& at, const glm::vec3& size) {
  cc::GameObject* z = obj(name, parent, at);
  z->setTag(tag);
  z->addComponent<cc::BoxCollider>(size)->setTrigger(true);
  return z;
}

void PlayScene::buildScreen() {
  cc::GameObject* hub = obj("GameManager");
  gm = hub->addComponent<GameManager>();
  cc::GameObject* cam = obj("Main Camera");
  // The chase camera starts disabled beside the enabled orbit camera, so the two do not both steer
  // the one camera object.
  cam->addComponent<cc::ChaseCamera>()->setEnabled(false);
  cam->addComponent<cc::OrbitCamera>();
  gm->Maincamera = cam;
  cc::GameObject* controls = cc::ui::canvas(engine, "Controls_Canvas", 1);
  auto* dc = controls->addComponent<cc::DrivingControls>();
  // A real button, so tests can tap it as a mouse or a finger would.
  dc->getInButton = &cc::ui::button(engine, "Get in", controls, cc::ui::Place::at({0.5f, 0.0f}, {0, 420}, {300, 120}),
                                    "Get in")
                         ->gameObject();
  dc->getInButton->setActive(false);
  gm->Controls_Canvas = controls;
  gm->ControlUI = dc;
  gm->vehiclecontrols = obj("vehiclecontrols", controls);
  gm->vehiclecontrols->setActive(false);
  gm->playercontrols = obj("playercontrols", controls);
  gm->race_fo_car = obj("race_fo_car", controls);
  gm->brake_for_car = obj("brake_for_car", controls);
  gm->race_for_bike = obj("race_for_bike", controls);
  gm->brake_for_bike = obj("brake_for_bike", controls);
  // The car pair starts hidden while the bike pair stays as created, so a test can see which pair
  // gets switched.
  gm->race_fo_car->setActive(false);
  gm->brake_for_car->setActive(false);
  gm->Other_Canvas = obj("Other_Canvas");
  gm->Fail_Panel = obj("Fail_Panel", gm->Other_Canvas.get());
  gm->Complete_Panel = obj("Complete_Panel");
  gm->Pause_Panel = obj("Pause_Panel");
  gm->StartPanel = obj("StartPanel");
  gm->StartPanel->setActive(false);
  gm->ObjectiveHiText = textOn("ObjectiveHiText");
  gm->StartMessage = textOn("StartMessage");
  gm->WithServerInstruction = {"serve A", "serve B"};
  gm->WithoutServerInstruction = {"deliver A", "deliver B", "deliver C"};
  gm->Id = textOn("Id");
  gm->Name = textOn("Name");
  gm->Age = textOn("Age");
  gm->Dp = obj("Dp")->addComponent<cc::Image>();
  for (const char* name : {"Avatar1", "Avatar2", "Avatar3"})
    gm->D_pees.push_back(cc::Sprite::create(name, cc::Texture::create(name, 4, 4)));
  gm->levelno = textOn("levelno");
  gm->Message_Panel = obj("Message_Panel");
  gm->Message = textOn("Message", gm->Message_Panel.get());
  gm->Message_to_Shop = "to the shop";
  gm->Message_to_serve = "serve it";
  gm->Message_to_deliver = "deliver it";
  gm->current_custmernumber = textOn("current_custmernumber");
  gm->totalcustomers = textOn("totalcustomers");
  cc::GameObject* frame = obj("Parking bar");
  // Kept in a member as well as on the hub, so tests can read the image directly.
  parkingFrameImage = obj("ParkingImage", frame)->addComponent<cc::Image>();
  gm->ParkingImage = parkingFrameImage;
  gm->Timer_Panel = obj("Timer_Panel");
  gm->Min_Sec = textOn("Min_Sec", gm->Timer_Panel.get());
  // Each name is matched to the hub field of the same name. A new entry needs both the name in
  // this list and a line below; with the name alone, the text exists but the hub never gets it.
  for (const char* name :
       {"total_customers", "level_score", "time_bonus", "Total_Coins", "Total_Score", "failTotal_Scpre"}) {
    cc::Text* t = textOn(name, gm->Complete_Panel.get());
    const std::string n = name;
    if (n == "total_customers") gm->total_customers = t;
    if (n == "level_score") gm->level_score = t;
    if (n == "time_bonus") gm->time_bonus = t;
    if (n == "Total_Coins") gm->Total_Coins = t;
    if (n == "Total_Score") gm->Total_Score = t;
    if (n == "failTotal_Scpre") gm->failTotal_Scpre = t;
  }
  for (int i = 0; i < 3; ++i) gm->Uistars.push_back(obj("Star", gm->Complete_Panel.get()));
  gm->Big_map_button = obj("Big_map_button");
  gm->Calculate_button = obj("Calculate_button");
  gm->Big_map_button->setActive(false);
  gm->Calculate_button->setActive(false);
  gm->environment = obj("Environment");
  gm->trafficSystem = obj("TrafficSystem");
  gm->rampinstructions = obj("Ramp instructions");
  gm->rampinstructions->setActive(false);
  gm->remaingplayers = obj("Pedestrians");
  gm->GamplaySource = obj("Music")->addComponent<cc::AudioSource>();
  gm->CompleteSource = obj("Jingle")->addComponent<cc::AudioSource>();
  gm->CheckPointSound = obj("Checkpoint sound")->addComponent<cc::AudioSource>();
  gm->Banner = obj("Banner");
  gm->MediumBanner = obj("MediumBanner");
  gm->MediumBanner->setActive(false);
}

void PlayScene::buildShop() {
  gm->Lv_StartPoint = obj("Level start", nullptr, {0.0f, 0.0f, 10.0f});
  // Local to the level start, so the rider's spot is at world z = 10 + 3 = 13, short of the
  // counter at z = 20.
  obj("Rider start", gm->Lv_StartPoint.get(), {0.0f, 0.0f, 3.0f});
  gm->Lv_Pizza_point = zone("Counter", "ToSnack", nullptr, kCounter);
  gm->Shop_boundaries = obj("Shop boundaries");
  servingSet = obj("Serving set", nullptr, {-10.0f, 0.0f, 20.0f});
  serving.guest = obj("Guest", servingSet);
  serving.guest->setActive(false);
  serving.putDown = obj("Put-down point", servingSet, {0.0f, 0.8f, 0.0f});
  // In world space the trigger is at (-10, 1, 18), since the set stands at (-10, 0, 20). It starts
  // inactive, like the guest.
  serving.table = zone("Serving trigger", "ToChair", servingSet, {0.0f, 1.0f, -2.0f});
  serving.table->setActive(false);
}

// Must be called in ascending index order, because the record is appended to gm->Vehicle and
// vehicle() looks it up there by Vehicle_index. Vehicles stand 10 m apart along -Z: index 0 at z =
// -20, index 5 at z = -70.
void PlayScene::buildVehicle(int index) {
  const bool car = index >= 5;
  cc::GameObject* v = obj("Vehicle " + std::to_string(index), nullptr, {0.0f, 0.0f, -20.0f - 10.0f * index});
  v->addComponent<cc::Rigidbody>()->setKinematic(true);
  v->addComponent<cc::BoxCollider>(glm::vec3(1.8f, 1.2f, 4.0f))->setCenter({0.0f, 0.8f, 0.0f});
  v->addComponent<cc::VehicleDriver>();
  auto* check = v->addComponent<CollisionChecker>();
  check->arrow = obj("Arrow", v, {0.0f, 3.0f, 0.0f});
  check->arrow->setActive(false);
  check->tobox = obj("Box", v, {0.0f, 1.0f, -2.0f});
  Vehicles record;
  record.Vehicle = v;
  record.HandleTrigger = zone("Get-in zone", "HandleTrigger", v, {1.6f, 1.0f, 0.0f});
  record.Pizza_to_vehicle_Point = zone("Stowing point", "ToBox", v, {0.0f, 1.0f, -4.0f});
  // Both rig types hold a points member, so this pointer lets one block below fill whichever rig
  // was added. It points into the component, which the vehicle owns.
  cc::SeatRigPoints* points = nullptr;
  if (car) {
    auto* rig = v->addComponent<cc::CarSeatRig>();
    rig->door = obj("Door", v, {1.0f, 0.0f, 0.5f});
    points = &rig->points;
  } else {
    points = &v->addComponent<cc::BikeSeatRig>()->points;
  }
  // The trigger zone doubles as the rig's get-in point, so moving the zone moves both.
  points->getInPoint = record.HandleTrigger;
  points->seatPoint = obj("Seat", v, {0.4f, 0.6f, 0.0f});
  points->rightHand = obj("Right hand", v, {0.5f, 1.1f, 0.6f});
  points->leftHand = obj("Left hand", v, {0.2f, 1.1f, 0.6f});
  points->rightFoot = obj("Right foot", v, {0.5f, 0.4f, 1.0f});
  points->leftFoot = obj("Left foot", v, {0.3f, 0.4f, 1.0f});
  points->lookAtTarget = obj("Look", v, {0.0f, 1.3f, 8.0f});
  points->useLookAt = true;
  points->cameraSetting.views = {{7.0f, 2.0f, 5.0f}, {9.0f, 3.0f, 9.0f}};
  points->cameraSetting.distance = car ? 7.0f : 5.0f;
  v->setActive(false);
  record.isCar = car;
  gm->Vehicle.push_back(record);
}

void PlayScene::buildRider() {
  // The hub gets this root, while tests move the child rider. placeRider() therefore leaves the
  // root where it is.
  cc::GameObject* root = obj("Player", nullptr, {0.0f, 0.0f, -50.0f});
  gm->Player = root;
  rider = obj("Rider", root);
  cc::HumanoidRig::build(*rider);
  auto* anim = rider->addComponent<cc::Animator>();
  anim->addState("Idle", 2.0f);
  anim->addState("Drive Car", 1.0f, false);
  anim->addState("Drive Bike", 1.0f, false);
  rider->addComponent<cc::Rigidbody>()->setKinematic(true);
  rider->addComponent<cc::CapsuleCollider>(0.3f, 1.7f)->setCenter({0.0f, 0.85f, 0.0f});
  rider->addComponent<IkControll>()->ikActive = true;
  riderControl = rider->addComponent<DriveVehicle>();
  riderControl->Arrow = obj("Rider arrow", rider, {0.0f, 2.3f, 0.0f});
  // Walks over the addresses of the two fields, so the loop can tell which one it is filling and
  // assign it at the end. Both boxes get a grip on either side.
  for (cc::Ref<cc::GameObject>* box : {&riderControl->Pizza, &riderControl->Shop_Pizza}) {
    cc::GameObject* b = obj(box == &riderControl->Pizza ? "Pizza" : "Shop pizza", rider, {0.0f, 1.0f, 0.4f});
    obj("Right grip", b, {0.2f, 0.0f, 0.0f});
    obj("Left grip", b, {-0.2f, 0.0f, 0.0f});
    *box = b;
  }
}

// The index only names the content object; the level's place in the hub's list comes from the
// order of the calls in build().
Level_Info PlayScene::buildLevel(const LevelSpec& wanted, int index) {
  cc::GameObject* content = obj("Level " + std::to_string(index));
  auto* data = content->addComponent<DataOfLevel>();
  for (int i = 0; i < wanted.customers; ++i) {
    cc::GameObject* p = obj("Delivery point " + std::to_string(i), content, deliveryPosition(i));
    cc::GameObject* anchor = obj("Customer anchor", p, {4.0f, 0.0f, 0.0f});
    cc::GameObject* customer = obj("Customer", anchor);
    customer->addComponent<cc::Animator>()->addState("Idle", 2.0f);
    customer->getComponent<cc::Animator>()->addState("receive", 0.5f, false);
    customer->getComponent<cc::Animator>()->addEvent("receive", 0.5f, "Take");
    customer->addComponent<idlescript>()->hand = obj("Hand", customer, {0.3f, 1.2f, 0.3f});
    cc::GameObject* group = obj("Hand-over", p);
    cc::GameObject* w = obj("Walker", group, {1.0f, 0.0f, 0.0f});
    auto* wa = w->addComponent<cc::Animator>();
    wa->addState("walk", 1.0f);
    wa->addState("handoff", 0.6f, false);
    wa->addEvent("handoff", 0.5f, "Give");
    // Unlike the rider and the vehicles, this body is not set kinematic. Gravity is off and all
    // its axes are frozen, so the physics step neither drops it nor knocks it over.
    auto* body = w->addComponent<cc::Rigidbody>();
    body->setUseGravity(false);
    body->setConstraints(cc::RigidbodyConstraints::FreezeAll);
    w->addComponent<cc::CapsuleCollider>(0.3f, 1.7f)->setCenter({0.0f, 0.85f, 0.0f});
    w->addComponent<IkControll>()->ikActive = true;
    auto* mover = w->addComponent<boymovement>();
    mover->speed = 2.0f;
    mover->piza = obj("Walker pizza", w, {0.0f, 1.0f, 0.4f});
    w->setActive(false);
    cc::GameObject* marker = obj("Stop marker", group, {3.2f, 0.0f, 0.0f});
    marker->setTag("pizamanstop");
    // Built without zone() because this collider is solid, not a trigger.
    marker->addComponent<cc::BoxCollider>(glm::vec3(0.2f, 1.0f, 2.0f))->setCenter({0.0f, 0.5f, 0.0f});
    zone("Parking zone", "Finish", p, {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 6.0f});
    // Only the first delivery point starts active.
    if (i > 0) p->setActive(false);
    // The two lists grow together, so entry i of each describes the same delivery; point(i) and
    // walker(i) rely on that.
    data->deliveryPoint.push_back(p);
    data->customers.push_back({anchor, group, w});
  }
  content->setActive(false);
  Level_Info info;
  info.Lv_Object = content;
  // Holds the last delivery's index, not the count: three customers give 2 and one gives 0.
  info.Delivery_Customers = wanted.customers - 1;
  info.ServeInHotel = wanted.serve;
  info.Points = servingSet;
  info.serving = serving;
  info.Time = wanted.time;
  return info;
}

Level_Info PlayScene::buildRamp() {
  // Every position below is local to this start at (500, 4, 0). The respawn zone at local y = -8
  // is thus at world y = -4, below the course, and the goal is at (500, 5, 120).
  cc::GameObject* content = obj("Ramp course", nullptr, kRampStart);
  auto* data = content->addComponent<DataOfLevel>();
  cc::GameObject* start = obj("Course start", content);
  // This yaw of 30 differs from the checkpoint's 10, so a test can tell which of the two a pose
  // was taken from.
  start->transform().setLocalRotation(cc::eulerToQuat({0.0f, 30.0f, 0.0f}));
  // Entry 0 is the start pose here, not a delivery. The customers list stays empty, so walker()
  // has nothing to return for this level.
  data->deliveryPoint.push_back(start);
  cc::GameObject* cp = zone("Checkpoint", "checkpoint", content, {0.0f, 0.0f, 40.0f}, {12.0f, 3.0f, 1.0f});
  cp->transform().setLocalRotation(cc::eulerToQuat({0.0f, 10.0f, 0.0f}));
  zone("Respawn zone", "Respawn", content, {0.0f, -8.0f, 60.0f}, {40.0f, 2.0f, 40.0f});
  zone("Water", "Water", content, {30.0f, 0.0f, 60.0f}, {6.0f, 2.0f, 6.0f});
  zone("Goal", "levelup", content, {0.0f, 1.0f, 120.0f}, {12.0f, 4.0f, 3.0f});
  content->setActive(false);
  Level_Info info;
  info.Lv_Object = content;
  info.Time = 60;
  return info;
}

}  // namespace playtest
