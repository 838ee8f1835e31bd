#ifndef SAPIVOICEENGINE_H
#define SAPIVOICEENGINE_H

#include "audio/voiceengine.h"

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

struct ISpVoice;

// The system's voice on Windows: SAPI's own voices (a Chinese Windows has
// Chinese ones; others add them with a speech pack), through COM. Whether a
// text has been said is asked of the voice every few tens of milliseconds.
class SapiVoiceEngine : public VoiceEngine
{
    Q_OBJECT

public:
    explicit SapiVoiceEngine(QObject *parent);
    ~SapiVoiceEngine() override;

    QString name() const override { return QStringLiteral("sapi"); }
    QString problem() const override { return startProblem; }
    QList<Voice> voices() const override;
    bool setVoice(const QString &id) override;
    void setRate(double rate) override;
    void setVolume(double volume) override;
    void say(const QString &text) override;
    void stop() override;

private:
    void poll();

    ISpVoice *voice = nullptr;
    bool comStarted = false;
    QString startProblem;
    QTimer *poller = nullptr;
};

#endif // SAPIVOICEENGINE_H
