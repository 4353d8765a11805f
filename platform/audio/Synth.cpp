/*
 * Computes sounds as plain arrays of samples. score() turns text into notes, sequence() renders
 * them one by one and mixes them along a timeline, and render() does the actual work, multiplying
 * gain, envelope and waveform for each sample. Filters and scaling then change the finished array
 * in place. The array does not carry its rate, so every step of one sound must be given the same
 * one.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace cc::synth {
namespace {

constexpr double kTau = 6.283185307179586;

float envelopeAt(const Envelope& e, double t, double total) {
  double a = std::max(0.0f, e.attack), d = std::max(0.0f, e.decay), r = std::max(0.0f, e.release);
  const double fit = a + d + r;
  if (fit > total && fit > 0.0) {
    // For example, stages of 0.1, 0.1 and 0.2 s in a 0.2 s tone are halved to 0.05, 0.05 and 0.1
    // s.
    const double k = total / fit;
    a *= k, d *= k, r *= k;
  }
  const double sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  double level;
  // A zero attack or decay makes its test false, so neither division below can be by zero.
  if (t < a) {
    level = t / a;
  } else if (t < a + d) {
    level = 1.0 - (1.0 - sustain) * (t - a) / d;
  } else {
    level = sustain;
  }
  const double left = total - t;
  // The release multiplies the level reached so far, so it fades from there without a jump even if
  // the decay is unfinished.
  if (r > 0.0 && left < r) level *= std::max(0.0, left / r);
  return static_cast<float>(level);
}

// A xorshift generator scaled to -1..1. A state of 0 would stay 0 for good, which is why render()
// replaces a zero seed with 1.
struct Noise {
  std::uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483647.5f - 1.0f;
  }
};

float wave(Wave w, double phase, float duty, Noise& noise) {
  // Phase counts whole cycles, so only its fraction matters: 3.25 gives the same point as 0.25.
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTau * p));
    case Wave::Square: return p < duty ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
    case Wave::Noise: return noise.next();
  }
  return 0.0f;
}

}  // namespace

Samples render(const Tone& t, int rate) {
  const double seconds = std::isfinite(t.seconds) ? std::max(0.0f, t.seconds) : 0.0;
  const auto n = static_cast<size_t>(std::llround(seconds * rate));
  Samples out(n);
  Noise noise{t.seed ? t.seed : 1u};
  const double f0 = std::max(0.0f, t.frequency);
  const double f1 = t.endFrequency > 0.0f ? t.endFrequency : f0;
  const float duty = std::clamp(t.duty, 0.01f, 0.99f);
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / rate;
    // Runs from 0 at the first sample to 1 at the last; a single sample would otherwise divide 0
    // by 0.
    const double along = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    // The glide covers equal musical intervals in equal times: from 100 to 400 Hz it passes 200 Hz
    // halfway, not 250.
    double f = (f0 > 0.0 && f1 > 0.0) ? f0 * std::pow(f1 / f0, along) : f0;
    if (t.vibratoHz > 0.0f) f *= 1.0 + t.vibratoDepth * std::sin(kTau * t.vibratoHz * time);
    out[i] = t.gain * envelopeAt(t.envelope, time, seconds) * wave(t.wave, phase, duty, noise);
    // Adding up the phase keeps the wave unbroken while the frequency changes; frequency × time
    // would jump.
    phase += f / rate;
  }
  return out;
}

Samples tone(float frequency, float seconds, Wave w, Envelope envelope, int rate) {
  Tone t;
  t.wave = w;
  t.frequency = frequency;
  t.seconds = seconds;
  t.envelope = envelope;
  return render(t, rate);
}

Samples sequence(const std::vector<Note>& notes, Wave w, Envelope envelope, float gain, int rate, float duty) {
  Samples out;
  double at = 0.0;
  std::uint32_t seed = 1;
  for (const Note& n : notes) {
    if (n.frequency > 0.0f && n.seconds > 0.0f) {
      Tone t;
      t.wave = w;
      t.frequency = n.frequency;
      t.seconds = n.seconds;
      t.gain = gain * n.gain;
      t.envelope = envelope;
      t.duty = duty;
      // A new seed per note keeps noise notes from being identical.
      t.seed = seed++;
      mix(out, render(t, rate), static_cast<float>(at), 1.0f, rate);
    }
    at += std::max(0.0f, n.seconds);
  }
  // Pads a closing rest, which mixed nothing in, and trims any extra sample that rounding of the
  // start times added.
  out.resize(static_cast<size_t>(std::llround(at * rate)), 0.0f);
  return out;
}

Samples silence(float seconds, int rate) {
  return Samples(static_cast<size_t>(std::llround(std::max(0.0f, seconds) * rate)), 0.0f);
}

void mix(Samples& into, const Samples& add, float atSeconds, float gain, int rate) {
  const auto start = static_cast<size_t>(std::llround(std::max(0.0f, atSeconds) * rate));
  // Sums are not limited here and may pass 1; normalize() can bring them back at the end.
  if (into.size() < start + add.size()) into.resize(start + add.size(), 0.0f);
  for (size_t i = 0; i < add.size(); ++i) into[start + i] += gain * add[i];
}

void lowPass(Samples& s, float cutoffHz, int rate) {
  if (cutoffHz <= 0.0f || s.empty()) return;
  const double rc = 1.0 / (kTau * cutoffHz), dt = 1.0 / rate;
  // The share of the way each output moves towards its input: 2500 Hz at a rate of 44100 gives
  // about 0.26, and a lower cutoff gives less. The output starts from 0, so the first samples are
  // still settling.
  const auto alpha = static_cast<float>(dt / (rc + dt));
  float y = 0.0f;
  for (float& x : s) x = y = y + alpha * (x - y);
}

void normalize(Samples& s, float peak) {
  float top = 0.0f;
  for (float x : s) top = std::max(top, std::abs(x));
  // Pure silence has no peak to scale and would divide by zero.
  if (top <= 0.0f) return;
  const float k = peak / top;
  for (float& x : s) x *= k;
}

float noteHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

float noteHz(std::string_view name) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return 0.0f;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  // After the letter, 'b' means flat: "Bb4" is one semitone below "B4".
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  int octave = 0;
  const auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  if (ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9) return 0.0f;
  // Octaves start at C, so "A4" is 12 × 5 + 9 = 69, and "Cb4" gives 59, the same as "B3".
  return noteHz(12 * (octave + 1) + semitone);
}

std::vector<Note> score(std::string_view text, float beatSeconds, float gain) {
  std::vector<Note> out;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '|' || text[pos] == '\n')) ++pos;
    if (pos >= text.size()) break;
    size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '|' && text[end] != '\n') ++end;
    const std::string_view word = text.substr(pos, end - pos);
    pos = end;
    const size_t colon = word.find(':');
    float beats = 1.0f;
    if (colon != std::string_view::npos) {
      const std::string b(word.substr(colon + 1));
      char* stop = nullptr;
      const float v = std::strtof(b.c_str(), &stop);
      // An empty, unreadable, zero or negative count leaves the word at one beat; "G5:0.5" with a
      // beat of 0.12 s lasts 0.06 s.
      if (stop && *stop == '\0' && std::isfinite(v) && v > 0.0f) beats = v;
    }
    out.push_back({noteHz(word.substr(0, colon)), beats * beatSeconds, gain});
  }
  return out;
}

}  // namespace cc::synth
