#pragma once
// Small pure helpers shared by the sound recipes: levels, fades and seamless loops.

#include <cstddef>
#include <vector>

namespace sw::synth {

// Largest absolute sample; 0 for an empty buffer.
float peak(const std::vector<float>& s);
// Root mean square; 0 for an empty buffer.
float rms(const std::vector<float>& s);
// Scales the buffer so its peak is `target`; a silent buffer is left alone.
void normalize(std::vector<float>& s, float target);
// Raised-cosine fade from silence over the first `count` samples.
void fadeIn(std::vector<float>& s, std::size_t count);
// Raised-cosine fade to exact silence over the last `count` samples.
void fadeOut(std::vector<float>& s, std::size_t count);
// Turns a buffer of loopLength + overlap samples into a loop of loopLength samples whose end
// runs on into its start: the overlap is cross-faded (equal power) into the head, so the last
// sample is followed by what the source had after it. Needs overlap <= loopLength.
std::vector<float> seamlessLoop(const std::vector<float>& source, std::size_t loopLength);
// Soft saturation that keeps small signals linear and bounds large ones to [-1, 1].
float softClip(float x);
// Seconds to a sample count at `rate`, rounded.
std::size_t samplesFor(double seconds, int rate);

}  // namespace sw::synth
