#pragma once
// AudioSource: plays a clip on its object, plus any number of overlapping one-shots.
//
// Sources count real (unscaled) time: a sound goes on to its end while the game is paused at
// time scale 0, as the speaker does, and a one-pass clip reports that it stopped exactly when
// its length of real time has passed. Pausing the game's sound is the listener volume's job.
// A source is heard at its volume × the listener volume (× the effects volume unless it is
// music), or not at all when muted.
//
// A source plays only while it is enabled on an active object: disabling it or hiding its
// object stops every sound it makes, and enabling it again with playOnAwake set starts its clip
// anew. Without an AudioSystem in the engine a source keeps its state but never advances.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace cc {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource();                          // named operations "Play", "Stop", "Pause", "UnPause" for layouts to bind
  AudioSource(const AudioSource& other);  // the settings only: a copy starts silent

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip);  // a different clip stops the playing one
  float volume() const { return volume_; }
  void setVolume(float v);  // held to 0..1
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }  // from the next play()
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  bool mute() const { return mute_; }
  void setMute(bool on) { mute_ = on; }
  // Music is not an effect: the listener's effects volume leaves it alone.
  bool isMusic() const { return music_; }
  void setMusic(bool on) { music_ = on; }

  void play();   // the clip from its start, restarting it if it plays; logged if it cannot
  void stop();   // the clip and every one-shot
  void pause();  // holds the clip and the one-shots where they are
  void unPause();
  bool isPlaying() const { return main_.playing && !paused_; }  // the clip, not the one-shots
  bool isPaused() const { return paused_ && (main_.playing || !shots_.empty()); }
  float time() const { return static_cast<float>(main_.time); }  // seconds into the clip
  // Plays clip once over whatever else plays, at volume × volumeScale; stop() ends it.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  int oneShotCount() const { return static_cast<int>(shots_.size()); }
  float effectiveVolume() const;                 // what the speaker gets for the clip
  VoiceId voice() const { return main_.voice; }  // the backend's voice of the clip, 0 when none

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float scale = 1.0f;
    VoiceId voice = 0;
    double time = 0.0;
    bool playing = false;
    bool loop = false;
    std::uint64_t startFrame = 0;  // a voice started this frame has not played any of it yet
    float sent = -1.0f;            // the volume the backend has
  };

  void start(Voice& v);
  void end(Voice& v);
  bool advance(Voice& v, double dt);  // false once a one-pass voice has ended
  void advance(double dt);            // called by the system once per frame
  void sendVolume(Voice& v);

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  bool music_ = false;
  // Playback, never copied.
  Voice main_;
  std::vector<Voice> shots_;
  bool paused_ = false;
  AudioSystem* system_ = nullptr;
  bool registered_ = false;
};

}  // namespace cc
