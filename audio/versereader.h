#ifndef VERSEREADER_H
#define VERSEREADER_H

#include "audio/voiceengine.h"

#include <QStringList>

// Reads a verse's translation aloud with the system's voice, sentence by
// sentence: a pause stops the voice at once, and the sentence it was in is
// said again from its start on resuming. Only a Chinese voice reads: where
// the system has none, nothing is read by another. The engine may take a
// while to start: until ready(), no voice. Owns its engine; GUI thread.
class VerseReader : public QObject
{
    Q_OBJECT

public:
    // engine: taken over; null: the system's.
    explicit VerseReader(QObject *parent, VoiceEngine *engine = nullptr);

    const VoiceEngine *voiceEngine() const { return engine; }
    // The engine's Chinese voices; the one reading (empty: none).
    QList<VoiceEngine::Voice> chineseVoices() const;
    QString voice() const { return chosen; }
    // A Chinese voice by its id; empty or unknown: the first Chinese one.
    // False when there is none (or the engine is still starting: then it is
    // chosen once it has).
    bool chooseVoice(const QString &id);
    bool isReady() const { return engine->isReady(); }
    bool canRead() const { return !chosen.isEmpty(); }
    // What the reader is told when there is no Chinese voice to read with.
    QString missingVoiceProblem() const;
    void setRate(double rate);
    void setVolume(double volume);

    void read(const QStringList &sentences);
    void pause();
    void resume();
    void stop();
    bool isReading() const { return at >= 0; }
    bool isPaused() const { return paused; }

    static bool isChinese(const QLocale &locale);

signals:
    // The engine has started; its voices are known, one chosen if it can.
    void ready();
    // The last sentence has been said.
    void finished();
    // The voice failed; reading stopped.
    void failed(const QString &reason);

private:
    void sayNext();

    VoiceEngine *engine = nullptr;
    QString chosen;
    QString wanted; // the voice asked for
    QStringList sentences;
    qsizetype at = -1; // the sentence being said; -1: not reading
    bool paused = false;
};

#endif // VERSEREADER_H
