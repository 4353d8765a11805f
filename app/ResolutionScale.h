#pragma once
// How sharp the 3D view is drawn: a scale for each axis of the window's pixels, lowered when
// frames take longer than the budget and raised again when there is time to spare, never below
// half the pixels. Software GL pays for every shaded pixel, so this is what holds the frame rate
// on a slow machine; the UI is always drawn at the window's full resolution over it.
//
// Steps are coarse and each change is followed by a settling time, so the picture does not
// shimmer between sizes and each size is judged on its own frames.
namespace app {

class ResolutionScale {
 public:
  static constexpr float kMin = 0.7071f;  // per axis: half the pixels
  static constexpr float kStep = 0.05f;

  explicit ResolutionScale(float budgetSeconds = 1.0f / 60.0f) : budget_(budgetSeconds) {}

  // Feeds one frame's wall time (from one frame's start to the next); returns the scale to draw at.
  float update(float frameSeconds);
  float scale() const { return scale_; }
  void setAdaptive(bool on);  // off: always the full resolution (screenshots that must repeat)
  bool adaptive() const { return adaptive_; }

 private:
  float budget_;
  float scale_ = 1.0f;
  float average_ = 0.0f;  // smoothed frame time
  int settle_ = 0;        // frames left before the next change may happen
  int calm_ = 0;          // frames in a row within the budget, to try a sharper picture
  bool adaptive_ = true;
};

}  // namespace app
