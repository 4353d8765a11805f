#pragma once
// The errand of one level, held as one explicit state: the step the player is at and the
// customer counters. The hub's steps, the rider controller, the vehicle's zone checker and the
// hand-over walker report what happened as events; everything that wants to know where the
// errand stands (the screen's guide, self-play, the state snapshot) reads this instead of
// working it out from what is shown.
//
// A delivery level runs
//   ToCounter -> [ToTable -> BackToCounter ->] ToStow -> ToGetIn <-> GetIn -> GettingOn
//   -> Drive <-> Park -> HandOver -> Drive (the next customer, or the last one until the win)
// and a ramp course GettingOn -> Ride. A bike can be got off again (GettingOff, then on foot:
// ToGetIn, or GettingOn on a ramp course). Won and Failed end it; the first of them decides.
#include <cstdint>
#include <string_view>

class Errand {
 public:
  enum class Step {
    Starting,       // the level has not been set up yet
    ToCounter,      // walk into the shop to the counter
    ToTable,        // carry the in-shop pizza to the serving table
    BackToCounter,  // back to the counter for the delivery pizza
    ToStow,         // carry the delivery pizza to the vehicle's stowing point
    ToGetIn,        // walk to the get-in zone beside the vehicle
    GetIn,          // standing in the get-in zone: ask to get in
    GettingOn,      // the mount or door sequence plays (a ramp course's automatic boarding too)
    Drive,          // seated: drive to the current customer
    Park,           // standing in the customer's parking zone while the bar fills
    HandOver,       // the walker takes the pizza to the customer
    GettingOff,     // the rider gets off the vehicle or out of it
    Ride,           // a ramp course, seated: ride to the goal
    Won,
    Failed,
  };

  enum class Event {
    AtCounter,        // the counter's zone reached
    AtTable,          // the serving table's zone reached
    Stowed,           // the stowing point reached
    InGetInZone,      // standing in the get-in zone (every physics step there)
    LeftGetInZone,    // walked out of it
    BoardingBegan,    // the get-in request was taken: the sequence starts
    Seated,           // the sequence has seated the rider
    GettingOffBegan,  // a get-off request was taken
    OnFoot,           // the rider stands beside the vehicle again
    ParkingBegan,     // the vehicle entered the customer's parking zone
    ParkingLeft,      // it left the zone before the hand-over
    HandOverBegan,    // the bar filled: the walker sets off
    Served,           // the walker has handed the pizza over
    Won,
    Failed,
  };

  // A level's errand at its start: a ramp course, a delivery level with or without serving in
  // the shop, with `customers` customers.
  static Errand delivery(bool serveInHotel, std::int32_t customers);
  static Errand ramps();

  // Moves the errand on by what happened; an event the current step does not expect changes
  // nothing. Returns whether anything changed.
  bool on(Event e);

  Step step() const;
  bool playing() const { return stage_ != Stage::Won && stage_ != Stage::Failed; }
  bool won() const { return stage_ == Stage::Won; }
  bool failed() const { return stage_ == Stage::Failed; }
  bool served() const { return served_; }              // the in-shop serving done, or there is none
  bool pizzaTaken() const { return pizzaTaken_; }      // from the delivery pizza until a parking ends
  std::int32_t customer() const { return customer_; }  // index of the customer being served
  std::int32_t customers() const { return customers_; }
  std::int32_t shownCustomer() const { return customer_ + 1; }  // as the screen counts them
  bool lastCustomer() const { return customer_ + 1 >= customers_; }

  static std::string_view name(Step s);
  static std::string_view name(Event e);

 private:
  // Where the errand stands, and, apart from it, where the rider is: the step shown is made of
  // both (a rider who gets off halfway to a customer has to get in again, the errand unmoved).
  enum class Stage { Starting, ToCounter, ToTable, BackToCounter, ToStow, Delivering, HandOver, Ride, Won, Failed };
  enum class Rider { OnFoot, GettingOn, Seated, GettingOff };
  Stage stage_ = Stage::Starting;
  Rider rider_ = Rider::OnFoot;
  bool serveInHotel_ = false;
  bool served_ = false;
  bool pizzaTaken_ = false;
  bool inGetInZone_ = false;  // the get-in button is offered
  bool parking_ = false;      // the vehicle stands in the parking zone, the bar showing
  std::int32_t customer_ = 0;
  std::int32_t customers_ = 1;
};
