#include "worker/answer.h"

#include <QStringView>

Answer::Answer() = default;

Answer::Answer(const QueryRequest &request, const QString &text,
               const QHash<QString, QString> &originals)
    : asked(request)
    , answerText(text)
    , lines(ResultLines::verses(text))
    , originals(originals)
{
    if (asked.kind != KeywordSearch)
        return;
    typedQuery = KeywordQuery(asked.text());
    servedQuery = typedQuery;
    // The worker falls back to simplified characters only when the words as
    // typed found nothing, so the first verse tells which served.
    if (isWordSearch() && !lines.isEmpty()) {
        const ResultLines::Verse &first = lines.constFirst();
        const QStringView translation
                = QStringView(answerText).mid(first.textStart, first.textEnd - first.textStart);
        if (!typedQuery.matches(translation, originals.value(key(first))))
            servedQuery = typedQuery.simplified();
    }
    count();
}

void Answer::count()
{
    hits = isWordSearch() ? servedQuery.hitCount(answerText, lines, originals) : 0;
}

bool Answer::isWordSearch() const
{
    return asked.kind == KeywordSearch && !typedQuery.isReference() && !typedQuery.isDivision()
            && !typedQuery.isEmpty();
}

bool Answer::isDivision() const
{
    return asked.kind == KeywordSearch && typedQuery.isDivision();
}

bool Answer::showsWholeSuras() const
{
    switch (asked.kind) {
    case LoadScripture:
        return true;
    case VerseLookup:
        return asked.verse().aya == 0;
    case RangeLookup:
        return true;
    case KeywordSearch:
        return isDivision() || typedQuery.isEmpty()
                || (isReference() && typedQuery.reference().wholeSura);
    default:
        return false;
    }
}

bool Answer::showsEverything() const
{
    switch (asked.kind) {
    case LoadScripture:
        return true;
    case VerseLookup:
        return asked.verse().sura == 0;
    case KeywordSearch:
        return typedQuery.isEmpty();
    default:
        return false;
    }
}

bool Answer::isReference() const
{
    return asked.kind == KeywordSearch && typedQuery.isReference();
}

QStringList Answer::markedWords() const
{
    return isWordSearch() ? servedQuery.words() : QStringList();
}

QList<int> Answer::versesPerSura() const
{
    return ResultLines::versesPerSura(answerText, lines);
}

Answer Answer::withinSura(int sura) const
{
    Answer within(*this);
    within.answerText.clear();
    within.lines.clear();
    const QStringView text(answerText);
    for (const ResultLines::Verse &verse : lines) {
        const QStringView key = text.mid(verse.keyStart, verse.textStart - verse.keyStart);
        if (ResultLines::sura(key) != sura)
            continue;
        const qsizetype start = within.answerText.size();
        within.answerText
                += text.mid(verse.keyStart, verse.textEnd - verse.keyStart) % QLatin1Char('\n');
        within.lines.append({start, start + key.size(), start + verse.textEnd - verse.keyStart});
    }
    within.count();
    return within;
}

QString Answer::forReading(bool withOriginal, const SuraHeadings *headings,
                           QList<int> *originalLines, QList<int> *headingLines) const
{
    if (!showsWholeSuras())
        headings = nullptr;
    if (!withOriginal && !headings)
        return answerText;
    return ResultLines::compose(answerText, lines, withOriginal ? &originals : nullptr, headings,
                                originalLines, headingLines);
}

QString Answer::withOriginals(QList<int> *originalLines) const
{
    return ResultLines::withOriginals(answerText, lines, originals, originalLines);
}
