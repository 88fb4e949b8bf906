#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace bake {

constexpr int kSampleRate = 44100;

/// Interleaved float samples at kSampleRate: what the tools hand over as raw f32, and what the
/// shaping below works on.
struct Audio {
    int channels = 1;
    std::vector<float> samples;
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

Audio readRawFloat(const std::filesystem::path& file, int channels);
void writeRawFloat(const std::filesystem::path& file, const Audio& audio);

/// Highest sample magnitude, in dBFS (-inf for silence).
double peakDb(const Audio& audio);
/// Mean power of the 50 ms blocks that are not near silence, in dBFS: a level that does not drop
/// because a sound ends in a quiet tail.
double loudnessDb(const Audio& audio);
void applyGain(Audio& audio, double db);

/// Drops what is more than `belowPeakDb` under the peak at the start and at the end.
void trimSilence(Audio& audio, double belowPeakDb);
/// Linear ramps from and to silence, so neither edge clicks.
void fadeEdges(Audio& audio, double inSeconds, double outSeconds);
/// Keeps `loopFrames` and adds whatever rings on past them onto the start, which is how the tune
/// sounds on its second time round: the loop then wraps without a seam.
void foldTail(Audio& audio, std::size_t loopFrames);
/// Shortens the sound by `fadeFrames` and blends its last `fadeFrames` into the start with an
/// equal-power crossfade, for noises (sizzling, whirring) that have no bars to cut at.
void crossfadeLoop(Audio& audio, std::size_t fadeFrames);

/// The length, in seconds, of the whole bars a MIDI file spans: its end rounded to the nearest bar
/// of its first time signature, through its tempo changes. Throws Failure on a file it cannot read.
double wholeBarsSeconds(const std::filesystem::path& midi);

}  // namespace bake
