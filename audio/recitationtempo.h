#ifndef RECITATIONTEMPO_H
#define RECITATIONTEMPO_H

#include "audio/recitationdecoder.h"

// A verse's sound faster or slower at the same pitch (SoundTouch's time
// stretching): 0.5 to 2 times as fast. Any thread.
class RecitationTempo
{
public:
    static constexpr double Slowest = 0.5;
    static constexpr double Fastest = 2.0;

    // The sound at speed; as it is at 1.
    static RecitationDecoder::Pcm atSpeed(const RecitationDecoder::Pcm &pcm, double speed);
};

#endif // RECITATIONTEMPO_H
