#include "window/hithighlighter.h"

#include "worker/resultlines.h"

#include <QColor>
#include <QTextBlock>

HitHighlighter::HitHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    // Light enough behind any text colour to keep it readable.
    mark.setBackground(QColor(255, 236, 139));
}

void HitHighlighter::setKeyword(const QString &keyword)
{
    this->keyword = keyword;
}

void HitHighlighter::highlightBlock(const QString &text)
{
    if (keyword.isEmpty())
        return;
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
