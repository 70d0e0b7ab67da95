#pragma once
// The length of an Ogg Vorbis stream read from its pages alone: the identification header's
// sample rate and the last page's sample position. Nothing is decoded, so a headless run can
// time its clips without building a decoder for each.

#include <cstddef>
#include <string>

namespace sw {

// Seconds of audio, as a decoder reports them (the last sample position over the rate, in
// float); 0 when no page gives a position. Negative when the data does not begin with the
// three Vorbis headers a decoder needs (identification, comment, setup) or the
// identification header is not one a decoder accepts.
double oggVorbisSeconds(const unsigned char* data, std::size_t size);

// Whether the data is one whole Ogg stream: pages back to back from the first byte, each
// complete with a valid checksum, the last one marked as the stream's end and ending exactly
// at the end of the data. A file cut short or with anything after its last page is not; the
// reason is in `why`.
bool oggStreamWhole(const unsigned char* data, std::size_t size, std::string& why);

}  // namespace sw
