#include "window/hithighlighter.h"

#include "worker/foldedtext.h"
#include "worker/keywordquery.h"
#include "worker/resultlines.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

HitHighlighter::HitHighlighter(QTextDocument *target, QObject *parent)
    : QSyntaxHighlighter(parent)
    , target(target)
{
    setNight(false);
}

void HitHighlighter::setNight(bool night)
{
    // By day light behind dark text; at night a dark amber behind light text,
    // 5:1 and more, dimmer than the current hit's yellow.
    mark.setBackground(night ? QColor(104, 88, 20) : QColor(255, 236, 139));
    mark.setForeground(night ? QColor(240, 232, 200) : QColor(0, 0, 0));
}

void HitHighlighter::clearAnswers()
{
    answers.clear();
    blockMarks.clear();
    // Detaching clears the formats of every block: free only while empty.
    if (document() && target && target->isEmpty())
        setDocument(nullptr);
}

void HitHighlighter::addAnswer(int firstBlock, const QStringList &words)
{
    QStringList folded;
    for (const QString &word : words)
        folded.append(FoldedText::fold(word));
    answers.append({firstBlock, words, KeywordQuery::originalKeywords(words), folded});
    // Attached to an empty document, it marks the answer as it goes in; to a
    // shown one, Qt marks the whole document again a moment later.
    if (!words.isEmpty() && !document())
        setDocument(target);
}

QList<HitHighlighter::Mark> HitHighlighter::marks() const
{
    QList<Mark> found;
    if (!target)
        return found;
    for (auto block = blockMarks.cbegin(); block != blockMarks.cend(); ++block) {
        const int position = target->findBlockByNumber(block.key()).position();
        for (const Mark &mark : block.value())
            found.append({position + mark.position, mark.length});
    }
    // Several words may mark one block in any order.
    std::sort(found.begin(), found.end(),
              [](const Mark &a, const Mark &b) { return a.position < b.position; });
    return found;
}

const HitHighlighter::Answer *HitHighlighter::answerAt(int blockNumber) const
{
    for (auto answer = answers.crbegin(); answer != answers.crend(); ++answer) {
        if (answer->firstBlock <= blockNumber)
            return &*answer;
    }
    return nullptr;
}

void HitHighlighter::highlightBlock(const QString &text)
{
    blockMarks.remove(currentBlock().blockNumber());
    const Answer *answer = answerAt(currentBlock().blockNumber());
    if (!answer || currentBlockState() == HeadingLine || currentBlockState() == HeadingOriginalLine)
        return;
    if (currentBlockState() >= TranslationLine) {
        const qsizetype shown = currentBlockState() - TranslationLine;
        if (answer->originals.isEmpty() && shown < translations.size())
            markOtherTranslation(text, *answer, translations.at(shown));
        return;
    }
    const bool originalLine = currentBlockState() == OriginalLine;
    if (!answer->originals.isEmpty() && originalLine) {
        for (const ArabicKeyword &word : answer->originals) {
            for (const ArabicKeyword::Hit &hit : word.hits(text))
                addMark(int(hit.start), int(hit.length));
        }
    } else if (answer->originals.isEmpty() && !originalLine) {
        for (const QString &word : answer->words)
            markTranslation(text, word);
    }
}

void HitHighlighter::addMark(int start, int length)
{
    setFormat(start, length, mark);
    blockMarks[currentBlock().blockNumber()].append({start, length});
}

// Each word, folded, in the line's text after its label.
void HitHighlighter::markOtherTranslation(const QString &text, const Answer &answer,
                                          const Translation &shown)
{
    const QString label = shown.lineLabel();
    const qsizetype start = text.startsWith(label) ? label.size() : 0;
    const FoldedText folded(QStringView(text).mid(start));
    for (const QString &word : answer.folded) {
        for (const FoldedText::Hit &hit : folded.hits(word))
            addMark(int(start + hit.start), int(hit.length));
    }
}

void HitHighlighter::markTranslation(const QString &text, const QString &word)
{
    // A word with line breaks spans blocks: look at as many blocks on either
    // side as it has breaks, and mark the part that falls in this one.
    QString context = text;
    qsizetype offset = 0;
    QTextBlock before = currentBlock();
    QTextBlock after = currentBlock();
    for (qsizetype i = word.count(QLatin1Char('\n')); i > 0; --i) {
        before = before.previous();
        if (before.isValid()) {
            context.prepend(before.text() + QLatin1Char('\n'));
            offset += before.length();
        }
        after = after.next();
        if (after.isValid())
            context.append(QLatin1Char('\n') + after.text());
    }

    const QList<qsizetype> hits = ResultLines::hits(
            context, ResultLines::verses(context, ResultLines::InsideVerse), word);
    for (const qsizetype hit : hits) {
        const qsizetype start = qMax(hit, offset);
        const qsizetype end = qMin(hit + word.size(), offset + text.size());
        if (end > start)
            addMark(int(start - offset), int(end - start));
    }
}
