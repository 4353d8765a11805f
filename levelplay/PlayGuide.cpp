/*
 * Turns the errand's state into what the play screen shows, afresh on each late update.
 * onLateUpdate maps the errand's step to a PlayStep and finds the control mode. From these it
 * builds the hint text, and the same step then decides whether the message strip stays and which
 * ground pads show. The text builders depend only on their arguments, so one step and mode give
 * the same words each time. Without a GameManager the screen is left as it was.
 */
#include "levelplay/PlayGuide.h"

#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/Screen.h"
#include "platform/drive/DrivingControls.h"

namespace {

// On the vehicle, or getting on or off it.
bool riding(const DriveVehicle& r) { return r.boarding() != DriveVehicle::Boarding::OnFoot; }

// Null for an index outside the list. The pointer reaches into gm.Vehicle itself, so use it at
// once and don't keep it across changes to that list.
const Vehicles* currentVehicle(const GameManager& gm) {
  if (gm.Vehicle_index < 0 || gm.Vehicle_index >= static_cast<int>(gm.Vehicle.size())) return nullptr;
  return &gm.Vehicle[static_cast<std::size_t>(gm.Vehicle_index)];
}

// An errand message is known by its exact text: one shown with any added or changed wording counts
// as another kind of message and stays up.
bool isErrandMessage(const GameManager& gm, const std::string& text) {
  return text == gm.Message_to_Shop || text == gm.Message_to_serve || text == gm.Message_to_deliver;
}

// The steps during which an errand message still asks for something not yet done.
bool messageStillDue(const GameManager& gm, const std::string& text, PlayStep step) {
  // One text serves both trips to the counter, before and after the table.
  if (text == gm.Message_to_Shop) return step == PlayStep::ToCounter || step == PlayStep::BackToCounter;
  if (text == gm.Message_to_serve) return step == PlayStep::ToTable;
  if (text == gm.Message_to_deliver) return step == PlayStep::ToStow;
  return true;
}

// A mode that is neither touch nor gamepad gets the keyboard words here and in the next two
// functions; mapKeys and closeMapHintFor fall back to the touch case instead.
std::string walkKeys(int mode) {
  if (mode == cc::DrivingControls::Touch) return "use the stick";
  if (mode == cc::DrivingControls::Gamepad) return "left stick";
  return "WASD or arrow keys";
}

std::string driveKeys(int mode) {
  if (mode == cc::DrivingControls::Touch) return "pedals and < >";
  if (mode == cc::DrivingControls::Gamepad) return "triggers and left stick";
  return "arrow keys or WASD";
}

std::string getInKeys(int mode) {
  if (mode == cc::DrivingControls::Touch) return "Press Get in";
  if (mode == cc::DrivingControls::Gamepad) return "Press Y to get in";
  return "Hold F to get in (or press Get in)";
}

// The pad is looked up by name under the zone; a zone without one is passed over.
void showPad(cc::GameObject* zone, bool on) {
  if (!zone) return;
  if (cc::Transform* pad = zone->transform().find(PlayGuide::kZonePad)) screen::show(&pad->gameObject(), on);
}

}  // namespace

PlayStep PlayGuide::stepOf(const GameManager& gm, const DriveVehicle* rider) {
  if (!rider) return PlayStep::None;
  switch (gm.errand().step()) {
    case Errand::Step::Starting:
    case Errand::Step::HandOver:
    case Errand::Step::Won:
    case Errand::Step::Failed: return PlayStep::None;
    case Errand::Step::ToCounter: return PlayStep::ToCounter;
    case Errand::Step::ToTable: return PlayStep::ToTable;
    case Errand::Step::BackToCounter: return PlayStep::BackToCounter;
    case Errand::Step::ToStow: return PlayStep::ToStow;
    case Errand::Step::ToGetIn: return PlayStep::ToGetIn;
    case Errand::Step::GetIn: return PlayStep::GetIn;
    case Errand::Step::GettingOn: return PlayStep::GettingOn;
    case Errand::Step::Drive: return PlayStep::Drive;
    case Errand::Step::Park: return PlayStep::Park;
    case Errand::Step::GettingOff: return PlayStep::GettingOff;
    case Errand::Step::Ride: return PlayStep::Ride;
  }
  // Reached only by a value that matches no case. The switch has no default, so a compiler can
  // warn when a new errand step is left out.
  return PlayStep::None;
}

namespace {

std::string mapKeys(int mode) {
  if (mode == cc::DrivingControls::Keyboard) return "\nM: map, R: route";
  if (mode == cc::DrivingControls::Gamepad) return "\nBack: map, RB: route";
  return {};  // the buttons say it themselves
}

// The customer numbers matter only to Drive: 2 and 3 with the keyboard give "Drive to customer 2
// of 3: arrow keys or WASD, follow the arrow".
std::string stepLine(PlayStep step, int mode, int customer, int customers) {
  switch (step) {
    case PlayStep::None: return {};
    case PlayStep::ToCounter: return "Walk to the counter in the shop: " + walkKeys(mode);
    case PlayStep::ToTable: return "Take the pizza to the table: " + walkKeys(mode);
    case PlayStep::BackToCounter: return "Back to the counter for the delivery pizza: " + walkKeys(mode);
    case PlayStep::ToStow: return "Stow the pizza: walk to the back of your vehicle";
    case PlayStep::ToGetIn: return "Walk up beside your vehicle to get in";
    case PlayStep::GetIn: return getInKeys(mode);
    case PlayStep::GettingOn: return "Getting on...";
    case PlayStep::GettingOff: return "Getting off...";
    case PlayStep::Drive:
      return "Drive to customer " + std::to_string(customer) + " of " + std::to_string(customers) + ": " +
             driveKeys(mode) + ", follow the arrow";
    case PlayStep::Park: return "Stop in the zone and wait for the bar to fill";
    case PlayStep::Ride: return "Ride over the ramps to the goal: " + driveKeys(mode);
  }
  return {};
}

}  // namespace

// A step without a line stays empty even while the maps are shown, because onLateUpdate hides the
// backing on an empty line.
std::string PlayGuide::hintFor(PlayStep step, int mode, int customer, int customers, bool mapsShown) {
  const std::string line = stepLine(step, mode, customer, customers);
  return line.empty() || !mapsShown ? line : line + mapKeys(mode);
}

std::string PlayGuide::closeMapHintFor(int mode) {
  if (mode == cc::DrivingControls::Keyboard) return "Press M or Esc (or tap anywhere) to close the map";
  if (mode == cc::DrivingControls::Gamepad) return "Press Back (or tap anywhere) to close the map";
  return "Tap anywhere to close the map";
}

void PlayGuide::onLateUpdate() {
  const GameManager* gm = GameManager::Ins.get();
  if (!gm) return;
  const DriveVehicle* rider = DriveVehicle::Ins.get();
  const PlayStep step = stepOf(*gm, rider);
  const cc::DrivingControls* controls = cc::DrivingControls::instance();
  // With no driving controls present, the wording is that of touch.
  const int mode = controls ? controls->controlMode : cc::DrivingControls::Touch;
  const std::string line = hintFor(step, mode, gm->currentdeliveytoshow, gm->totaldeliveries,
                                   screen::isShown(gm->Big_map_button));
  screen::setText(hint, line);
  // The line's dark backing, which keeps it readable on the shop's bright floor, goes with it;
  // both give way to the open town map, whose own line says how to close it.
  if (const cc::Text* h = hint.get(); h && h->transform().parent())
    screen::show(&h->transform().parent()->gameObject(), !line.empty() && !screen::isShown(gm->Big_map));
  screen::setText(closeMapHint, closeMapHintFor(mode));
  keepMessageStripCurrent(*gm, step);

  // The course's instructions are of no more use once the level is over, and the result's
  // panels need their place.
  if (gm->outcome() != GameManager::Outcome::Playing) screen::show(gm->rampinstructions, false);

  // Only the selected vehicle's pads are switched. The get-in pad stays lit through both ToGetIn
  // and GetIn, so it doesn't vanish as the rider steps onto it.
  if (const Vehicles* v = currentVehicle(*gm)) {
    showPad(v->HandleTrigger.get(), step == PlayStep::ToGetIn || step == PlayStep::GetIn);
    showPad(v->Pizza_to_vehicle_Point.get(), step == PlayStep::ToStow);
  }

  // Getting on and off count as riding, so the walking controls return only once the rider is
  // OnFoot. A ramp course counts as seated throughout; with no rider the walking controls show.
  const bool seatedOrBoarding = rider && (riding(*rider) || GameManager::isRampsMode());
  screen::show(footControls, !seatedOrBoarding);
  screen::show(drivingControls, seatedOrBoarding);
  // The chase view's "View" button, with the driving controls on every course and street.
  screen::show(gm->vehiclecontrols, seatedOrBoarding);
}

// This only ever hides the strip. A step of None makes each errand message out of date, so those
// go at a result too.
void PlayGuide::keepMessageStripCurrent(const GameManager& gm, PlayStep step) {
  if (!screen::isShown(gm.Message_Panel)) return;
  const std::string text = screen::textOf(gm.Message);
  // For example, the serve message stays during ToTable and goes once the step is BackToCounter.
  if (text.empty() || (isErrandMessage(gm, text) && !messageStillDue(gm, text, step)))
    screen::show(gm.Message_Panel, false);
}
