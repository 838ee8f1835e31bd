#ifndef RECITATIONDECODER_H
#define RECITATIONDECODER_H

#include <QByteArray>
#include <QString>

#include <optional>

// Decodes a verse's MP3 file into 16-bit samples at the file's own rate and
// channels, without the encoder's delay and padding (LAME's tag tells them):
// two verses decoded one after the other join with no silence the
// recordings do not have. libmpg123; any thread, one file at a time.
class RecitationDecoder
{
public:
    struct Pcm
    {
        int rate = 0;
        int channels = 0;
        QByteArray samples; // interleaved, signed 16-bit, native byte order
        qint64 frames() const { return channels > 0 ? samples.size() / (2 * channels) : 0; }
        qint64 milliseconds() const { return rate > 0 ? frames() * 1000 / rate : 0; }
    };

    // The file's whole sound, or nothing and why.
    static std::optional<Pcm> decode(const QString &path, QString *problem);
    static std::optional<Pcm> decode(const QByteArray &file, QString *problem);
};

#endif // RECITATIONDECODER_H
