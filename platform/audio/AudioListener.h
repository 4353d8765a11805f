#pragma once
// The listener's volume: one number for the whole game, 0 (silent) to 1, by which every sound
// is multiplied. The sound switch of the menu and the pause screen set it. It belongs to the
// process, not to a scene, so it outlives scene loads (and engines).
//
// The effects volume is the player's level for every sound but music (sources marked as
// music keep their own volume, which the music setting drives), on top of the listener's.
namespace cc {

class AudioListener {
 public:
  static float volume();
  static void setVolume(float v);  // held to 0..1; not-a-number counts as 0
  static float effectsVolume();
  static void setEffectsVolume(float v);  // held to 0..1; not-a-number counts as 0
};

}  // namespace cc
