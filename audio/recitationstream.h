#ifndef RECITATIONSTREAM_H
#define RECITATIONSTREAM_H

#include <QByteArray>
#include <QIODevice>

#include <deque>

// The recitation as one continuous stream of samples that the audio sink
// pulls: the steps' sound one after the other and the pauses as silence, so
// that nothing between two verses waits on a file or a device. Silence when
// nothing is queued yet (a file still on its way), so the sink never stops
// on its own. Knows which step sounds at every byte read. Lives with the sink.
class RecitationStream : public QIODevice
{
    Q_OBJECT

public:
    explicit RecitationStream(QObject *parent);

    // The samples appended: frames of that many bytes, at that rate.
    void setFormat(int rate, int bytesPerFrame);
    int bytesPerSecond() const { return perSecond; }
    // A step's samples, then pauseMs of silence.
    void append(int step, const QByteArray &samples, int pauseMs);
    // Forgets what is queued; the count of bytes read goes on.
    void clearQueued();
    // What is queued and not read yet.
    qint64 queuedBytes() const { return end - readTotal; }
    qint64 queuedMs() const;
    // Bytes read so far, silence included; and where the queued sound ends.
    qint64 bytesRead() const { return readTotal; }
    qint64 endOfSound() const { return end; }
    // The step whose sound (or pause after it) is at that byte; -1 where
    // nothing was queued.
    int stepAt(qint64 byte) const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    struct Segment
    {
        qint64 start = 0; // in the stream
        qint64 size = 0;
        int step = -1;
        QByteArray samples; // empty: silence
    };
    std::deque<Segment> segments; // the queued ones, and a few already read
    int perSecond = 44100 * 2;
    int frameBytes = 2;
    qint64 readTotal = 0;
    qint64 end = 0;
};

#endif // RECITATIONSTREAM_H
