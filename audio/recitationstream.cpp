/*
 * Keeps the recitation on one axis of bytes, counted from the first byte ever read. append() lays
 * segments at its far end, readData() moves readTotal along it, copying sound or writing zeros,
 * and stepAt() looks up the same axis to say which step a byte belonged to. setFormat() must come
 * before append(), which cuts sound and pauses by the frame size of that moment.
 */
#include "audio/recitationstream.h"

#include <cstring>

namespace {

// Segments read this long ago are forgotten: the sink's buffer is shorter.
constexpr qint64 KeptSeconds = 10;

} // namespace

RecitationStream::RecitationStream(QObject *parent)
    : QIODevice(parent)
{
    // Unbuffered: the device takes what it asks for, not 16 KiB ahead.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void RecitationStream::setFormat(int rate, int bytesPerFrame)
{
    // Both are divisors further down, so neither may be zero.
    frameBytes = qMax(1, bytesPerFrame);
    perSecond = qMax(1, rate) * frameBytes;
}

qint64 RecitationStream::queuedMs() const
{
    return queuedBytes() * 1000 / perSecond;
}

void RecitationStream::append(int step, const QByteArray &samples, int pauseMs)
{
    // The stream may have run past its end in silence: sound starts where reading is.
    end = qMax(end, readTotal);
    // A part frame at the end is dropped: it would shift every later sample off its frame.
    const qint64 size = samples.size() - samples.size() % frameBytes;
    segments.push_back({end, size, step, samples.left(size)});
    end += size;
    // Rounded down to whole frames: at 88200 bytes a second and 2 a frame, 5 ms is 441 bytes, cut
    // to 440.
    const qint64 pause = qint64(pauseMs) * perSecond / 1000 / frameBytes * frameBytes;
    if (pause > 0) {
        segments.push_back({end, pause, step, QByteArray()});
        end += pause;
    }
    emit readyRead();
}

void RecitationStream::clearQueued()
{
    // Segments not begun go; one partly read is cut to what was read, so stepAt() still answers
    // for bytes already handed over.
    while (!segments.empty() && segments.back().start >= readTotal)
        segments.pop_back();
    if (!segments.empty()) {
        Segment &last = segments.back();
        last.size = qMin(last.size, readTotal - last.start);
        if (!last.samples.isEmpty())
            last.samples.truncate(last.size);
    }
    end = readTotal;
}

int RecitationStream::stepAt(qint64 byte) const
{
    // Starts ascend, so the first one from the back at or before the byte decides. With segments
    // 0–100 and 150–200, byte 120 gives -1.
    for (auto s = segments.crbegin(); s != segments.crend(); ++s) {
        if (byte >= s->start)
            return byte < s->start + s->size ? s->step : -1;
    }
    return -1;
}

qint64 RecitationStream::bytesAvailable() const
{
    // Never dry: silence stands in for what has not come yet.
    return QIODevice::bytesAvailable() + qMax<qint64>(queuedBytes(), perSecond / 10);
}

qint64 RecitationStream::readData(char *data, qint64 maxSize)
{
    maxSize -= maxSize % frameBytes;
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 at = readTotal + done;
        auto segment = segments.cbegin();
        while (segment != segments.cend() && segment->start + segment->size <= at)
            ++segment;
        if (segment == segments.cend() || segment->start > at) {
            // Nothing queued here: silence, up to what comes next.
            const qint64 gap = segment == segments.cend() ? maxSize - done
                                                          : qMin(maxSize - done, segment->start - at);
            // Silence counts in readTotal too, which can so pass end; append() catches up from
            // there.
            std::memset(data + done, 0, size_t(gap));
            done += gap;
            continue;
        }
        const qint64 offset = at - segment->start;
        const qint64 n = qMin(maxSize - done, segment->size - offset);
        if (segment->samples.isEmpty())
            std::memset(data + done, 0, size_t(n));
        else
            std::memcpy(data + done, segment->samples.constData() + offset, size_t(n));
        done += n;
    }
    readTotal += done;
    const qint64 forget = readTotal - KeptSeconds * perSecond;
    while (!segments.empty() && segments.front().start + segments.front().size < forget)
        segments.pop_front();
    return done;
}

qint64 RecitationStream::writeData(const char *, qint64)
{
    return -1;
}
