/*
 * Finds which parts of a block the search words cover, and can lay them on a run of blocks. in()
 * picks the way to search by the kind of line: headings get nothing, translations are searched
 * folded, and the original and the verse's own line each have their own search. The words are
 * folded and sorted out once, in the constructor, since in() runs block by block. Positions count
 * from the block's start throughout, which is also what the layout formats need.
 */
#include "window/hitmarks.h"

#include "window/viewlines.h"
#include "worker/foldedtext.h"
#include "worker/keywordquery.h"
#include "worker/resultlines.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>

using namespace ViewLines;

HitMarks::HitMarks(const QStringList &words, const QList<Translation> &translations)
    : words(words)
    , originals(KeywordQuery::originalKeywords(words))
    , translations(translations)
{
    for (const QString &word : words)
        folded.append(FoldedText::fold(word));
}

QTextCharFormat HitMarks::format(bool night)
{
    QTextCharFormat mark;
    mark.setBackground(night ? QColor(104, 88, 20) : QColor(255, 236, 139));
    mark.setForeground(night ? QColor(240, 232, 200) : QColor(0, 0, 0));
    return mark;
}

QList<HitMarks::Mark> HitMarks::in(const QTextBlock &block) const
{
    if (words.isEmpty() || isHeading(block))
        return {};
    const int shown = translationOf(block);
    if (shown >= 0) {
        // The index is checked against the list, so a line of a translation not held here gets no
        // marks.
        if (originals.isEmpty() && shown < translations.size())
            return inTranslation(block.text(), translations.at(shown));
        return {};
    }
    // A single original keyword switches the whole search: past this point only lines holding the
    // original are marked, whatever other words there are.
    if (originals.isEmpty())
        return holdsOriginal(block) ? QList<Mark>() : inVerse(block);
    QList<Mark> found;
    if (holdsOriginal(block)) {
        const QString text = block.text();
        for (const ArabicKeyword &word : originals) {
            for (const ArabicKeyword::Hit &hit : word.hits(text))
                found.append({int(hit.start), int(hit.length)});
        }
    }
    return found;
}

HitMarks::BlockMarks HitMarks::lay(QTextDocument *document, int first, int end, bool night) const
{
    BlockMarks laid;
    if (words.isEmpty())
        return laid;
    const QTextCharFormat mark = format(night);
    // end is exclusive and negative means to the last block: first 3 and end 6 take blocks 3, 4
    // and 5. A first beyond the document gives an invalid block and no marks.
    for (QTextBlock block = document->findBlockByNumber(first);
         block.isValid() && (end < 0 || block.blockNumber() < end); block = block.next()) {
        const QList<Mark> marks = in(block);
        if (marks.isEmpty())
            continue;
        QList<QTextLayout::FormatRange> ranges;
        for (const Mark &m : marks)
            ranges.append({m.position, m.length, mark});
        // setFormats() replaces what the layout had, so all of a block's ranges go in together;
        // one call per mark would keep just the last.
        block.layout()->setFormats(ranges);
        laid.insert(block.blockNumber(), marks);
    }
    return laid;
}

// Each word, folded, in the line's text after its label.
QList<HitMarks::Mark> HitMarks::inTranslation(const QString &text, const Translation &shown) const
{
    const QString label = shown.lineLabel();
    // The label is skipped so that a word in it is not marked. Hits count from after it: with a
    // label of 4 characters, a hit at 3 is marked at 7.
    const qsizetype start = text.startsWith(label) ? label.size() : 0;
    const FoldedText foldedText(QStringView(text).mid(start));
    QList<Mark> found;
    for (const QString &word : folded) {
        for (const FoldedText::Hit &hit : foldedText.hits(word))
            found.append({int(start + hit.start), int(hit.length)});
    }
    return found;
}

// A word with line breaks spans blocks: look at as many blocks on either side
// as it has breaks, and mark the part that falls in this one.
QList<HitMarks::Mark> HitMarks::inVerse(const QTextBlock &block) const
{
    const QString text = block.text();
    QList<Mark> found;
    for (const QString &word : words) {
        QString context = text;
        // Where this block's text begins in context; it grows with each block put in front.
        qsizetype offset = 0;
        QTextBlock before = block;
        QTextBlock after = block;
        for (qsizetype i = word.count(QLatin1Char('\n')); i > 0; --i) {
            before = before.previous();
            if (before.isValid()) {
                context.prepend(before.text() + QLatin1Char('\n'));
                // length() counts the block's separator too, which matches the line break
                // prepended: 4 for "abc".
                offset += before.length();
            }
            after = after.next();
            if (after.isValid())
                context.append(QLatin1Char('\n') + after.text());
        }
        const QList<qsizetype> hits = ResultLines::hits(
                context, ResultLines::verses(context, ResultLines::InsideVerse), word);
        for (const qsizetype hit : hits) {
            // Cuts the hit to this block. For the word "b\nc" over blocks "ab" and "cd", context
            // is "ab\ncd" and the hit runs from 1 to 4. In "cd" offset is 3, leaving position 0,
            // length 1; in "ab" it is 0, leaving position 1, length 1.
            const qsizetype start = qMax(hit, offset);
            const qsizetype end = qMin(hit + word.size(), offset + text.size());
            // A hit wholly in a neighbouring block ends up empty or negative here, and is marked
            // when that block is searched.
            if (end > start)
                found.append({int(start - offset), int(end - start)});
        }
    }
    return found;
}
