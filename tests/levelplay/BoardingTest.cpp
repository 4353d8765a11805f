// Getting into the vehicle: the get-in zone, a car that seats the rider at once, a bike's mount
// sequence, a car's door sequence, and the automatic boarding of a ramp course.
#include <gtest/gtest.h>

#include <functional>

#include "platform/drive/InputState.h"
#include "platform/ui/EventSystem.h"
#include "tests/levelplay/PlayFixture.h"
#include "tests/platform/core/RunUntil.h"

namespace playtest {
namespace {

// A delivery level with the pizza stowed: the get-in zone of vehicle v is showing.
void atTheVehicle(PlayScene& s, int v) {
  s.choose("PizzaDelivery", 1, v);
  s.build();
  s.frames(2);
  s.visit(s.gm->Lv_Pizza_point);
  s.visit(s.gm->Vehicle[static_cast<std::size_t>(v)].Pizza_to_vehicle_Point);
}

void standInZone(PlayScene& s) {
  s.placeRider(s.gm->Vehicle[static_cast<std::size_t>(s.gm->Vehicle_index)].HandleTrigger->transform().position());
}

// The seat rig of the vehicle in play, a car's or a bike's.
const cc::SeatRigPoints& rigOf(PlayScene& s) {
  if (auto* car = s.vehicle()->getComponent<cc::CarSeatRig>()) return car->points;
  return s.vehicle()->getComponent<cc::BikeSeatRig>()->points;
}

bool seatedIn(PlayScene& s) {
  const cc::SeatRigPoints& p = rigOf(s);
  return s.rider->transform().parent() == &p.seatPoint->transform() &&
         glm::length(s.rider->transform().position() - p.seatPoint->transform().position()) < 1e-3f;
}

// What the waits below wait for: the rider's sitting state on a bike, in a car, or in either.
std::function<bool()> bikeSeated(PlayScene& s) {
  return [&s] { return s.riderControl->playerBikeStatus == PlayerBikeStatus::Sit; };
}
std::function<bool()> carSeated(PlayScene& s) {
  return [&s] { return s.riderControl->playerCarStatus == PlayerCarStatus::Sit; };
}
std::function<bool()> sitting(PlayScene& s) {
  return [&s] {
    return s.riderControl->playerBikeStatus == PlayerBikeStatus::Sit ||
           s.riderControl->playerCarStatus == PlayerCarStatus::Sit;
  };
}

TEST(Boarding, StandingInTheZoneOffersTheButtonAndPointsTheVehiclesArrow) {
  PlayScene s;
  atTheVehicle(s, 5);
  standInZone(s);
  s.frames(3);
  cc::DrivingControls* c = s.gm->ControlUI.get();
  EXPECT_TRUE(c->getInButton->activeSelf());
  EXPECT_FALSE(s.riderControl->Arrow->activeSelf());
  EXPECT_TRUE(s.gm->driving);
  EXPECT_TRUE(s.checker()->arrow->activeSelf());
  EXPECT_FALSE(s.riderControl->gettingOnCar);
  // Walking off hides the button again.
  s.placeRider({0.0f, 0.0f, -50.0f});
  s.frames(3);
  EXPECT_FALSE(c->getInButton->activeSelf());
}

TEST(Boarding, ACarSeatsTheRiderAtOnceAndKeepsItThere) {
  PlayScene s;
  atTheVehicle(s, 5);
  standInZone(s);
  s.gm->ControlUI->getIn();
  s.frames(3);
  EXPECT_TRUE(s.riderControl->gettingOnCar);
  EXPECT_EQ(s.riderControl->playerCarStatus, PlayerCarStatus::Sit);
  EXPECT_EQ(s.vehicle()->getComponent<cc::VehicleDriver>()->vehicleStatus, cc::VehicleStatus::Player);
  auto* chase = s.gm->Maincamera->getComponent<cc::ChaseCamera>();
  EXPECT_TRUE(chase->enabled());
  EXPECT_EQ(chase->target.get(), s.vehicle());
  EXPECT_EQ(chase->views.size(), 2u);
  EXPECT_FALSE(s.gm->Maincamera->getComponent<cc::OrbitCamera>()->enabled());
  EXPECT_FALSE(s.gm->Vehicle[5].HandleTrigger->activeSelf());
  EXPECT_FALSE(s.gm->ControlUI->getInButton->activeSelf());
  auto* ik = s.rider->getComponent<IkControll>();
  const auto& rig = s.vehicle()->getComponent<cc::CarSeatRig>()->points;
  EXPECT_TRUE(ik->enabled());
  EXPECT_EQ(ik->rightHandObj.get(), rig.rightHand.get());
  EXPECT_EQ(ik->leftfootObj.get(), rig.leftFoot.get());
  EXPECT_EQ(ik->headLookAt.get(), rig.lookAtTarget.get());
  EXPECT_EQ(s.gm->Driver.get(), rig.seatPoint.get());
  EXPECT_EQ(s.riderControl->m_Animator->currentStateName(), "Drive Car");
  s.seconds(1.0f);  // 3 units a second from beside the car
  EXPECT_TRUE(seatedIn(s));
  // The car is never left: a get-out request changes nothing.
  s.seconds(3.0f);
  s.gm->ControlUI->getOut();
  s.seconds(1.0f);
  EXPECT_TRUE(seatedIn(s));
  EXPECT_EQ(s.vehicle()->getComponent<cc::VehicleDriver>()->vehicleStatus, cc::VehicleStatus::Player);
}

// The key held and the on-screen button (tapped through the event system, as a mouse or a finger
// would) each board in every control mode: a desktop window once ignored the button.
TEST(Boarding, TheKeyAndTheButtonBoardInEveryControlMode) {
  for (int mode : {cc::DrivingControls::Keyboard, cc::DrivingControls::Touch, cc::DrivingControls::Gamepad}) {
    for (bool byKey : {true, false}) {
      SCOPED_TRACE(std::to_string(mode) + (byKey ? " key" : " button"));
      PlayScene s;
      auto* events = s.engine.addSystem<cc::EventSystem>();
      atTheVehicle(s, 5);
      s.gm->ControlUI->controlMode = mode;
      standInZone(s);
      s.frames(3);
      EXPECT_FALSE(s.riderControl->gettingOnCar) << "standing there asks nothing";
      if (byKey) {
        cc::InputState::current().setKey(cc::Key::F, true);
      } else {
        ASSERT_TRUE(s.gm->ControlUI->getInButton->activeInHierarchy());
        ASSERT_TRUE(events->tapOn(*s.gm->ControlUI->getInButton));
      }
      s.frames(3);
      cc::InputState::current().clear();
      EXPECT_TRUE(s.riderControl->gettingOnCar);
    }
  }
}

// On a bike a rider who got on by the key is not put off by a button request never made.
TEST(Boarding, ABikeBoardedByTheKeyStaysBoardedUntilAskedToGetOff) {
  PlayScene s;
  atTheVehicle(s, 2);
  standInZone(s);
  cc::InputState::current().setKey(cc::Key::F, true);
  s.frames(3);
  cc::InputState::current().setKey(cc::Key::F, false);
  ASSERT_TRUE(s.runUntil(bikeSeated(s), 600, "the rider sits on the bike"));
  s.seconds(3.0f);
  EXPECT_EQ(s.riderControl->playerBikeStatus, PlayerBikeStatus::Sit);
  EXPECT_TRUE(s.riderControl->gettingOnBike);
}

// "Hold F to get in": a player who keeps holding the key after sitting down stays on; getting
// off takes the key let go and pressed again.
TEST(Boarding, HoldingTheGetInKeyPastSittingDownDoesNotPutTheRiderOff) {
  const struct {
    const char* what;
    int vehicle;
  } cases[] = {{"a bike", 2}, {"a car, through its door", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayScene s;
    atTheVehicle(s, c.vehicle);
    s.riderControl->Direct_sit_on_car = false;
    standInZone(s);
    const auto seated = sitting(s);
    cc::InputState::current().setKey(cc::Key::F, true);
    ASSERT_TRUE(s.runUntil(seated, 1200, "the rider sits down, holding F"));
    s.seconds(3.0f);
    EXPECT_TRUE(seated()) << "still holding the key it got on with";

    cc::InputState::current().setKey(cc::Key::F, false);
    s.frames(3);
    cc::InputState::current().setKey(cc::Key::F, true);
    EXPECT_TRUE(s.runUntil([&] { return !seated(); }, 60, "a fresh press of F to get the rider off"));
    cc::InputState::current().setKey(cc::Key::F, false);
  }
}

TEST(Boarding, ABikeSeatsTheRiderOnlyAfterItsMountAnimation) {
  PlayScene s;
  atTheVehicle(s, 2);
  standInZone(s);
  s.gm->ControlUI->getIn();
  s.frames(3);
  ASSERT_TRUE(s.riderControl->gettingOnBike);
  auto* driver = s.vehicle()->getComponent<cc::VehicleDriver>();
  // Stepping onto the get-in point, then the mount: nobody drives the bike yet.
  EXPECT_NE(driver->vehicleStatus, cc::VehicleStatus::Player);
  const auto watchTheMount = [&] {
    if (s.riderControl->playerBikeStatus == PlayerBikeStatus::GettingOn) {
      EXPECT_NE(driver->vehicleStatus, cc::VehicleStatus::Player);
      EXPECT_EQ(s.riderControl->m_Animator->currentStateName(), "Drive Bike");
    }
    s.frames(1);
  };
  ASSERT_TRUE(cc::test::runUntil(bikeSeated(s), 600, watchTheMount, "the rider sits on the bike after the mount"));
  EXPECT_FALSE(s.vehicle()->getComponent<cc::BikeSeatRig>()->points.driving);
  s.frames(1);
  EXPECT_EQ(driver->vehicleStatus, cc::VehicleStatus::Player);
  EXPECT_TRUE(seatedIn(s));
  auto* chase = s.gm->Maincamera->getComponent<cc::ChaseCamera>();
  EXPECT_TRUE(chase->enabled());
  EXPECT_FLOAT_EQ(chase->distance, 5.0f);
  EXPECT_EQ(chase->target.get(), s.vehicle());

  // Getting off waits for the animation to end, then walks the rider back to the get-in point.
  s.seconds(3.0f);
  s.gm->ControlUI->getOut();
  ASSERT_TRUE(s.runUntil([&] { return !s.riderControl->gettingOnBike; }, 600, "the rider is off the bike"));
  EXPECT_EQ(s.riderControl->playerBikeStatus, PlayerBikeStatus::Idle);
  EXPECT_EQ(driver->vehicleStatus, cc::VehicleStatus::EmptyOn);
  EXPECT_EQ(s.rider->transform().parent(), nullptr);
  EXPECT_TRUE(s.gm->Maincamera->getComponent<cc::OrbitCamera>()->enabled());
  EXPECT_FALSE(chase->enabled());
}

TEST(Boarding, TheDoorSequenceOpensSeatsClosesAndLetsTheRiderOut) {
  PlayScene s;
  atTheVehicle(s, 5);
  s.riderControl->Direct_sit_on_car = false;
  standInZone(s);
  s.gm->ControlUI->getIn();
  const cc::Transform& door = s.vehicle()->getComponent<cc::CarSeatRig>()->door->transform();
  float widest = 0;
  std::vector<PlayerCarStatus> steps{s.riderControl->playerCarStatus};
  const auto watchTheDoor = [&] {
    s.frames(1);
    widest = std::max(widest, door.localEulerAngles().y < 180 ? door.localEulerAngles().y : 0.0f);
    if (steps.back() != s.riderControl->playerCarStatus) steps.push_back(s.riderControl->playerCarStatus);
  };
  EXPECT_TRUE(cc::test::runUntil(carSeated(s), 1200, watchTheDoor, "the rider sits in the car"));
  EXPECT_EQ(steps,
            (std::vector<PlayerCarStatus>{PlayerCarStatus::Idle, PlayerCarStatus::OpenDoor, PlayerCarStatus::inCar,
                                          PlayerCarStatus::RollDoor, PlayerCarStatus::Sit}));
  EXPECT_GT(widest, 20.0f);
  s.frames(2);
  EXPECT_EQ(s.vehicle()->getComponent<cc::VehicleDriver>()->vehicleStatus, cc::VehicleStatus::Player);
  EXPECT_TRUE(seatedIn(s));

  s.seconds(3.0f);
  s.gm->ControlUI->getOut();
  ASSERT_TRUE(s.runUntil([&] { return !s.riderControl->gettingOnCar; }, 1200, "the rider is out of the car"));
  EXPECT_EQ(s.riderControl->playerCarStatus, PlayerCarStatus::Idle);
  EXPECT_EQ(s.rider->transform().parent(), nullptr);
  EXPECT_EQ(s.vehicle()->getComponent<cc::VehicleDriver>()->vehicleStatus, cc::VehicleStatus::EmptyOn);
}

// Seated, the view is the vehicle's own first view, whichever way the rider got in (a car seated
// at once kept the camera's default until "View" was pressed). The "View" button (and the C key)
// cycles the vehicle's views while the rider is seated; the step that keeps the rider seated
// must not put the first view back every frame.
TEST(Boarding, SeatedTheViewIsTheVehiclesOwnAndTheViewButtonCyclesIt) {
  const struct {
    const char* what;
    int vehicle;
    bool directSit;
  } cases[] = {{"a car, seated at once", 5, true}, {"a car, through its door", 5, false}, {"a bike", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayScene s;
    atTheVehicle(s, c.vehicle);
    s.riderControl->Direct_sit_on_car = c.directSit;
    standInZone(s);
    s.gm->ControlUI->getIn();
    ASSERT_TRUE(s.runUntil(sitting(s), 1200, "the rider is seated"));
    s.frames(2);
    auto* chase = s.gm->Maincamera->getComponent<cc::ChaseCamera>();
    const cc::CameraSetting& view = rigOf(s).cameraSetting;
    ASSERT_EQ(chase->views.size(), view.views.size());
    EXPECT_FLOAT_EQ(chase->distance, view.distance);
    EXPECT_FLOAT_EQ(chase->height, view.height);
    EXPECT_FLOAT_EQ(chase->angle, view.angle);
    chase->callOperation("nextView");  // what the button does
    s.frames(3);
    EXPECT_FLOAT_EQ(chase->distance, view.views[1].distance);
    EXPECT_FLOAT_EQ(chase->height, view.views[1].height);
    chase->callOperation("nextView");
    s.frames(3);
    EXPECT_FLOAT_EQ(chase->distance, view.views[0].distance);
  }
}

// A course is ridden from its first frame: the rider is in the seat before anything is drawn,
// with no mount or door played, and the kit's get-in request of half a second on leaves him there.
TEST(Boarding, OnARampCourseTheRiderIsSeatedFromTheStartWithNoInput) {
  for (int v : {5, 1}) {
    SCOPED_TRACE(v);
    PlayScene s;
    s.choose("Ramps", 1, v);
    s.build();
    s.frames(1);
    EXPECT_TRUE(v == 5 ? s.riderControl->gettingOnCar : s.riderControl->gettingOnBike);
    EXPECT_TRUE(seatedIn(s));
    EXPECT_TRUE(sitting(s)());
    EXPECT_FALSE(s.riderControl->Arrow->activeSelf());
    // The course's arrow stays hidden: there is no customer to point at.
    EXPECT_FALSE(s.checker()->arrow->activeSelf());
    s.seconds(0.6f);
    EXPECT_TRUE(cc::DrivingControls::getInRequest());
    EXPECT_TRUE(seatedIn(s));
    EXPECT_TRUE(sitting(s)());
  }
}

}  // namespace
}  // namespace playtest
