/*
 * Sorts typed text into a verse reference, a division or a list of words, tried in that order, and
 * tests verses against the words. setWords() derives the folded and the Arabic forms from the word
 * list, so the three lists change together. Whether the Arabic list is filled decides if matching
 * and counting look at the original or the translation.
 */
#include "worker/keywordquery.h"

#include "worker/foldedtext.h"
#include "worker/simplifiedchinese.h"

#include <algorithm>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

bool isOpeningQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QChar(0x201C);
}

// Either kind closes either: readers mix their keyboards' quotes.
bool isClosingQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QChar(0x201D);
}

// Quotes end the word before them and blanks are not needed around them: a"b c"d gives a, b c and
// d. An empty pair of quotes gives no word.
QStringList splitWords(QStringView typed)
{
    QStringList words;
    QString word;
    const auto endWord = [&] {
        if (!word.isEmpty())
            words.append(word);
        word.clear();
    };
    for (qsizetype at = 0; at < typed.size(); ++at) {
        const QChar c = typed.at(at);
        if (isBlank(c)) {
            endWord();
        } else if (isOpeningQuote(c)) {
            endWord();
            // An unclosed quote holds the rest of the text.
            qsizetype close = at + 1;
            while (close < typed.size() && !isClosingQuote(typed.at(close)))
                ++close;
            word = typed.mid(at + 1, close - at - 1).toString();
            endWord();
            // The loop's own step then passes the closing quote; for an unclosed one this is
            // already the end of the text.
            at = close;
        } else {
            word.append(c);
        }
    }
    endWord();
    return words;
}

} // namespace

KeywordQuery::KeywordQuery(const QString &typed)
    : typedText(typed)
    , verseReference(VerseReference::parse(typed))
{
    // The word lists stay empty for a reference or a division, so matches() would accept any verse
    // for it.
    if (isReference())
        return;
    divisionReference = DivisionReference::parse(typed);
    if (isDivision())
        return;
    const QStringList words = splitWords(typed);
    // Nothing but blanks asks for nothing in particular: every verse, as an empty box does.
    const bool blank = std::all_of(typed.cbegin(), typed.cend(), [](QChar c) {
        // Line breaks count as blank here but not in splitWords(), where one between letters stays
        // inside its word.
        return isBlank(c) || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    });
    if (blank)
        setWords({QString()});
    else
        setWords(words.isEmpty() ? QStringList{typed} : words);
}

// The query for every verse is held as one empty word, which any text contains; an empty list
// means a reference or a division instead.
bool KeywordQuery::isEmpty() const
{
    return !isReference() && !isDivision() && wordList.size() == 1 && wordList.constFirst().isEmpty();
}

void KeywordQuery::setWords(const QStringList &words)
{
    wordList = words;
    originalWords = originalKeywords(words);
    foldedWordList.clear();
    for (const QString &word : words)
        foldedWordList.append(FoldedText::fold(word));
}

QList<ArabicKeyword> KeywordQuery::originalKeywords(const QStringList &words)
{
    QList<ArabicKeyword> keywords;
    if (inOriginal(words)) {
        for (const QString &word : words)
            keywords.append(ArabicKeyword(word));
    }
    return keywords;
}

// One Arabic word is enough to send all the words to the original, so a query is not split between
// the two texts.
bool KeywordQuery::inOriginal(const QStringList &words)
{
    for (const QString &word : words) {
        if (ArabicKeyword::isArabic(word))
            return true;
    }
    return false;
}

// Compares with the words as typed, case and accents included; matchesFolded() is the looser test
// and needs a text folded beforehand.
bool KeywordQuery::matches(QStringView translation, QStringView original) const
{
    if (inOriginal()) {
        for (const ArabicKeyword &word : originalWords) {
            if (!word.occursIn(original))
                return false;
        }
        return true;
    }
    for (const QString &word : wordList) {
        if (!translation.contains(word))
            return false;
    }
    return true;
}

bool KeywordQuery::matchesFolded(QStringView folded) const
{
    if (inOriginal())
        return false;
    for (const QString &word : foldedWordList) {
        if (!folded.contains(word))
            return false;
    }
    return true;
}

KeywordQuery KeywordQuery::simplified() const
{
    KeywordQuery converted;
    converted.typedText = typedText;
    converted.verseReference = verseReference;
    converted.divisionReference = divisionReference;
    // These have nothing to convert, but setWords() still has to run to fill the derived lists of
    // the copy.
    if (isReference() || isDivision() || inOriginal()) {
        converted.setWords(wordList);
        return converted;
    }
    QStringList words;
    for (const QString &word : wordList)
        words.append(SimplifiedChinese::fromTraditional(word));
    converted.setWords(words);
    // The typed text follows only when a word changed, so otherwise shown() goes on quoting what
    // was typed.
    if (words != wordList)
        converted.typedText = SimplifiedChinese::fromTraditional(typedText);
    return converted;
}

qsizetype KeywordQuery::hitCount(const QString &answer, const QList<ResultLines::Verse> &verses,
                                 const QHash<QString, QString> &originals) const
{
    qsizetype hits = 0;
    if (inOriginal()) {
        for (const ResultLines::Verse &verse : verses) {
            // A verse without an original yields an empty string here and adds no hits.
            const QString original = originals.value(ResultLines::key(answer, verse));
            for (const ArabicKeyword &word : originalWords)
                hits += word.count(original);
        }
        return hits;
    }
    for (const QString &word : wordList)
        hits += ResultLines::hits(answer, verses, word).size();
    return hits;
}
