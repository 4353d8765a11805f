#pragma once
// How sharp the 3D view is drawn: a scale for each axis of the window's pixels, lowered when
// frames take longer than the budget and raised again when there is time to spare. Software GL
// pays for every shaded pixel, so this is what holds the frame rate on a slow machine; the UI is
// always drawn at the window's full resolution over it.
//
// The lowest it goes is a density, not a share of the pixels: half the pixels of a screen with
// one pixel a point. A phone's screen with two or three pixels a point may drop much further
// than a desktop's before the picture is any coarser than the desktop's worst.
//
// Drops are sized by how far over the budget the frames are, so a phone that starts four times
// too slow is at a usable rate within a few seconds; climbs back are single small steps. Each
// change is followed by a settling time, and each size is judged on its own frames, so the
// picture does not shimmer between sizes.
namespace app {

class ResolutionScale {
 public:
  static constexpr float kMinDensity = 0.7071f;  // pixels a point, per axis: half the pixels at one
  static constexpr float kMin = kMinDensity;     // the lowest scale at one pixel a point
  static constexpr float kStep = 0.05f;

  explicit ResolutionScale(float budgetSeconds = 1.0f / 60.0f) : budget_(budgetSeconds) {}

  // Feeds one frame's wall time (from one frame's start to the next); returns the scale to draw at.
  float update(float frameSeconds);
  float scale() const { return scale_; }
  // The window's pixels for each of its points (1 on most desktops, 2 or 3 on a phone).
  void setPixelsPerPoint(float pixelsPerPoint);
  float lowest() const { return lowest_; }
  void setAdaptive(bool on);  // off: always the full resolution (screenshots that must repeat)
  bool adaptive() const { return adaptive_; }
  // Always the lowest density, whatever the frame time (the player's low 3D quality); it
  // follows the pixels a point. setAdaptive ends it.
  void holdLowest();

 private:
  void change(float next);

  float budget_;
  float scale_ = 1.0f;
  float lowest_ = kMin;
  float average_ = 0.0f;  // the frame time at this size: a mean of its first frames, then smoothed
  int samples_ = 0;       // frames at this size so far, up to the smoothing window
  int settle_ = 0;        // frames left before the next change may happen
  int calm_ = 0;          // frames in a row within the budget, to try a sharper picture
  bool adaptive_ = true;
  bool lowestHeld_ = false;
};

}  // namespace app
