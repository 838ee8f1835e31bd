#ifndef QTVOICEENGINE_H
#define QTVOICEENGINE_H

#include "audio/voiceengine.h"

#include <QHash>
#include <QTextToSpeech>
#include <QThread>

// The system's voice through Qt Speech: its default engine (speech-dispatcher
// on Linux, SAPI on Windows), or the one named. Qt's speech-dispatcher engine
// asks for every voice as it starts, seconds on end: it lives on a thread of
// its own, and is ready once it has started there. SAPI's lives on the GUI
// thread.
class QtVoiceEngine : public VoiceEngine
{
    Q_OBJECT

public:
    explicit QtVoiceEngine(QObject *parent, const QString &engine = QString());
    ~QtVoiceEngine() override;

    QString name() const override { return engineName; }
    bool isReady() const override { return started; }
    QString problem() const override { return startProblem; }
    QList<Voice> voices() const override { return all; }
    bool setVoice(const QString &id) override;
    void setRate(double rate) override;
    void setVolume(double volume) override;
    void say(const QString &text) override;
    void stop() override;

private:
    struct Started
    {
        QString name;
        QString problem;
        QList<Voice> voices;
        QHash<QString, QVoice> byId;
    };
    // On the speech thread.
    Started start(const QString &engine);
    void stateChanged(QTextToSpeech::State state, const QString &error);

    QThread thread;
    QObject *home = nullptr; // lives on the speech's thread; owns the speech there
    QTextToSpeech *speech = nullptr; // touched on that thread only
    bool started = false;
    QString engineName;
    QString startProblem;
    QList<Voice> all;
    QHash<QString, QVoice> byId;
    bool saying = false; // a text said and not yet spoken nor stopped
    bool begun = false; // the engine has begun saying it
};

#endif // QTVOICEENGINE_H
