#pragma once
// A small synthesiser for the game's sounds: shaped tones with an envelope, glides and
// vibrato, note sequences written as short scores, mixing and a gentle low-pass. Everything is
// deterministic: the same calls give the same samples on every run (noise has its own seed).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace cc::synth {

using Samples = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack rises from silence, decay falls to the sustain level, release fades to silence over
// the last seconds of the tone. When the three do not fit in the tone they shrink together.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.8f;  // 0..1
  float release = 0.05f;
};

struct Tone {
  Wave wave = Wave::Sine;
  float frequency = 440.0f;   // Hz at the start
  float endFrequency = 0.0f;  // Hz at the end, gliding exponentially; 0: no glide
  float seconds = 0.2f;
  float gain = 1.0f;
  Envelope envelope{};
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // as a fraction of the frequency
  float duty = 0.5f;          // the high share of a square wave's period
  std::uint32_t seed = 1;     // for noise
};

struct Note {
  float frequency = 0.0f;  // Hz; 0 is a rest
  float seconds = 0.25f;
  float gain = 1.0f;
};

Samples render(const Tone& tone, int rate = AudioClip::kDefaultRate);
Samples tone(float frequency, float seconds, Wave wave = Wave::Sine, Envelope envelope = {},
             int rate = AudioClip::kDefaultRate);
// Notes one after another, each with the whole envelope; the result lasts the notes' sum.
Samples sequence(const std::vector<Note>& notes, Wave wave, Envelope envelope = {}, float gain = 1.0f,
                 int rate = AudioClip::kDefaultRate, float duty = 0.5f);
Samples silence(float seconds, int rate = AudioClip::kDefaultRate);

// Adds `add` × gain into `into` from atSeconds on, growing `into` as needed.
void mix(Samples& into, const Samples& add, float atSeconds = 0.0f, float gain = 1.0f,
         int rate = AudioClip::kDefaultRate);
void lowPass(Samples& s, float cutoffHz, int rate = AudioClip::kDefaultRate);  // one pole
void normalize(Samples& s, float peak = 0.8f);                                 // scales so the loudest sample is `peak`

float noteHz(int midiNote);           // 69 is A4, 440 Hz
float noteHz(std::string_view name);  // "C5", "F#3", "Bb4"; 0 for a rest ("-") or a bad name
// A score of "name:beats" words, e.g. "C5:1 E5:0.5 -:0.5"; a word without beats lasts one beat.
// Words that do not read as notes become rests of their length, so the timing holds.
std::vector<Note> score(std::string_view text, float beatSeconds, float gain = 1.0f);

}  // namespace cc::synth
