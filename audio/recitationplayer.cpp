#include "audio/recitationplayer.h"

#include "audio/devicemixformat.h"
#include "audio/recitationdownloads.h"
#include "audio/recitationstream.h"
#include "audio/recitationtempo.h"
#include "audio/versereader.h"

#include <QAudioSink>
#include <QDir>
#include <QMediaDevices>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

RecitationPlayer::RecitationPlayer(RecitationDownloads *downloads, QObject *parent)
    : QObject(parent)
    , downloads(downloads)
    , stream(new RecitationStream(this))
    , ticker(new QTimer(this))
    , pauseAfterReading(new QTimer(this))
{
    pauseAfterReading->setSingleShot(true);
    // A pause as long as asked: a coarse timer may end it 5% early.
    pauseAfterReading->setTimerType(Qt::PreciseTimer);
    connect(pauseAfterReading, &QTimer::timeout, this, &RecitationPlayer::afterReading);
    // The mark follows the sound within a frame or two of the screen.
    ticker->setInterval(40);
    connect(ticker, &QTimer::timeout, this, &RecitationPlayer::follow);
    connect(&decoding, &QFutureWatcherBase::finished, this, &RecitationPlayer::decoded);
    connect(downloads, &RecitationDownloads::fetched, this, &RecitationPlayer::fetchedOne);
    connect(downloads, &RecitationDownloads::failed, this, &RecitationPlayer::fetchFailed);
}

RecitationPlayer::~RecitationPlayer()
{
    // A file being decoded takes milliseconds: waited for, not abandoned.
    decoding.waitForFinished();
    // The sink pulls from the stream, and both are deleted later as children of this object;
    // stopped first, it cannot read from a stream already gone.
    if (sink)
        sink->stop();
}

void RecitationPlayer::setReciter(const Reciter &reciter)
{
    const bool again = playing != Stopped && reciter.id != current.id;
    current = reciter;
    // The verse sounding, from the new reciter.
    if (again && soundingStep >= 0)
        startFrom(soundingPosition());
}

void RecitationPlayer::setVolume(qreal level)
{
    volume = qBound(0.0, level, 1.0);
    if (sink)
        sink->setVolume(volume);
    if (reader)
        reader->setVolume(volume);
}

void RecitationPlayer::setMeaning(VerseReader *verseReader, const Meaning &text)
{
    if (reader)
        disconnect(reader, nullptr, this, nullptr);
    reader = verseReader;
    meaning = text;
    if (!reader)
        return;
    reader->setVolume(volume);
    connect(reader, &VerseReader::finished, this, &RecitationPlayer::readingDone);
    connect(reader, &VerseReader::failed, this, [this](const QString &reason) {
        if (!readingStep)
            return;
        failure = Failure{laid.at(*readingStep).verse, reason};
        failNow();
    });
}

void RecitationPlayer::setListening(Listening listening)
{
    if (listening == mode)
        return;
    mode = listening;
    if (playing != Stopped)
        startFrom(soundingPosition());
}

bool RecitationPlayer::reads() const
{
    return mode != RecitationOnly && reader && meaning && reader->canRead();
}

bool RecitationPlayer::recites() const
{
    return mode != MeaningOnly || !reads();
}

void RecitationPlayer::setSpeed(double asked)
{
    asked = qBound(RecitationTempo::Slowest, asked, RecitationTempo::Fastest);
    if (qFuzzyCompare(asked, speed))
        return;
    speed = asked;
    if (playing != Stopped && soundingStep >= 0)
        startFrom(soundingPosition());
}

void RecitationPlayer::setStopAfter(const Verse &verse)
{
    queue.setStopAfter(verse);
    // Verses already laid in the stream past the new end are laid again from
    // the verse sounding, as for a change of speed.
    const qsizetype at = shown.indexOf(verse);
    if (playing != Stopped && soundingStep >= 0 && at >= soundingPosition() && at < queue.position())
        startFrom(soundingPosition());
}

void RecitationPlayer::play(const QList<Verse> &verses, qsizetype from,
                            const RecitationQueue::Settings &asked)
{
    shown = verses;
    queue = RecitationQueue(shown, from, asked);
    startFrom(-1);
}

// Everything queued goes; the queue's next step plays at once (or the verse
// at index verse, when one is given).
void RecitationPlayer::startFrom(qsizetype verse)
{
    if (verse >= 0)
        queue.stepTo(verse);
    ++generation;
    waitingForFile = false;
    failure.reset();
    dropReading();
    soundingStep = -1;
    stream->clearQueued();
    // What the device holds still is dropped too, with the device: Qt 6.4's
    // PulseAudio sink, stopped and started again, may stop pulling for good.
    // A new one opens once enough is decoded.
    closeSink();
    if (queue.atEnd()) {
        stop();
        return;
    }
    setState(Playing);
    ticker->start();
    fill();
}

void RecitationPlayer::pause()
{
    if (playing != Playing)
        return;
    if (sink)
        sink->suspend();
    if (readingStarted)
        reader->pause();
    if (pauseAfterReading->isActive()) {
        pauseLeftMs = qMax(1, pauseAfterReading->remainingTime());
        pauseAfterReading->stop();
    }
    setState(Paused);
}

void RecitationPlayer::resume()
{
    if (playing != Paused)
        return;
    if (sink)
        sink->resume();
    setState(Playing);
    if (readingStarted && reader->isPaused())
        reader->resume();
    if (pauseLeftMs > 0)
        pauseAfterReading->start(std::exchange(pauseLeftMs, 0));
}

void RecitationPlayer::stop()
{
    ++generation;
    waitingForFile = false;
    failure.reset();
    dropReading();
    if (sink)
        sink->stop();
    stream->clearQueued();
    ticker->stop();
    soundingStep = -1;
    sounding = Verse();
    setState(Stopped);
}

// With 7 verses shown and the one at index 6 sounding, this stops playing, and finished is not
// emitted.
void RecitationPlayer::next()
{
    if (playing == Stopped)
        return;
    const qsizetype at = soundingPosition();
    if (at + 1 >= shown.size()) {
        stop();
        return;
    }
    startFrom(at + 1);
}

void RecitationPlayer::previous()
{
    if (playing == Stopped)
        return;
    startFrom(qMax<qsizetype>(0, soundingPosition() - 1));
}

void RecitationPlayer::setState(State state)
{
    if (state == playing)
        return;
    playing = state;
    emit stateChanged(state);
}

// Keeps AheadMs of sound decoded past what the device reads; the files of
// the steps after it are fetched meanwhile.
void RecitationPlayer::fill()
{
    if (playing == Stopped || waitingForFile || decoding.isRunning() || queue.atEnd() || failure
        || readingStep)
        return;
    if (sink && stream->queuedMs() >= AheadMs)
        return;
    const RecitationQueue::Step step = queue.current();
    if (!recites()) {
        // Read alone: nothing fetched, decoded or laid in the stream.
        readingStep = int(laid.size());
        recitedMs = 0;
        laid.append(step);
        laidPositions.append(queue.position());
        queue.advance();
        if (playing == Playing && allSounded(audibleByte()))
            startReading();
        return;
    }
    if (!downloads->has(current, step.file)) {
        if (current.isLocal()) {
            failAt(step, tr("文件夹里没有 %1").arg(QDir::toNativeSeparators(downloads->pathOf(current, step.file))));
            return;
        }
        waitingForFile = true;
        downloads->fetch(current, {step.file}, true);
        // What is decoded plays meanwhile.
        hearQueued();
        return;
    }
    if (!current.isLocal()) {
        QList<Verse> coming;
        for (const RecitationQueue::Step &later : queue.ahead(8))
            coming.append(later.file);
        downloads->fetch(current, coming);
    }
    decodingGeneration = generation;
    const QString path = downloads->pathOf(current, step.file);
    if (!deviceFormat) {
        const QAudioFormat mix = deviceMixFormat();
        deviceFormat = mix.isValid() && mix.channelCount() <= 2 ? mix : QAudioFormat();
    }
    decoding.setFuture(QtConcurrent::run([path, speed = speed, device = *deviceFormat] {
        Decoded decoded;
        if (const auto pcm = RecitationDecoder::decode(path, &decoded.problem, device.sampleRate(),
                                                       device.channelCount())) {
            decoded.pcm = RecitationTempo::atSpeed(*pcm, speed);
            if (device.sampleFormat() == QAudioFormat::Float)
                decoded.pcm = RecitationDecoder::toFloat(decoded.pcm);
        }
        return decoded;
    }));
}

void RecitationPlayer::decoded()
{
    if (decodingGeneration != generation || playing == Stopped) {
        fill();
        return;
    }
    const Decoded done = decoding.result();
    const RecitationQueue::Step step = queue.current();
    if (!done.problem.isEmpty()) {
        failAt(step, done.problem);
        return;
    }
    QAudioFormat format;
    format.setSampleRate(done.pcm.rate);
    format.setChannelCount(done.pcm.channels);
    format.setSampleFormat(done.pcm.sampleBytes == 4 ? QAudioFormat::Float : QAudioFormat::Int16);
    if (sink && format != sinkFormat)
        openSink(format);
    else if (!sink)
        stream->setFormat(format.sampleRate(), format.bytesPerFrame());
    laidFormat = format;
    const qint64 pauseMs = step.pauseAsVerse ? done.pcm.milliseconds() : step.pauseMs;
    // Read after its sound: the pause comes after the reading.
    const bool readAfter = reads();
    stream->append(int(laid.size()), done.pcm.samples, readAfter ? 0 : int(pauseMs));
    if (readAfter) {
        readingStep = int(laid.size());
        recitedMs = done.pcm.milliseconds();
    }
    laid.append(step);
    laidPositions.append(queue.position());
    queue.advance();
    // The device starts with a second or more in hand (or all there is to
    // lay for now): on a slow or busy machine the next file's decoding has
    // that long before the stream runs dry.
    if (!sink && (stream->queuedMs() >= PrimeMs || queue.atEnd() || readingStep))
        openSink(format);
    fill();
}

// The device opened for what is decoded, without waiting for a second of it.
void RecitationPlayer::hearQueued()
{
    if (!sink && stream->queuedBytes() > 0)
        openSink(laidFormat);
}

void RecitationPlayer::closeSink()
{
    if (!sink)
        return;
    sink->stop();
    delete sink;
    sink = nullptr;
}

void RecitationPlayer::openSink(const QAudioFormat &format)
{
    closeSink();
    sinkFormat = format;
    stream->setFormat(format.sampleRate(), format.bytesPerFrame());
    sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
    sink->setVolume(volume);
    sinkStart = stream->bytesRead();
    sink->start(stream);
    if (playing == Paused)
        sink->suspend();
}

qint64 RecitationPlayer::audibleByte() const
{
    if (!sink)
        return -1;
    const qint64 processed = sink->processedUSecs() * sinkFormat.sampleRate() / 1000000 * sinkFormat.bytesPerFrame();
#ifdef Q_OS_WIN
    // Qt's WASAPI sink counts what it has written into the device's buffer
    // (half a second), not what has sounded: what waits there is not heard yet.
    return sinkStart + processed - qMax<qint64>(0, sink->bufferSize() - sink->bytesFree());
#else
    return sinkStart + processed;
#endif
}

void RecitationPlayer::fetchedOne(int sura, int aya)
{
    // Files fetched ahead of need are announced here too; only the one the current step waits for
    // sets decoding going.
    if (!waitingForFile || queue.atEnd() || !(queue.current().file == Verse{sura, aya}))
        return;
    waitingForFile = false;
    fill();
}

void RecitationPlayer::fetchFailed(int sura, int aya, const QString &reason)
{
    if (!waitingForFile || queue.atEnd() || !(queue.current().file == Verse{sura, aya}))
        return;
    waitingForFile = false;
    failAt(queue.current(), reason);
}

void RecitationPlayer::failAt(const RecitationQueue::Step &step, const QString &reason)
{
    failure = Failure{step.verse, reason};
    // What is decoded before it is heard first.
    hearQueued();
    // Nothing before it to hear: at once.
    if (!sink || audibleByte() >= stream->endOfSound())
        failNow();
}

void RecitationPlayer::failNow()
{
    // Copied first because stop clears failure; the signal goes out last, so a slot may start
    // playing again.
    const Failure now = *failure;
    stop();
    emit failed(now.verse.sura, now.verse.aya, now.reason);
}

// Where the verse sounding is among those shown; the next to lay before one sounds.
qsizetype RecitationPlayer::soundingPosition() const
{
    return soundingStep >= 0 ? laidPositions.at(soundingStep) : queue.position();
}

// Everything laid in the stream has been heard (or nothing was).
bool RecitationPlayer::allSounded(qint64 byte) const
{
    return byte < 0 || byte >= stream->endOfSound();
}

void RecitationPlayer::follow()
{
    const qint64 byte = audibleByte();
    const int step = byte < 0 ? -1 : stream->stepAt(byte);
    if (step >= 0 && step != soundingStep && step < laid.size()) {
        soundingStep = step;
        const RecitationQueue::Step &now = laid.at(step);
        sounding = now.verse;
        emit versePlaying(now.verse.sura, now.verse.aya, now.basmala);
    }
    if (failure && allSounded(byte)) {
        failNow();
        return;
    }
    if (readingStep && !readingStarted && playing == Playing && allSounded(byte))
        startReading();
    fill();
    const bool allLaid = queue.atEnd() && !decoding.isRunning() && !waitingForFile && !readingStep;
    if (allLaid && !laid.isEmpty() && allSounded(byte)) {
        stop();
        emit finished();
    }
}

void RecitationPlayer::startReading()
{
    readingStarted = true;
    const RecitationQueue::Step &step = laid.at(*readingStep);
    if (soundingStep != *readingStep) {
        soundingStep = *readingStep;
        sounding = step.verse;
        emit versePlaying(step.verse.sura, step.verse.aya, step.basmala);
    }
    readClock.start();
    reader->read(meaning(step));
}

void RecitationPlayer::readingDone()
{
    if (!readingStarted)
        return;
    const RecitationQueue::Step &step = laid.at(*readingStep);
    // As long as the verse: its recitation, or its reading when read alone.
    const qint64 pauseMs = !step.pauseAsVerse ? step.pauseMs
            : recitedMs > 0                   ? recitedMs
                                              : readClock.elapsed();
    if (pauseMs > 0)
        pauseAfterReading->start(int(pauseMs));
    else
        afterReading();
}

void RecitationPlayer::afterReading()
{
    readingStep.reset();
    readingStarted = false;
    follow();
}

void RecitationPlayer::dropReading()
{
    if (std::exchange(readingStarted, false))
        reader->stop();
    readingStep.reset();
    pauseAfterReading->stop();
    pauseLeftMs = 0;
}
