#pragma once
// The length of an Ogg Vorbis stream read from its pages alone: the identification header's
// sample rate and the last page's sample position. Nothing is decoded, so a headless run can
// time its clips without building a decoder for each.

#include <cstddef>

namespace sw {

// Seconds of audio, as a decoder reports them (the last sample position over the rate, in
// float); 0 when no page gives a position. Negative when the data does not begin with the
// three Vorbis headers a decoder needs (identification, comment, setup) or the
// identification header is not one a decoder accepts.
double oggVorbisSeconds(const unsigned char* data, std::size_t size);

}  // namespace sw
