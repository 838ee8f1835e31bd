#ifndef RECITATIONDECODER_H
#define RECITATIONDECODER_H

#include <QByteArray>
#include <QString>

#include <optional>

// Decodes a verse's MP3 file into 16-bit samples at the file's own rate and
// channels (or those asked for), without the encoder's delay and padding
// (LAME's tag tells them): two verses decoded one after the other join with no silence the
// recordings do not have. libmpg123; any thread, one file at a time.
class RecitationDecoder
{
public:
    struct Pcm
    {
        int rate = 0;
        int channels = 0;
        QByteArray samples; // interleaved, signed 16-bit (or 32-bit float), native byte order
        int sampleBytes = 2;
        qint64 frames() const { return channels > 0 ? samples.size() / (sampleBytes * channels) : 0; }
        qint64 milliseconds() const { return rate > 0 ? frames() * 1000 / rate : 0; }
    };

    // The file's whole sound, or nothing and why; at that rate and with that
    // many channels (1 or 2) when they are given, resampled.
    static std::optional<Pcm> decode(const QString &path, QString *problem, int rate = 0, int channels = 0);
    static std::optional<Pcm> decode(const QByteArray &file, QString *problem, int rate = 0, int channels = 0);
    // 16-bit samples as 32-bit floats.
    static Pcm toFloat(const Pcm &pcm);
};

#endif // RECITATIONDECODER_H
