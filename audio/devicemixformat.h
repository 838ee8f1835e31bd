#ifndef DEVICEMIXFORMAT_H
#define DEVICEMIXFORMAT_H

#include <QAudioFormat>

// The format the default output device mixes in, where the recitation must
// hand it exactly that: on Windows, Qt 6.4's WASAPI sink converts any other
// through Media Foundation's resampler, which not every system has (Wine has
// none). Invalid elsewhere, or when the device cannot be asked: the sink then
// takes the recordings' own format.
QAudioFormat deviceMixFormat();

#endif // DEVICEMIXFORMAT_H
