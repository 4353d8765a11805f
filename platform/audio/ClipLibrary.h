#pragma once
// Named sound clips. The standard library holds every sound the game plays, synthesised at
// start (no sound files are shipped): "horn", "coin", "checkpoint", "win", "door_open",
// "door_close", "engine" (a seamless loop), "menu_music", "level_music" (loops), "click".
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace cc {

class ClipLibrary {
 public:
  static const ClipLibrary& standard();                                       // made once, on first use
  static ClipLibrary makeStandard(int sampleRate = AudioClip::kDefaultRate);  // the same sounds, made anew

  void add(std::shared_ptr<const AudioClip> clip);  // replaces a clip of the same name
  // The clip of that name; nullptr and a log line when there is none.
  std::shared_ptr<const AudioClip> get(std::string_view name) const;
  bool has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  std::vector<std::string> names() const;  // sorted

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace cc
