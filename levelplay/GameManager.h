#pragma once
// The play scene's hub: one per play scene, reachable through GameManager::Ins. It sets the
// level up from the saved choices, holds the level and vehicle lists, the errand flags and
// counters, the level clock and every panel, text, camera and sound of the play screen, and
// runs the errand's steps, the clock and the results. The rider controller, the vehicle's
// trigger checker, the hand-over walker and the screen's buttons act on it through Ins.
//
// Its operations are spread over three files: GameManager.cpp (set-up), GameManagerErrand.cpp
// (counter, serving table, stowing, hand-over start, messages) and GameManagerResults.cpp
// (clock, scoring, win and fail). The play-screen buttons' dispatch, the map operations and the
// pick-up payment belong here too, each in a file of its own; the fields they use (the pause
// panel, the home scene, the ad placements, the coin counter and its sound) are declared below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "levelplay/Errand.h"
#include "levelplay/LevelRecords.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
// The referenced types are complete here: a component is copied with its template, and so are
// its references.
#include "platform/audio/AudioSource.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class DataOfLevel;

class GameManager : public cc::Component {
 public:
  static inline cc::Ref<GameManager> Ins;  // the scene's controller; set when it is created

  GameManager();

  // --- test override (scene) ---
  bool istesting = false;  // the two numbers below replace the saved choices
  std::int32_t PlayerTestingNo = 0;
  std::int32_t LevelTestindNo = 0;

  // --- level and vehicle ---
  std::vector<Level_Info> Levels;  // delivery levels from 0, ramp courses from 15
  std::int32_t Level_Index = 0;
  cc::Ref<cc::GameObject> InsLevel;  // the level content made from Lv_Object
  std::vector<Vehicles> Vehicle;
  std::int32_t Vehicle_index = 0;
  cc::Ref<cc::GameObject> Lv_StartPoint;   // vehicle start pose; child 0 is the rider's
  cc::Ref<cc::GameObject> Lv_Pizza_point;  // the shop counter, tagged "ToSnack"
  cc::Ref<cc::GameObject> Shop_boundaries;
  cc::Ref<cc::GameObject> environment;       // hidden on a ramp course
  cc::Ref<cc::GameObject> trafficSystem;     // hidden on a ramp course
  cc::Ref<cc::GameObject> rampinstructions;  // shown on a ramp course
  cc::Ref<cc::GameObject> remaingplayers;    // hidden on a ramp course

  // --- rider ---
  cc::Ref<cc::GameObject> Player;        // each child is one rider character
  cc::Ref<cc::GameObject> ActivePlayer;  // the character in use
  cc::Ref<cc::GameObject> Driver;        // seat point of the boarded vehicle

  // --- errand and counters ---
  // current_delivery and currentdeliveytoshow (and the private isserved and starthappiness)
  // are the errand state's counters and flags under their own names: only advanceErrand
  // writes them.
  std::int32_t numberof_delivery = 0;
  std::int32_t current_delivery = 0;
  std::int32_t totaldeliveries = 0;
  std::int32_t currentdeliveytoshow = 1;
  bool driving = false;  // the vehicle's arrow tracks the current delivery point
  bool islevelcomplete = false;
  std::int32_t stars = 0;

  // --- timer ---
  bool istimeActivate = false;
  float time = 0;       // seconds left
  float totaltime = 0;  // at the end, the percentage of the allowance left

  // --- cameras and controls ---
  cc::Ref<cc::GameObject> Maincamera;  // carries a ChaseCamera and an OrbitCamera
  cc::Ref<cc::DrivingControls> ControlUI;
  cc::Ref<cc::GameObject> Controls_Canvas;  // carries the DrivingControls and a canvas
  cc::Ref<cc::GameObject> Other_Canvas;     // holds the fail panel
  cc::Ref<cc::GameObject> vehiclecontrols, playercontrols;
  cc::Ref<cc::GameObject> race_fo_car, brake_for_car, race_for_bike, brake_for_bike;

  // --- play-screen texts and panels (scene) ---
  cc::Ref<cc::GameObject> StartPanel;
  cc::Ref<cc::Text> ObjectiveHiText, StartMessage;
  std::vector<std::string> WithServerInstruction, WithoutServerInstruction;
  cc::Ref<cc::Text> Id, Name, Age;
  cc::Ref<cc::Image> Dp;
  std::vector<std::shared_ptr<cc::Sprite>> D_pees;  // named as the profile's avatar ids
  cc::Ref<cc::Text> levelno;
  cc::Ref<cc::GameObject> Message_Panel;
  cc::Ref<cc::Text> Message;
  std::string Message_to_Shop, Message_to_serve, Message_to_deliver;
  cc::Ref<cc::Text> current_custmernumber, totalcustomers;
  cc::Ref<cc::Image> ParkingImage;  // the parking bar; its parent is the bar's frame
  cc::Ref<cc::GameObject> Timer_Panel;
  cc::Ref<cc::Text> Min_Sec;
  // A ramp course's count of three (optional: without them the count runs unseen).
  cc::Ref<cc::GameObject> Countdown_Panel;
  cc::Ref<cc::Text> Countdown_Text;
  cc::Ref<cc::GameObject> Complete_Panel, Fail_Panel, Pause_Panel;
  cc::Ref<cc::Text> total_customers, level_score, time_bonus, Total_Coins, Total_Score, failTotal_Scpre;
  std::vector<cc::Ref<cc::GameObject>> Uistars;
  cc::Ref<cc::GameObject> Big_map_button, Calculate_button;
  cc::Ref<cc::GameObject> Big_map;     // the town map over the whole screen, shown by the map button
  cc::Ref<cc::Text> CoinsAdded;        // roadside coin counter
  cc::Ref<cc::GameObject> AssistMark;  // on the result panel: the level was played with more time
  std::string HomeSceneName;           // the scene the home button opens

  // --- audio (scene) ---
  cc::Ref<cc::AudioSource> GamplaySource, CompleteSource, Coinssound, CheckPointSound;

  // --- ads (scene); either may be absent ---
  cc::Ref<cc::GameObject> Banner, MediumBanner;

  // --- set-up (GameManager.cpp) ---
  void onCreate() override;
  void onStart() override;
  void getinvehicle();  // asks the driving kit to seat the rider (the get-in request)
  void Freeze();        // all three driving inputs to 0
  void UNFreeze();      // all three driving inputs to 1

  // --- errand (GameManagerErrand.cpp) ---
  void ToSnack();                           // the counter step
  void ToChair();                           // the serving-table step
  void PizzaInVehicle();                    // the stowing step
  void Instantiate_Pizza_player();          // the hand-over start, after the vehicle has parked
  void On_instanttiate(bool val);           // play camera on/off and the vehicle's driver status
  void Message_panel_fun(std::string val);  // shows the message strip with val
  // The rider stands in the get-in zone: from now the vehicle's arrow tracks the customer.
  void riderInGetInZone();
  // The walker is on its way to the customer: the arrow stops tracking the point, the clock
  // goes from the screen.
  void walkerSetOff();
  // The walker has handed the pizza over: the play view returns, the clock runs again, and
  // the next customer is shown (at the last one the walker's own schedule wins the level).
  void customerServed();

  // Where the errand stands. Every errand operation, and the rider controller, the vehicle's
  // zone checker and the walker, move it on through advanceErrand.
  const Errand& errand() const { return errand_; }
  void advanceErrand(Errand::Event e);

  // --- clock and results (GameManagerResults.cpp) ---
  void onUpdate() override;     // the clock
  void time_updater();          // advances and shows the clock; fails the level at time-up
  void levelomplete();          // the win sequence
  cc::Routine LevelFail();      // the fail sequence, 2 s after its cause
  cc::Routine LevelComplete();  // the timed win sequence, for the scene to start
  void startLevelComplete();    // starts LevelComplete(); the operation a scene can bind

  // A level has one result: the first win or fail decides it, and a later one is ignored.
  enum class Outcome { Playing, Won, Failed };
  Outcome outcome() const {
    return errand_.won() ? Outcome::Won : errand_.failed() ? Outcome::Failed : Outcome::Playing;
  }

  static bool isRampsMode();  // the saved mode is "Ramps"

  // --- play-screen buttons and pick-up payment (GameManagerButtons.cpp) ---
  // Every play-screen button: "Start", "Horn", "Pause", "Resume", "Restart", "Home", "Next";
  // any other text is logged and does nothing.
  void UI_Buttons(std::string val);
  // The window lost (non-zero) or regained focus: a running level pauses as its pause button
  // would; a paused, finished or unstarted one is left alone.
  void OnApplicationPause(int pause);
  void Big_Map_on_of(bool val);            // shows (true) or closes (false) the town map
  void ZoomIn_Out_(bool val);              // no effect
  void Show_Hide_Route(bool iscalculate);  // shows (true) or hides the way by road to the customer
  void toggleRoute();                      // the route button: the way shown if hidden, else hidden
  bool routeShown() const { return routeShown_; }
  void Coin_Cash(std::string val);  // "coin" pays 50 coins, "cash" 50 cash, else nothing
  bool isPaused() const { return paused_; }

  // --- the player's settings ---
  // The seconds the level's clock starts with: its allowance, and half as much again with the
  // more-time assist, as it was set when the level was created.
  float clockAllowance() const;
  bool playedWithMoreTime() const { return moreTime_; }
  void applySettings();  // the steering and the camera distance, as stored now

 private:
  void StartThings();
  cc::GameObject* getactivePlayer();
  std::int32_t avatar_checker();
  void Map_on_of(bool val);
  void Update_Map(cc::GameObject* val);  // no effect; nothing calls it
  void restoreSound();                   // listener volume from the saved "volume"
  void scoring_system();
  void showClock();  // writes `time` to the clock as minutes and seconds ("01:39")
  void rampStart();
  // A ramp course's start: once the rider is seated (or a few seconds on), "3", "2", "1" a
  // second each with the vehicle held on its brakes, then "Go!": the clock starts and the
  // vehicle goes; the count and the course's instructions then leave the road clear.
  cc::Routine rampCountdown();
  // The result is decided: the way-showing markers of the level leave the screen to the result.
  void decide(Outcome outcome);
  cc::VehicleDriver* currentDriver() const;
  DataOfLevel* levelData() const;
  cc::DrivingControls* controls() const;  // the DrivingControls on Controls_Canvas

  cc::Ref<cc::VehicleDriver> Vehicle_AI;
  bool moreTime_ = false;
  float baseSteerRise_ = -1.0f;  // the controls' own ease-in, before the player's steering
  cc::Ref<cc::ChaseCamera> vehiclecam;
  cc::Ref<cc::OrbitCamera> playercam;
  bool isserved = false;
  bool starthappiness = false;
  bool routeShown_ = false;
  float min = 0, sec = 0;
  std::string minutes, seconds;
  float remaining_time = 0;
  Errand errand_;
  void mirrorErrand();                  // the counters and flags named above, from the errand
  bool paused_ = false;                 // "Pause" pressed and not yet resumed
  bool controlsHiddenAtPause_ = false;  // paused while the controls were hidden (the hand-over)

  friend class GameManagerTestAccess;  // tests read the private errand flags
};
