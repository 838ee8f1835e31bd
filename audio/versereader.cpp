/*
 * Walks through a list of sentences, one engine call at a time. sayNext() says the sentence at
 * index at, the engine's spoken() moves at on and calls it again, and past the last one finished()
 * goes out. An index of -1 means not reading, which makes late signals and queued calls harmless.
 */
#include "audio/versereader.h"

#include <algorithm>
#include <utility>

VerseReader::VerseReader(QObject *parent, VoiceEngine *voiceEngine)
    : QObject(parent)
    , engine(voiceEngine ? voiceEngine : VoiceEngine::create(this))
{
    engine->setParent(this);
    connect(engine, &VoiceEngine::spoken, this, [this] {
        // A spoken() that comes after a pause must not move on, or resume() would skip a sentence.
        if (at < 0 || paused)
            return;
        ++at;
        sayNext();
    });
    connect(engine, &VoiceEngine::failed, this, [this](const QString &reason) {
        if (at < 0)
            return;
        // Reset before the signal, so that a listener finds reading over and can call read()
        // again.
        at = -1;
        paused = false;
        emit failed(reason);
    });
    connect(engine, &VoiceEngine::ready, this, [this] {
        // The voice asked for while the engine was starting is tried again now that the voices are
        // known.
        chooseVoice(wanted);
        emit ready();
    });
    chooseVoice(QString());
}

bool VerseReader::isChinese(const QLocale &locale)
{
    return locale.language() == QLocale::Chinese || locale.language() == QLocale::Cantonese;
}

// Mandarin first, then the other Chinese; a voice's variants ("…+Adam")
// after the voice itself.
QList<VoiceEngine::Voice> VerseReader::chineseVoices() const
{
    QList<VoiceEngine::Voice> chinese;
    for (const VoiceEngine::Voice &voice : engine->voices()) {
        if (isChinese(voice.locale))
            chinese.append(voice);
    }
    const auto rank = [](const VoiceEngine::Voice &voice) {
        // Mandarin 0, its variants 1, other Chinese 2, their variants 3; the stable sort keeps the
        // engine's order among equals.
        return int(voice.locale.language() != QLocale::Chinese) * 2 + int(voice.id.contains(QLatin1Char('+')));
    };
    std::stable_sort(chinese.begin(), chinese.end(),
                     [&](const VoiceEngine::Voice &a, const VoiceEngine::Voice &b) { return rank(a) < rank(b); });
    return chinese;
}

bool VerseReader::chooseVoice(const QString &id)
{
    wanted = id;
    const QList<VoiceEngine::Voice> chinese = chineseVoices();
    // Cleared first, so canRead() is false if no voice can be set.
    chosen.clear();
    if (chinese.isEmpty())
        return false;
    auto voice = std::find_if(chinese.cbegin(), chinese.cend(),
                              [&](const VoiceEngine::Voice &v) { return v.id == id; });
    if (voice == chinese.cend())
        voice = chinese.cbegin();
    if (engine->setVoice(voice->id))
        chosen = voice->id;
    return !chosen.isEmpty();
}

QString VerseReader::missingVoiceProblem() const
{
    const QString why = engine->problem().isEmpty() ? tr("系统里没有中文语音") : engine->problem();
#ifdef Q_OS_WIN
    return tr("%1，译文无法朗读。请在“设置 > 时间和语言 > 语音”里添加中文语音包。").arg(why);
#else
    return tr("%1，译文无法朗读。请安装 speech-dispatcher-espeak-ng（其中文普通话语音为 cmn）。").arg(why);
#endif
}

void VerseReader::setRate(double rate)
{
    engine->setRate(rate);
}

void VerseReader::setVolume(double volume)
{
    engine->setVolume(volume);
}

void VerseReader::read(const QStringList &text)
{
    // Also clears a pause left from the text before.
    stop();
    sentences = text;
    sentences.removeAll(QString());
    at = 0;
    // Nothing to say is said at once, though never before read() returns.
    if (sentences.isEmpty())
        QMetaObject::invokeMethod(this, &VerseReader::sayNext, Qt::QueuedConnection);
    else
        sayNext();
}

void VerseReader::sayNext()
{
    if (at < 0 || paused)
        return;
    if (at >= sentences.size()) {
        // As with a failure, the index is reset before the signal.
        at = -1;
        emit finished();
        return;
    }
    engine->say(sentences.at(at));
}

void VerseReader::pause()
{
    if (at < 0 || paused)
        return;
    // Set before the engine stops, so a signal sent while stopping is ignored; at stays on the
    // sentence to repeat.
    paused = true;
    engine->stop();
}

void VerseReader::resume()
{
    if (!std::exchange(paused, false) || at < 0)
        return;
    sayNext();
}

void VerseReader::stop()
{
    paused = false;
    // The engine is stopped only if something was being read, paused or not.
    if (std::exchange(at, -1) >= 0)
        engine->stop();
}
