#include "audio/qtvoiceengine.h"

#include <utility>

QtVoiceEngine::QtVoiceEngine(QObject *parent, const QString &engine)
    : VoiceEngine(parent)
    , speech(engine.isEmpty() ? new QTextToSpeech(this) : new QTextToSpeech(engine, this))
{
    connect(speech, &QTextToSpeech::stateChanged, this, &QtVoiceEngine::stateChanged);
}

QString QtVoiceEngine::name() const
{
    return speech->engine();
}

QString QtVoiceEngine::problem() const
{
    if (QTextToSpeech::availableEngines().isEmpty())
        return tr("没有语音引擎");
    if (speech->state() == QTextToSpeech::Error)
        return speech->errorString();
    return QString();
}

QList<VoiceEngine::Voice> QtVoiceEngine::voices() const
{
    if (byId.isEmpty())
        listVoices();
    return all;
}

// Most engines list only the current language's voices: each language asked
// in turn. speech-dispatcher names Mandarin "cmn", a code Qt 6.4's QLocale
// does not know, so its voices come with the C locale; their names say it.
void QtVoiceEngine::listVoices() const
{
    const QLocale current = speech->locale();
    for (const QLocale &locale : speech->availableLocales()) {
        speech->setLocale(locale);
        for (const QVoice &voice : speech->availableVoices()) {
            if (byId.contains(voice.name()))
                continue;
            QLocale spoken = voice.locale();
            if (spoken == QLocale::c() && voice.name().startsWith(QLatin1String("Chinese")))
                spoken = QLocale(QLocale::Chinese, QLocale::China);
            byId.insert(voice.name(), voice);
            all.append({voice.name(), voice.name(), spoken});
        }
    }
    speech->setLocale(current);
}

bool QtVoiceEngine::setVoice(const QString &id)
{
    if (byId.isEmpty())
        listVoices();
    const auto voice = byId.constFind(id);
    if (voice == byId.cend())
        return false;
    speech->setVoice(*voice);
    return speech->voice().name() == id;
}

void QtVoiceEngine::setRate(double rate)
{
    speech->setRate(qBound(-1.0, rate, 1.0));
}

void QtVoiceEngine::setVolume(double volume)
{
    speech->setVolume(qBound(0.0, volume, 1.0));
}

void QtVoiceEngine::say(const QString &text)
{
    saying = true;
    started = false;
    speech->say(text);
}

void QtVoiceEngine::stop()
{
    saying = false;
    speech->stop(QTextToSpeech::BoundaryHint::Immediate);
}

void QtVoiceEngine::stateChanged(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Speaking:
        started = true;
        break;
    case QTextToSpeech::Ready:
        if (saying && started) {
            saying = false;
            emit spoken();
        }
        break;
    case QTextToSpeech::Error:
        if (std::exchange(saying, false))
            emit failed(speech->errorString());
        break;
    case QTextToSpeech::Paused:
        break;
    }
}
