#include "worker/resultlines.h"

#include <QStringView>

namespace {

// Length of the verse key that starts line ("[sura:aya]", plain decimal,
// minus signs allowed), or 0 when it starts with none.
qsizetype keyLength(QStringView line)
{
    qsizetype at = 0;
    const auto take = [&](char c) {
        const bool there = at < line.size() && line.at(at) == QLatin1Char(c);
        at += there;
        return there;
    };
    const auto number = [&] {
        take('-');
        const qsizetype first = at;
        while (at < line.size() && line.at(at) >= QLatin1Char('0')
               && line.at(at) <= QLatin1Char('9'))
            ++at;
        return at > first;
    };
    return take('[') && number() && take(':') && number() && take(']') ? at : 0;
}

} // namespace

namespace ResultLines {

QList<Verse> verses(const QString &answer, Start start)
{
    QList<Verse> found;
    const QStringView text(answer);
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const qsizetype key = keyLength(text.mid(lineStart, lineEnd - lineStart));
        if (key > 0)
            found.append({lineStart + key, lineEnd});
        else if (!found.isEmpty())
            found.last().textEnd = lineEnd;
        else if (start == InsideVerse)
            found.append({lineStart, lineEnd});
        lineStart = lineEnd + 1;
    }
    return found;
}

QList<qsizetype> hits(const QString &answer, const QList<Verse> &verses, const QString &keyword)
{
    QList<qsizetype> starts;
    if (keyword.isEmpty())
        return starts;
    const QStringView text(answer);
    for (const Verse &verse : verses) {
        const QStringView verseText = text.mid(verse.textStart, verse.textEnd - verse.textStart);
        for (qsizetype at = verseText.indexOf(keyword); at >= 0;
             at = verseText.indexOf(keyword, at + keyword.size()))
            starts.append(verse.textStart + at);
    }
    return starts;
}

} // namespace ResultLines
