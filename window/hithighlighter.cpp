#include "window/hithighlighter.h"

#include "worker/resultlines.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>

HitHighlighter::HitHighlighter(QTextDocument *target, QObject *parent)
    : QSyntaxHighlighter(parent)
    , target(target)
{
    // Light enough behind any text colour to keep it readable.
    mark.setBackground(QColor(255, 236, 139));
}

void HitHighlighter::clearAnswers()
{
    answers.clear();
    // Detaching clears the formats of every block: free only while empty.
    if (document() && target && target->isEmpty())
        setDocument(nullptr);
}

void HitHighlighter::addAnswer(int firstBlock, const QString &keyword)
{
    answers.append({firstBlock, keyword, ArabicKeyword(keyword), ArabicKeyword::isArabic(keyword)});
    // Attached to an empty document, it marks the answer as it goes in; to a
    // shown one, Qt marks the whole document again a moment later.
    if (!keyword.isEmpty() && !document())
        setDocument(target);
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
    const Answer *answer = answerAt(currentBlock().blockNumber());
    if (!answer || answer->keyword.isEmpty())
        return;
    const bool originalLine = currentBlockState() == OriginalLine;
    if (answer->inOriginal && originalLine) {
        for (const ArabicKeyword::Hit &hit : answer->original.hits(text))
            setFormat(int(hit.start), int(hit.length), mark);
    } else if (!answer->inOriginal && !originalLine) {
        markTranslation(text, answer->keyword);
    }
}

void HitHighlighter::markTranslation(const QString &text, const QString &keyword)
{
    // A keyword with line breaks spans blocks: look at as many blocks on
    // either side as it has breaks, and mark the part that falls in this one.
    QString context = text;
    qsizetype offset = 0;
    QTextBlock before = currentBlock();
    QTextBlock after = currentBlock();
    for (qsizetype i = keyword.count(QLatin1Char('\n')); i > 0; --i) {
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
            context, ResultLines::verses(context, ResultLines::InsideVerse), keyword);
    for (const qsizetype hit : hits) {
        const qsizetype start = qMax(hit, offset);
        const qsizetype end = qMin(hit + keyword.size(), offset + text.size());
        if (end > start)
            setFormat(int(start - offset), int(end - start), mark);
    }
}
