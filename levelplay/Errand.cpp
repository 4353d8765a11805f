/*
 * Turns reported events into the one step the player is at. The state has two independent parts,
 * the stage of the errand and where the rider is, plus a few flags and the customer index. A
 * factory sets the starting stage, on() changes the parts, and step() works out the answer from
 * them at each call, so no stored step can fall out of line with them.
 */
#include "levelplay/Errand.h"

Errand Errand::delivery(bool serveInHotel, std::int32_t customers) {
  Errand e;
  e.stage_ = Stage::ToCounter;
  e.serveInHotel_ = serveInHotel;
  e.served_ = !serveInHotel;  // nothing to serve
  e.customers_ = customers;
  return e;
}

// The customer count keeps its default of 1, so lastCustomer() is true from the start.
Errand Errand::ramps() {
  Errand e;
  e.stage_ = Stage::Ride;
  return e;
}

bool Errand::on(Event e) {
  // The copy lets the return value tell a real change from a repeat: a second InGetInZone in a row
  // gives false.
  const Errand before = *this;
  // The hub's own steps run whenever their zone or call comes; once the level has a result
  // they still count (a walker that serves after a win moves the counter on) but the step
  // stays at the result.
  auto moveTo = [this](Stage s) {
    // The first result stays, since Won or Failed makes playing() false for each later move.
    if (playing()) stage_ = s;
  };
  switch (e) {
    case Event::AtCounter:
      // With serving in the shop the counter is reached twice: the first visit sets served_ and
      // leads to the table, the second takes the delivery pizza. Without it served_ starts true,
      // so the first visit already leads to ToStow.
      if (serveInHotel_ && !served_) {
        served_ = true;
        moveTo(Stage::ToTable);
      } else if (served_) {
        pizzaTaken_ = true;
        moveTo(Stage::ToStow);
      }
      break;
    case Event::AtTable: moveTo(Stage::BackToCounter); break;
    case Event::Stowed: moveTo(Stage::Delivering); break;
    case Event::InGetInZone: inGetInZone_ = true; break;
    case Event::LeftGetInZone: inGetInZone_ = false; break;
    case Event::BoardingBegan:
      inGetInZone_ = false;  // the button goes as the sequence starts
      rider_ = Rider::GettingOn;
      break;
    case Event::Seated: rider_ = Rider::Seated; break;
    case Event::GettingOffBegan: rider_ = Rider::GettingOff; break;
    case Event::OnFoot: rider_ = Rider::OnFoot; break;
    case Event::ParkingBegan: parking_ = true; break;
    case Event::ParkingLeft: parking_ = false; break;
    case Event::HandOverBegan:
      parking_ = false;  // the bar's frame goes as the walker comes out
      pizzaTaken_ = false;
      moveTo(Stage::HandOver);
      break;
    case Event::Served:
      // The index stops at the last customer: with 3 customers it runs 0, 1, 2 and a third Served
      // leaves it at 2.
      if (customer_ + 1 < customers_) ++customer_;
      moveTo(Stage::Delivering);
      break;
    case Event::Won: moveTo(Stage::Won); break;
    case Event::Failed: moveTo(Stage::Failed); break;
  }
  // customers_ and serveInHotel_ are left out because no event changes them.
  return before.stage_ != stage_ || before.rider_ != rider_ || before.served_ != served_ ||
         before.pizzaTaken_ != pizzaTaken_ || before.inGetInZone_ != inGetInZone_ || before.parking_ != parking_ ||
         before.customer_ != customer_;
}

Errand::Step Errand::step() const {
  // A result or a hand-over outranks the rider, so these stages are answered before the rider is
  // looked at.
  switch (stage_) {
    case Stage::Starting: return Step::Starting;
    case Stage::Won: return Step::Won;
    case Stage::Failed: return Step::Failed;
    case Stage::HandOver: return Step::HandOver;
    default: break;
  }
  // Off his feet, the rider decides the step; on foot, the stage below does.
  switch (rider_) {
    case Rider::Seated:
      if (stage_ == Stage::Ride) return Step::Ride;
      return parking_ ? Step::Park : Step::Drive;
    case Rider::GettingOn: return Step::GettingOn;
    case Rider::GettingOff: return Step::GettingOff;
    case Rider::OnFoot: break;
  }
  switch (stage_) {
    case Stage::ToCounter: return Step::ToCounter;
    case Stage::ToTable: return Step::ToTable;
    case Stage::BackToCounter: return Step::BackToCounter;
    case Stage::ToStow: return Step::ToStow;
    case Stage::Ride: return Step::GettingOn;  // a ramp course seats the rider by itself
    // Delivering lands here, so a rider who got off between customers is sent back to the vehicle.
    default: return inGetInZone_ ? Step::GetIn : Step::ToGetIn;
  }
}

std::string_view Errand::name(Step s) {
  switch (s) {
    case Step::Starting: return "starting";
    case Step::ToCounter: return "to the counter";
    case Step::ToTable: return "to the table";
    case Step::BackToCounter: return "back to the counter";
    case Step::ToStow: return "stow the pizza";
    case Step::ToGetIn: return "to the get-in zone";
    case Step::GetIn: return "get in";
    case Step::GettingOn: return "getting on";
    case Step::Drive: return "drive";
    case Step::Park: return "park";
    case Step::HandOver: return "hand-over";
    case Step::GettingOff: return "getting off";
    case Step::Ride: return "ride";
    case Step::Won: return "won";
    case Step::Failed: return "failed";
  }
  // Reached when the value matches no enumerator, such as a cast integer.
  return "?";
}

std::string_view Errand::name(Event e) {
  switch (e) {
    case Event::AtCounter: return "at the counter";
    case Event::AtTable: return "at the table";
    case Event::Stowed: return "stowed";
    case Event::InGetInZone: return "in the get-in zone";
    case Event::LeftGetInZone: return "left the get-in zone";
    case Event::BoardingBegan: return "boarding began";
    case Event::Seated: return "seated";
    case Event::GettingOffBegan: return "getting off began";
    case Event::OnFoot: return "on foot";
    case Event::ParkingBegan: return "parking began";
    case Event::ParkingLeft: return "parking left";
    case Event::HandOverBegan: return "hand-over began";
    case Event::Served: return "served";
    case Event::Won: return "won";
    case Event::Failed: return "failed";
  }
  return "?";
}
