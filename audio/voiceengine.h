#ifndef VOICEENGINE_H
#define VOICEENGINE_H

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

// The system's voice, as the reader of a translation needs it: its voices
// with their languages, one chosen, a rate, one text said at a time and
// stopped at once. Qt Speech's (speech-dispatcher on Linux, SAPI on Windows),
// or the tests' own. Lives on the GUI thread.
class VoiceEngine : public QObject
{
    Q_OBJECT

public:
    struct Voice
    {
        QString id; // the engine's own name for it
        QString name; // as the reader sees it
        QLocale locale;
    };

    using QObject::QObject;

    // The engine's name ("speechd", "sapi"); empty where there is none.
    virtual QString name() const = 0;
    // Started (or failed to): its voices known. ready() says when.
    virtual bool isReady() const { return true; }
    // Why it could not start; empty when it did.
    virtual QString problem() const = 0;
    // Its voices; at least every Chinese one.
    virtual QList<Voice> voices() const = 0;
    virtual bool setVoice(const QString &id) = 0;
    // -1 (slowest) to 1 (fastest); 0 the voice's own.
    virtual void setRate(double rate) = 0;
    virtual void setVolume(double volume) = 0;
    // The text is said; spoken() once it has been, unless stopped first.
    virtual void say(const QString &text) = 0;
    virtual void stop() = 0;

    // The engine of this system.
    static VoiceEngine *create(QObject *parent);

signals:
    void ready();
    void spoken();
    void failed(const QString &reason);
};

#endif // VOICEENGINE_H
