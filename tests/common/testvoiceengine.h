#ifndef TESTVOICEENGINE_H
#define TESTVOICEENGINE_H

#include "audio/voiceengine.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

// A voice for the tests: says nothing aloud, takes msPerCharacter for each
// character of a text, and writes down what it was asked to say and stop.
class TestVoiceEngine : public VoiceEngine
{
    Q_OBJECT

public:
    explicit TestVoiceEngine(const QList<Voice> &voices, QObject *parent = nullptr)
        : VoiceEngine(parent)
        , known(voices)
    {
        clock.start();
        saying.setSingleShot(true);
        connect(&saying, &QTimer::timeout, this, [this] {
            write(QStringLiteral("spoken ") + current);
            emit spoken();
        });
    }

    // The log, with the time since the engine was made.
    void write(const QString &entry)
    {
        log.append(entry);
        times.append(clock.elapsed());
    }
    // When an entry was written; -1 if it never was.
    qint64 timeOf(const QString &entry) const
    {
        const qsizetype at = log.indexOf(entry);
        return at < 0 ? -1 : times.at(at);
    }

    static QList<Voice> chineseAndEnglish()
    {
        return {{QStringLiteral("en"), QStringLiteral("English"), QLocale(QLocale::English)},
                {QStringLiteral("zh+f"), QStringLiteral("Chinese+f"), QLocale(QLocale::Chinese)},
                {QStringLiteral("zh"), QStringLiteral("Chinese"), QLocale(QLocale::Chinese)},
                {QStringLiteral("yue"), QStringLiteral("Cantonese"), QLocale(QLocale::Cantonese)}};
    }

    QString name() const override { return QStringLiteral("test"); }
    bool isReady() const override { return started; }
    // For an engine made with started false: it has started now.
    void finishStarting()
    {
        started = true;
        emit ready();
    }
    QString problem() const override { return QString(); }
    QList<Voice> voices() const override { return known; }
    bool setVoice(const QString &id) override
    {
        for (const Voice &voice : known) {
            if (voice.id == id)
                chosen = id;
        }
        return chosen == id;
    }
    void setRate(double r) override { rate = r; }
    void setVolume(double) override {}
    void say(const QString &text) override
    {
        current = text;
        write(QStringLiteral("say ") + text);
        said.append(text);
        saying.start(int(text.size()) * msPerCharacter);
    }
    void stop() override
    {
        if (saying.isActive())
            write(QStringLiteral("stopped ") + current);
        saying.stop();
    }
    bool isSaying() const { return saying.isActive(); }

    QList<Voice> known;
    bool started = true; // false: still starting until finishStarting()
    QString chosen;
    double rate = 0;
    int msPerCharacter = 1;
    QStringList said; // every text said, in order
    QStringList log; // said, spoken and stopped, in order
    QList<qint64> times;
    QString current;

private:
    QTimer saying;
    QElapsedTimer clock;
};

#endif // TESTVOICEENGINE_H
