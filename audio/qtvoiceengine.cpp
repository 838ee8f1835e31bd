#include "audio/qtvoiceengine.h"

#include <utility>

QtVoiceEngine::QtVoiceEngine(QObject *parent, const QString &engine)
    : VoiceEngine(parent)
    , home(new QObject)
{
    // SAPI's engine starts in milliseconds, in the GUI thread's apartment:
    // made on a thread of its own, under Wine it kept the process from ending.
#ifndef Q_OS_WIN
    thread.setObjectName(QStringLiteral("speech"));
    home->moveToThread(&thread);
    connect(&thread, &QThread::finished, home, &QObject::deleteLater);
    thread.start();
#endif
    const auto begin = [this, engine] {
        const Started done = start(engine);
        QMetaObject::invokeMethod(this, [this, done] {
            engineName = done.name;
            startProblem = done.problem;
            all = done.voices;
            byId = done.byId;
            started = true;
            emit ready();
        });
    };
    // Queued on the GUI thread too: ready() comes once the maker has connected to it.
    QMetaObject::invokeMethod(home, begin, Qt::QueuedConnection);
}

QtVoiceEngine::~QtVoiceEngine()
{
    thread.quit();
    thread.wait();
#ifdef Q_OS_WIN
    delete home;
#endif
}

// Every voice of the languages that may be Chinese: each language asked in
// turn, as most engines list only the current one's. speech-dispatcher names
// Mandarin "cmn", a code Qt 6.4's QLocale does not know, so its voices come
// with the C locale; their names say it.
QtVoiceEngine::Started QtVoiceEngine::start(const QString &engine)
{
    Started done;
    if (QTextToSpeech::availableEngines().isEmpty()) {
        done.problem = tr("没有语音引擎");
        return done;
    }
    speech = engine.isEmpty() ? new QTextToSpeech(home) : new QTextToSpeech(engine, home);
    done.name = speech->engine();
    if (speech->state() == QTextToSpeech::Error) {
        done.problem = speech->errorString();
        return done;
    }
    connect(speech, &QTextToSpeech::stateChanged, home, [this](QTextToSpeech::State state) {
        const QString error = state == QTextToSpeech::Error ? speech->errorString() : QString();
        QMetaObject::invokeMethod(this, [this, state, error] { stateChanged(state, error); });
    });
    const QLocale current = speech->locale();
    for (const QLocale &locale : speech->availableLocales()) {
        if (locale != QLocale::c() && locale.language() != QLocale::Chinese
            && locale.language() != QLocale::Cantonese)
            continue;
        speech->setLocale(locale);
        for (const QVoice &voice : speech->availableVoices()) {
            if (done.byId.contains(voice.name()))
                continue;
            QLocale spoken = voice.locale();
            if (spoken == QLocale::c() && voice.name().startsWith(QLatin1String("Chinese")))
                spoken = QLocale(QLocale::Chinese, QLocale::China);
            done.byId.insert(voice.name(), voice);
            done.voices.append({voice.name(), voice.name(), spoken});
        }
    }
    speech->setLocale(current);
    return done;
}

bool QtVoiceEngine::setVoice(const QString &id)
{
    const auto voice = byId.constFind(id);
    if (voice == byId.cend())
        return false;
    QMetaObject::invokeMethod(home, [this, chosen = *voice] { speech->setVoice(chosen); });
    return true;
}

void QtVoiceEngine::setRate(double rate)
{
    if (started && startProblem.isEmpty())
        QMetaObject::invokeMethod(home, [this, rate] { speech->setRate(qBound(-1.0, rate, 1.0)); });
}

void QtVoiceEngine::setVolume(double volume)
{
    if (started && startProblem.isEmpty())
        QMetaObject::invokeMethod(home, [this, volume] { speech->setVolume(qBound(0.0, volume, 1.0)); });
}

void QtVoiceEngine::say(const QString &text)
{
    if (!started || !startProblem.isEmpty()) {
        emit failed(startProblem);
        return;
    }
    saying = true;
    begun = false;
    QMetaObject::invokeMethod(home, [this, text] { speech->say(text); });
}

void QtVoiceEngine::stop()
{
    saying = false;
    if (started && startProblem.isEmpty())
        QMetaObject::invokeMethod(home, [this] { speech->stop(QTextToSpeech::BoundaryHint::Immediate); });
}

void QtVoiceEngine::stateChanged(QTextToSpeech::State state, const QString &error)
{
    switch (state) {
    case QTextToSpeech::Speaking:
        begun = saying;
        break;
    case QTextToSpeech::Ready:
        if (saying && begun) {
            saying = false;
            emit spoken();
        }
        break;
    case QTextToSpeech::Error:
        if (std::exchange(saying, false))
            emit failed(error);
        break;
    case QTextToSpeech::Paused:
        break;
    }
}
