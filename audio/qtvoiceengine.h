#ifndef QTVOICEENGINE_H
#define QTVOICEENGINE_H

#include "audio/voiceengine.h"

#include <QTextToSpeech>

// The system's voice through Qt Speech: its default engine
// (speech-dispatcher on Linux), or the one named.
class QtVoiceEngine : public VoiceEngine
{
    Q_OBJECT

public:
    explicit QtVoiceEngine(QObject *parent, const QString &engine = QString());

    QString name() const override;
    QString problem() const override;
    QList<Voice> voices() const override;
    bool setVoice(const QString &id) override;
    void setRate(double rate) override;
    void setVolume(double volume) override;
    void say(const QString &text) override;
    void stop() override;

private:
    void stateChanged(QTextToSpeech::State state);
    void listVoices() const;

    QTextToSpeech *speech = nullptr;
    bool saying = false; // a text said and not yet spoken nor stopped
    bool started = false; // the engine has begun saying it
    // Every language's voices, asked once.
    mutable QList<Voice> all;
    mutable QHash<QString, QVoice> byId;
};

#endif // QTVOICEENGINE_H
