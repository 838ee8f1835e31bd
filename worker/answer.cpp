/*
 * Holds a result as one text plus offsets into it: each verse is a key start, a text start and a
 * text end. The constructor parses the text and, for keyword searches, settles which form of the
 * query served before count() adds up the hits with it. The narrowed and converted copies rebuild
 * text and offsets together, since either alone would point at the wrong characters. The reading
 * forms leave the answer as it is and return a composed text.
 */
#include "worker/answer.h"

#include <QStringView>

#include <algorithm>

Answer::Answer() = default;

Answer::Answer(const QueryRequest &request, const QString &text,
               const QHash<QString, QString> &originals)
    : asked(request)
    , answerText(text)
    , lines(ResultLines::verses(text))
    , originals(originals)
{
    // Other kinds of request keep empty queries, no hits and no counts by text.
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
        const QString firstKey = key(first);
        // The first verse may have been found through a searched translation alone, so those are
        // asked before the typed words are given up.
        const bool inTranslation = std::any_of(
                asked.translations.cbegin(), asked.translations.cend(), [&](const Translation &t) {
                    const QString *folded = t.folded(firstKey);
                    return folded && typedQuery.matchesFolded(*folded);
                });
        if (!inTranslation && !typedQuery.matches(translation, originals.value(firstKey)))
            servedQuery = typedQuery.simplified();
    }
    count();
}

// Needs servedQuery and lines settled. It starts from nothing each time, as a narrowed copy still
// carries the counts of the whole answer.
void Answer::count()
{
    textCounts.clear();
    hits = isWordSearch() ? servedQuery.hitCount(answerText, lines, originals) : 0;
    if (!isWordSearch() || asked.translations.isEmpty() || servedQuery.inOriginal())
        return;
    // The main translation's verses are those that hold every word as typed there.
    TextCount main{QString(), 0, hits};
    // hits went into main before the translations add theirs below, so main keeps its own share
    // while the member grows to the total.
    for (const ResultLines::Verse &verse : lines) {
        const QStringView text = QStringView(answerText).mid(verse.textStart, verse.textEnd - verse.textStart);
        // The original is passed empty, so that only words in the translation make the verse
        // count; the bool adds 0 or 1.
        main.verses += servedQuery.matches(text, QStringView());
    }
    textCounts.append(main);
    // Each translation's: the verses it holds every word in, and, as marked,
    // every word's hits in its lines of the verses found.
    for (const Translation &translation : asked.translations) {
        TextCount counted{translation.label, 0, 0};
        for (const ResultLines::Verse &verse : lines) {
            const QString *folded = translation.folded(key(verse));
            if (!folded)
                continue;
            counted.verses += servedQuery.matchesFolded(*folded);
            for (const QString &word : servedQuery.foldedWords()) {
                // An empty word is skipped: it would be found everywhere without moving the search
                // on, and the loop would not end. Hits do not overlap: "aa" in "aaaa" counts 2.
                for (qsizetype at = word.isEmpty() ? -1 : folded->indexOf(word); at >= 0;
                     at = folded->indexOf(word, at + word.size()))
                    ++counted.hits;
            }
        }
        hits += counted.hits;
        textCounts.append(counted);
    }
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
        // Aya 0 stands for the whole sura, and sura 0 below for the whole scripture: sura 2 with
        // aya 0 shows whole suras but not everything.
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
        // Offsets are moved to the new text: a verse at 500, 505 and 530, copied first, becomes 0,
        // 5 and 30. The line break lies outside the verse.
        within.lines.append({start, start + key.size(), start + verse.textEnd - verse.keyStart});
    }
    // Counted with the servedQuery copied along; the choice between typed and simplified words is
    // not made again for the sura.
    within.count();
    return within;
}

Answer Answer::shownAs(const QHash<QString, QString> &texts) const
{
    Answer shown(*this);
    shown.answerText.clear();
    shown.lines.clear();
    const QStringView text(answerText);
    for (const ResultLines::Verse &verse : lines) {
        const QStringView key = text.mid(verse.keyStart, verse.textStart - verse.keyStart);
        const auto found = texts.constFind(key.toString());
        // A verse that texts lacks keeps its own text, so no verse drops out.
        const QStringView verseText = found == texts.constEnd()
                ? text.mid(verse.textStart, verse.textEnd - verse.textStart)
                : QStringView(*found);
        const qsizetype start = shown.answerText.size();
        shown.answerText += key % verseText % QLatin1Char('\n');
        shown.lines.append({start, start + key.size(), start + key.size() + verseText.size()});
    }
    // No count() here: the served words might not be found in the replaced characters, so the
    // copied numbers stand.
    return shown;
}

QString Answer::forReading(bool withOriginal, const SuraHeadings *headings,
                           QList<int> *originalLines, QList<int> *headingLines,
                           const QList<Translation> &translations,
                           QList<QList<int>> *translationLines) const
{
    if (!showsWholeSuras())
        headings = nullptr;
    // Nothing to add, so the text goes back unchanged and the line lists are left untouched.
    if (!withOriginal && !headings && translations.isEmpty())
        return answerText;
    return ResultLines::compose(answerText, lines, withOriginal ? &originals : nullptr, headings,
                                originalLines, headingLines, translations, translationLines);
}

QString Answer::withOriginals(QList<int> *originalLines) const
{
    return ResultLines::withOriginals(answerText, lines, originals, originalLines);
}
