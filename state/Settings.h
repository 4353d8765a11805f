#pragma once
// The player's settings as every screen reads them: stored values held to their ranges, with the
// default a fresh install (or a value that makes no sense, from an old or hand-edited save) gets.
// The menu's settings panel and the pause panel change them through SettingsPanel; each screen
// applies them when it starts, and the pause panel also while it is open.
#include <functional>
#include <string>

namespace settings {

// How the 3D view is drawn: Auto follows the frame rate, Low and High hold one density.
enum class Quality { Auto = 0, Low = 1, High = 2 };

// Ranges of the slider settings; a value outside is held to them.
inline constexpr float kSteeringMin = 0.5f, kSteeringMax = 2.0f;  // × the keys' ease-in speed
inline constexpr float kCameraMin = 0.7f, kCameraMax = 1.5f;      // × the chase view's distance
// With the assist on, a level's clock starts with this much more time.
inline constexpr float kMoreTimeFactor = 1.5f;

float musicVolume();     // 0..1; missing reads 0, as the menu has always had it
float effectsVolume();   // 0..1, default 1
float steering();        // default 1
float cameraDistance();  // default 1
bool leftHanded();
Quality quality();
bool moreTime();

void setEffectsVolume(float v);
void setSteering(float v);
void setCameraDistance(float v);
void setLeftHanded(bool on);
void setQuality(Quality q);
void setMoreTime(bool on);

Quality nextQuality(Quality q);  // Auto, Low, High, Auto...
std::string qualityName(Quality q);

// Calls watcher with the quality now and again whenever it is set (one watcher: the window's
// drawing); null stops it.
void watchQuality(std::function<void(Quality)> watcher);

// The effects volume, applied to the listener (every sound that is not music).
void applyEffectsVolume();

}  // namespace settings
