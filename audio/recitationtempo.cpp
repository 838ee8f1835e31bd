/*
 * Stretches a whole clip in one call: 16-bit samples are scaled to between -1 and 1, passed
 * through a SoundTouch object local to the call, then clipped and rounded back. Nothing is shared
 * between calls.
 */
#include "audio/recitationtempo.h"

#include <SoundTouch.h>

#include <QtGlobal>

#include <cmath>
#include <vector>

RecitationDecoder::Pcm RecitationTempo::atSpeed(const RecitationDecoder::Pcm &pcm, double speed)
{
    speed = qBound(Slowest, speed, Fastest);
    // Near normal speed the clip is returned as it is, which spares it the conversion both ways.
    if (std::abs(speed - 1.0) < 0.001 || pcm.frames() == 0)
        return pcm;
    soundtouch::SoundTouch stretch;
    stretch.setSampleRate(uint(pcm.rate));
    stretch.setChannels(uint(pcm.channels));
    stretch.setTempo(speed);
    // Speech: shorter sequences than music's defaults, fewer echoes of syllables.
    stretch.setSetting(SETTING_SEQUENCE_MS, 40);
    stretch.setSetting(SETTING_SEEKWINDOW_MS, 15);
    stretch.setSetting(SETTING_OVERLAP_MS, 8);

    const auto *in = reinterpret_cast<const qint16 *>(pcm.samples.constData());
    const qsizetype count = pcm.samples.size() / 2;
    std::vector<soundtouch::SAMPLETYPE> samples(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        samples[size_t(i)] = soundtouch::SAMPLETYPE(in[i]) / 32768.0f;
    stretch.putSamples(samples.data(), uint(pcm.frames()));
    // Pushes out the tail that SoundTouch still holds; without it the end of the verse would be
    // missing.
    stretch.flush();

    RecitationDecoder::Pcm out;
    out.rate = pcm.rate;
    out.channels = pcm.channels;
    // What the tempo makes of the frames, and no more: the flush pads with silence.
    const qint64 wanted = qint64(std::llround(pcm.frames() / speed));
    std::vector<soundtouch::SAMPLETYPE> chunk(4096 * static_cast<size_t>(pcm.channels));
    out.samples.reserve(wanted * 2 * pcm.channels);
    qint64 frames = 0;
    // 48000 frames at speed 1.5 make 32000 wanted, and take trims the last chunk to fit. The loop
    // also ends when SoundTouch has no more, so the result can be shorter.
    while (frames < wanted) {
        const uint got = stretch.receiveSamples(chunk.data(), 4096);
        if (got == 0)
            break;
        const qint64 take = qMin<qint64>(got, wanted - frames);
        for (qint64 i = 0; i < take * pcm.channels; ++i) {
            // The upper bound is just under 1 because 1.0 would scale to 32768, one more than
            // qint16 holds.
            const float value = qBound(-1.0f, float(chunk[size_t(i)]), 32767.0f / 32768.0f);
            const qint16 sample = qint16(std::lround(value * 32768.0f));
            out.samples.append(reinterpret_cast<const char *>(&sample), 2);
        }
        frames += take;
    }
    return out;
}
