/*
 * Loads the scripture's XML into lookup tables, then draws from them and a seed the steps that a
 * random run plays on the window. readScripture() comes first, since randomSteps() takes its
 * keywords from those tables and needs at least one key. The draws share one generator, so adding,
 * dropping or moving one changes what a seed gives from there on. A step is plain text, its kind
 * before the first colon and its argument after it, as tst_RandomUse::perform() splits it again.
 */
#include "randomsteps.h"

#include "worker/resultlines.h"

#include <QFile>
#include <QRandomGenerator>
#include <QXmlStreamReader>

// A file that does not open gives an empty result, and broken XML gives what was read before the
// break. Neither is reported, so the caller has to check the number of keys.
Scripture readScripture(const QString &path)
{
    Scripture scripture;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return scripture;
    QXmlStreamReader xml(&file);
    // Both outlive a turn of the loop: an aya takes the id of the last sura opened, and a text the
    // key of the last aya.
    QString sura;
    QString key;
    // readNextStartElement() is also false at a closing tag, so atEnd() decides whether to go on.
    // It turns true at the document's end or after a parse error.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) {
            xml.readNext();
            continue;
        }
        if (xml.name() == QLatin1String("sura")) {
            sura = xml.attributes().value(QLatin1String("id")).toString();
        } else if (xml.name() == QLatin1String("aya")) {
            key = QStringLiteral("[%1:%2]").arg(sura, xml.attributes().value(QLatin1String("id")));
            scripture.keys.append(key);
        } else if (xml.name() == QLatin1String("qurantext")) {
            // Leaves the reader on the closing tag. A child element in the text would be an error,
            // which ends the loop.
            scripture.verses.insert(key, xml.readElementText());
        } else if (xml.name() == QLatin1String("arabic")) {
            scripture.originals.insert(key, xml.readElementText());
        }
        xml.readNext();
    }
    return scripture;
}

QList<Step> randomSteps(const Scripture &scripture, quint64 seed, int count)
{
    QRandomGenerator random(seed);
    const auto pick = [&random](const QStringList &from) {
        return from.at(random.bounded(int(from.size())));
    };
    const auto someVerse = [&] { return scripture.keys.at(random.bounded(int(scripture.keys.size()))); };
    // With 10 characters and a most of 6, the length is 1 to 6; at length 6 the start is 0 to 4,
    // so the piece ends within the text. Empty text returns early, as there is no position to
    // draw.
    const auto piece = [&](const QString &text, int most) {
        if (text.isEmpty())
            return text;
        const int length = 1 + random.bounded(qMin(most, int(text.size())));
        return text.mid(random.bounded(int(text.size()) - length + 1), length);
    };
    const auto keyword = [&]() -> QString {
        // Drawn before the kind is chosen, so even keywords that ignore the verse use up a draw.
        const QString key = someVerse();
        const VerseRef verse = ResultLines::verse(key);
        switch (random.bounded(12)) {
        case 0: return piece(scripture.verses.value(key), 2);
        case 1: return QStringLiteral("“%1”").arg(piece(scripture.verses.value(key), 6));
        case 2: return piece(scripture.verses.value(key), 2) + QLatin1Char(' ')
                       + piece(scripture.verses.value(someVerse()), 2);
        case 3: {
            // Splitting an empty original still gives one empty word, so pick() has something to
            // choose.
            const QStringList words = scripture.originals.value(key).split(QLatin1Char(' '));
            return pick(words);
        }
        case 4: {
            // Without its marks, as most keyboards type it.
            QString bare;
            for (const QChar c : pick(scripture.originals.value(key).split(QLatin1Char(' '))))
                bare += c.category() == QChar::Mark_NonSpacing ? QString() : QString(c);
            return bare;
        }
        case 5: return QStringLiteral("%1:%2").arg(verse.sura).arg(verse.aya);
        // The end is not held to the sura's length: 2:286 with a draw of 4 asks for 2:286-290,
        // past its last verse.
        case 6: return QStringLiteral("%1:%2-%3").arg(verse.sura).arg(verse.aya).arg(verse.aya + random.bounded(5));
        case 7: return QString::number(verse.sura);
        case 8: return random.bounded(2) ? QStringLiteral("第%1卷").arg(1 + random.bounded(31))
                                         : QStringLiteral("第%1页").arg(1 + random.bounded(605));
        case 9: return pick({QString(), QStringLiteral("  "), QStringLiteral("\u3000")});
        // 115:1 is one past the last of the 114 suras, and 2:0 comes before a first verse.
        case 10: return pick({QStringLiteral("zzqx"), QStringLiteral("mercy"), QStringLiteral("樂園"),
                              QStringLiteral("115:1"), QStringLiteral("2:0"), QStringLiteral("卷第2")});
        // Its line break written "\n", so that a row holds the step on one line.
        default: return QStringLiteral("paste:") + piece(scripture.verses.value(key), 8)
                        + QStringLiteral("\\n") + piece(scripture.verses.value(someVerse()), 4);
        }
    };
    QList<Step> drawn;
    for (int i = 0; i < count; ++i) {
        // A kind's share is its bound less the one before: 30 in 100 for searches, 36 - 30 = 6 for
        // lists, 3 for restarts. The bounds must keep rising. Both recitation branches end at 78,
        // so the later shares are the same in either build.
        const int roll = random.bounded(100);
        // The numbers drawn for lists may exceed what the window offers: perform() caps the sura's
        // index and wraps the verse's.
        if (roll < 30)
            drawn << QStringLiteral("search:") + keyword();
        else if (roll < 36)
            drawn << QStringLiteral("lists:%1:%2").arg(random.bounded(115)).arg(random.bounded(8));
        else if (roll < 46)
            drawn << pick({QStringLiteral("key:F3"), QStringLiteral("key:Shift+F3")});
        else if (roll < 52)
            drawn << pick({QStringLiteral("chart:Down"), QStringLiteral("chart:Up"),
                           QStringLiteral("chart:Return"), QStringLiteral("chart:click")});
        else if (roll < 60)
            drawn << QStringLiteral("toggle:") + pick({"arabicAction", "headingsAction", "nightAction",
                                                      "traditionalAction", "differencesAction",
                                                      "translation-mazhonggang", "translation-en",
                                                      "translation-ur"});
        else if (roll < 63)
            drawn << pick({QStringLiteral("trigger:biggerFontAction"),
                           QStringLiteral("trigger:smallerFontAction")});
        else if (roll < 66)
            drawn << QStringLiteral("resize:%1x%2").arg(500 + random.bounded(900)).arg(400 + random.bounded(500));
#ifdef KETROVA_RECITATION
        else if (roll < 74)
            drawn << pick({QStringLiteral("key:PgDown"), QStringLiteral("key:Ctrl+End"),
                           QStringLiteral("key:Ctrl+Home"), QStringLiteral("key:Ctrl+Down"),
                           QStringLiteral("key:Ctrl+Up")});
        else if (roll < 78)
            drawn << pick({QStringLiteral("trigger:playAction"), QStringLiteral("trigger:stopAction"),
                           QStringLiteral("trigger:nextVerseAction"),
                           QStringLiteral("trigger:previousVerseAction"), QStringLiteral("reciter:next")});
#else
        else if (roll < 78)
            drawn << pick({QStringLiteral("key:PgDown"), QStringLiteral("key:Ctrl+End"),
                           QStringLiteral("key:Ctrl+Home"), QStringLiteral("key:Ctrl+Down"),
                           QStringLiteral("key:Ctrl+Up")});
#endif
        else if (roll < 84)
            drawn << pick({QStringLiteral("trigger:addBookmarkAction"), QStringLiteral("bookmark:choose"),
                           QStringLiteral("bookmark:delete"), QStringLiteral("trigger:wholeSuraAction")});
        else if (roll < 89)
            drawn << pick({QStringLiteral("trigger:plan30Action"), QStringLiteral("trigger:planTodayAction"),
                           QStringLiteral("trigger:planReadAction"), QStringLiteral("trigger:planEndAction")});
        else if (roll < 93)
            drawn << QStringLiteral("copy");
        else if (roll < 96)
            drawn << QStringLiteral("save");
        else if (roll < 97)
#ifdef Q_OS_WIN
            // Windows prints through its own dialog, which no test can answer.
            drawn << QStringLiteral("copy");
#else
            // Neither branch draws a number, so the steps that follow are the same whichever is
            // built.
            drawn << QStringLiteral("print");
#endif
        else
            drawn << QStringLiteral("restart");
    }
    return drawn;
}
