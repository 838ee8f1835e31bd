/*
 * Parses an answer's text into verses and builds the shown text from it. verses() splits the
 * answer with keyLength() and records offsets, not copies, so the other functions need the very
 * same answer string those offsets came from. compose() walks the verses in order, copying the
 * answer through and inserting headings, originals and translations, while it counts lines so
 * callers can find what was inserted.
 */
#include "worker/resultlines.h"

#include "worker/suraheadings.h"

#include <QRegularExpression>
#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace ResultLines {

qsizetype keyLength(QStringView line)
{
    qsizetype at = 0;
    // Steps over c if it is next; at the end of the line it fails without reading further.
    const auto take = [&](char c) {
        const bool there = at < line.size() && line.at(at) == QLatin1Char(c);
        at += there;
        return there;
    };
    // An optional minus sign, then at least one digit; a lone minus is no number.
    const auto number = [&] {
        take('-');
        const qsizetype first = at;
        while (at < line.size() && line.at(at) >= QLatin1Char('0')
               && line.at(at) <= QLatin1Char('9'))
            ++at;
        return at > first;
    };
    // The && chain stops at the first part that fails, so at counts only when the whole key
    // matched: "[2:255] text" gives 7, "[2:]" gives 0.
    return take('[') && number() && take(':') && number() && take(']') ? at : 0;
}

QList<Verse> verses(const QString &answer, Start start)
{
    QList<Verse> found;
    const QStringView text(answer);
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        // In "[1:1]ab\ncd\n" the first line gives key 0, text 5, end 7; the second has no key and
        // moves the end to 10. Lines before the first key are skipped unless start is InsideVerse,
        // which opens a verse with an empty key.
        const qsizetype key = keyLength(text.mid(lineStart, lineEnd - lineStart));
        if (key > 0)
            found.append({lineStart, lineStart + key, lineEnd});
        else if (!found.isEmpty())
            found.last().textEnd = lineEnd;
        else if (start == InsideVerse)
            found.append({lineStart, lineStart, lineEnd});
        lineStart = lineEnd + 1;
    }
    return found;
}

QList<qsizetype> hits(const QString &answer, const QList<Verse> &verses, const QString &keyword)
{
    QList<qsizetype> starts;
    // The search below steps on by the keyword's length, so an empty one would never advance.
    if (keyword.isEmpty())
        return starts;
    const QStringView text(answer);
    for (const Verse &verse : verses) {
        // Searching verse by verse keeps a match from running into a key or the next verse.
        // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2.
        const QStringView verseText = text.mid(verse.textStart, verse.textEnd - verse.textStart);
        for (qsizetype at = verseText.indexOf(keyword); at >= 0;
             at = verseText.indexOf(keyword, at + keyword.size()))
            starts.append(verse.textStart + at);
    }
    return starts;
}

int sura(QStringView key)
{
    if (keyLength(key) == 0)
        return 0;
    return key.mid(1, key.indexOf(QLatin1Char(':')) - 1).toInt(nullptr, 10);
}

VerseRef verse(QStringView key)
{
    const qsizetype length = keyLength(key);
    if (length == 0)
        return {};
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    // For "[2:255]" length is 7 and colon 2, so 3 characters are taken from position 3: "255".
    return {sura(key), key.mid(colon + 1, length - colon - 2).toInt(nullptr, 10)};
}

QList<int> versesPerSura(const QString &answer, const QList<Verse> &verses)
{
    constexpr int Suras = 114;
    QList<int> counts(Suras, 0);
    for (const Verse &verse : verses) {
        const int s
                = sura(QStringView(answer).mid(verse.keyStart, verse.textStart - verse.keyStart));
        // Also passes over a verse with an empty key, whose sura is 0.
        if (s >= 1 && s <= Suras)
            ++counts[s - 1];
    }
    return counts;
}

QString keywordFromText(const QString &text)
{
    QStringList lines;
    // \R takes a carriage return and line feed as one break, so such a pair gives one blank, not
    // two.
    for (QStringView line : QStringView(text).split(QRegularExpression(QStringLiteral("\\R"))))
        lines.append(line.mid(keyLength(line)).toString());
    return lines.join(QLatin1Char(' ')).trimmed();
}

QString withOriginals(const QString &answer, const QHash<QString, QString> &originals,
                      QList<int> *originalLines)
{
    return withOriginals(answer, verses(answer), originals, originalLines);
}

QString withOriginals(const QString &answer, const QList<Verse> &shownVerses,
                      const QHash<QString, QString> &originals, QList<int> *originalLines)
{
    return compose(answer, shownVerses, &originals, nullptr, originalLines, nullptr);
}

// Needs shownVerses in the order of the answer, since copied only moves forward. The line lists
// are appended to, not cleared, and their numbers refer to the returned text, not to the answer.
QString compose(const QString &answer, const QList<Verse> &shownVerses,
                const QHash<QString, QString> *originals, const SuraHeadings *headings,
                QList<int> *originalLines, QList<int> *headingLines,
                const QList<Translation> &translations, QList<QList<int>> *translationLines)
{
    if (translationLines)
        translationLines->resize(translations.size());
    QString shown;
    // The original is about three times as long as the translation.
    shown.reserve(answer.size() * (originals ? 4 : 1) + 64);
    int line = 0; // the line the next text goes on
    // Appends text; marks, when given, take the number of each line it is on.
    const auto put = [&](QStringView text, QList<int> *marks = nullptr,
                         QList<int> *moreMarks = nullptr) {
        const int feeds = int(text.count(QLatin1Char('\n')));
        for (QList<int> *list : {marks, moreMarks}) {
            for (int i = 0; list && i <= feeds; ++i)
                list->append(line + i);
        }
        shown += text;
        line += feeds;
    };
    const QStringView text(answer);
    const QChar feed(u'\n');
    qsizetype copied = 0; // the answer's text up to here is shown
    QString key;
    for (const Verse &verse : shownVerses) {
        // One key buffer for every lookup: no allocation per verse.
        key.resize(0);
        key.append(text.mid(verse.keyStart, verse.textStart - verse.keyStart));
        // The colon in the pattern keeps "[2:11]" from matching. A sura whose verse 1 is not in
        // the answer gets no heading.
        if (headings && key.endsWith(QLatin1String(":1]"))) {
            // Flushes everything before the key, including the feed that ends the previous verse,
            // so the heading starts on its own line.
            put(text.mid(copied, verse.keyStart - copied));
            copied = verse.keyStart;
            const int opened = sura(key);
            put(headings->heading(opened), headingLines);
            put(QStringView(&feed, 1));
            const QString basmala = headings->basmala(opened);
            if (!basmala.isEmpty()) {
                put(basmala, headingLines);
                put(QStringView(&feed, 1));
            }
            const QString basmalaOriginal = originals ? headings->basmalaOriginal(opened) : QString();
            if (!basmalaOriginal.isEmpty()) {
                // This line counts both as a heading and as an original.
                put(basmalaOriginal, headingLines, originalLines);
                put(QStringView(&feed, 1));
            }
        }
        const QString *original = nullptr;
        if (originals) {
            const auto found = originals->constFind(key);
            if (found != originals->constEnd())
                original = &*found;
        }
        const bool translated = std::any_of(translations.cbegin(), translations.cend(),
                                            [&](const Translation &t) { return t.text(key); });
        // copied stays behind here; the verse goes out with the next flush or with the final one.
        if (!original && !translated)
            continue;
        // Up to the verse's end, in one piece with the verses before it that have no line after it.
        put(text.mid(copied, verse.textEnd - copied));
        if (original) {
            // The feed goes before the inserted line, not after it: the answer's own feed at
            // textEnd is still to be copied and ends the last inserted line.
            put(QStringView(&feed, 1));
            put(*original, originalLines);
        }
        for (qsizetype t = 0; t < translations.size(); ++t) {
            const QString *translation = translations.at(t).text(key);
            if (!translation)
                continue;
            put(QStringView(&feed, 1));
            // The label is put without marks because the translation that follows is on the same
            // line and marks it; marking both would list the line twice.
            put(translations.at(t).lineLabel());
            put(*translation, translationLines ? &(*translationLines)[t] : nullptr);
        }
        copied = verse.textEnd;
    }
    // Whatever follows the last flush: the closing feed and verses that had nothing added.
    put(text.mid(copied));
    return shown;
}

} // namespace ResultLines
