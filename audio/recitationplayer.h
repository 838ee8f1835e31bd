#ifndef RECITATIONPLAYER_H
#define RECITATIONPLAYER_H

#include "audio/recitationdecoder.h"
#include "audio/recitationqueue.h"
#include "audio/reciter.h"

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QAudioSink;
class QTimer;
QT_END_NAMESPACE

class RecitationDownloads;
class RecitationStream;
class VerseReader;

// Plays a reciter's verses in the queue's order as one stream: each file
// fetched first when it is not on disk, decoded on another thread a few
// seconds ahead of what sounds, and laid after the one before with nothing
// between them but the pauses asked for. Says which verse sounds as it
// changes. The audio device is opened on the first play, not before.
// With a verse reader, each step's translation is read after its sound (the
// next verse waits for it), or instead of it: then no file and no device.
// Lives on the GUI thread; owned by the window.
class RecitationPlayer : public QObject
{
    Q_OBJECT

public:
    using Verse = RecitationQueue::Verse;
    enum State { Stopped, Playing, Paused };
    Q_ENUM(State)
    enum Listening { RecitationOnly, RecitationThenMeaning, MeaningOnly };
    Q_ENUM(Listening)
    // A step's translation, as read after or instead of its sound.
    using Meaning = std::function<QStringList(const RecitationQueue::Step &step)>;

    RecitationPlayer(RecitationDownloads *downloads, QObject *parent);
    ~RecitationPlayer() override;

    void setReciter(const Reciter &reciter);
    const Reciter &reciter() const { return current; }
    State state() const { return playing; }
    // 0 to 1.
    void setVolume(qreal volume);
    // 0.5 to 2 times as fast, at the same pitch; the verse sounding starts
    // again at the new speed.
    void setSpeed(double speed);

    // The verses shown, from the one at index from, as settings say.
    void play(const QList<Verse> &shown, qsizetype from, const RecitationQueue::Settings &settings);
    void pause();
    void resume();
    void stop();
    // The verse after or before the one sounding, afresh.
    void next();
    void previous();
    // Playing stops after that verse (sura 0: at the end of what is shown),
    // the one playing now too.
    void setStopAfter(const Verse &verse);
    // The verse sounding (sura 0 when none).
    Verse verse() const { return sounding; }

    // Who reads the translation, and what. Without a reader that can read
    // (no Chinese voice), the recitation plays alone.
    void setMeaning(VerseReader *reader, const Meaning &meaning);
    // From the verse sounding, when playing.
    void setListening(Listening listening);
    Listening listening() const { return mode; }
    // What plays now: reading, reciting, or both.
    bool reads() const;
    bool recites() const;

    // How far ahead of what sounds the verses are decoded; how much before
    // the device starts.
    static constexpr int AheadMs = 4000;
    static constexpr int PrimeMs = 1000;

signals:
    void stateChanged(RecitationPlayer::State state);
    // The verse whose sound is heard now; a basmala is its sura's first verse's.
    void versePlaying(int sura, int aya, bool basmala);
    // Playing stopped on a verse it could not play.
    void failed(int sura, int aya, const QString &reason);
    // The last verse asked for has sounded.
    void finished();

private:
    struct Decoded
    {
        RecitationDecoder::Pcm pcm;
        QString problem;
    };
    void startFrom(qsizetype verse);
    void fill();
    void decoded();
    void fetchedOne(int sura, int aya);
    void fetchFailed(int sura, int aya, const QString &reason);
    void follow();
    void setState(State state);
    // A step that cannot play: said, and playing stopped, once what comes
    // before it has sounded.
    void failAt(const RecitationQueue::Step &step, const QString &reason);
    void failNow();
    qsizetype soundingPosition() const;
    void openSink(const QAudioFormat &format);
    void closeSink();
    void hearQueued();
    qint64 audibleByte() const;
    bool allSounded(qint64 byte) const;
    void startReading();
    void readingDone();
    void afterReading();
    void dropReading();

    RecitationDownloads *downloads = nullptr;
    Reciter current;
    QList<Verse> shown;
    RecitationQueue queue; // the next step to lay in the stream
    QList<RecitationQueue::Step> laid; // every step laid, by its number in the stream
    QList<qsizetype> laidPositions; // where among the verses shown each was
    bool waitingForFile = false;
    QFutureWatcher<Decoded> decoding;
    int generation = 0; // a decoding for an earlier start is dropped
    int decodingGeneration = 0;
    RecitationStream *stream = nullptr;
    QAudioSink *sink = nullptr;
    QAudioFormat sinkFormat;
    QAudioFormat laidFormat; // of the samples last laid in the stream
    // The device's own format where it must be handed exactly that, asked once.
    std::optional<QAudioFormat> deviceFormat;
    qint64 sinkStart = 0; // the stream's byte the device started at
    qreal volume = 1.0;
    double speed = 1.0;
    QTimer *ticker = nullptr;
    State playing = Stopped;
    struct Failure
    {
        Verse verse;
        QString reason;
    };
    std::optional<Failure> failure;
    Verse sounding;
    int soundingStep = -1;

    VerseReader *reader = nullptr;
    Meaning meaning;
    Listening mode = RecitationOnly;
    // The laid step whose translation is read once what is before it has
    // sounded; nothing is laid after it until then.
    std::optional<int> readingStep;
    bool readingStarted = false;
    qint64 recitedMs = 0; // the sound of the step being read
    QElapsedTimer readClock;
    QTimer *pauseAfterReading = nullptr;
    int pauseLeftMs = 0; // of the pause after a reading, while paused
};

#endif // RECITATIONPLAYER_H
