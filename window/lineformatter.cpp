#include "window/lineformatter.h"

#include "docview/mymdi.h"
#include "window/viewlines.h"
#include "worker/resultlines.h"
#include "worker/translationdiff.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace ViewLines;

namespace {

// Lines formatted at once, where the reader looks: more than a screen holds
// at the smallest size.
constexpr int LinesInView = 200;
// Then this many a turn of the event loop, each turn well under a frame.
constexpr int LinesPerTurn = 400;

} // namespace

LineFormatter::LineFormatter(MyMdi *view, QObject *parent)
    : QObject(parent)
    , view(view)
{
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, &LineFormatter::formatNext);
}

void LineFormatter::stop()
{
    timer.stop();
    next = -1;
}

void LineFormatter::formatSoon(QTextBlock block)
{
    const QTextBlock rest = format(block, LinesInView);
    if (!rest.isValid())
        return;
    next = next < 0 ? rest.blockNumber() : qMin(next, rest.blockNumber());
    timer.start();
}

void LineFormatter::formatAgain()
{
    format(view->cursorForPosition(QPoint(0, 0)).block(), LinesInView);
    next = 0;
    timer.start();
}

void LineFormatter::formatNext()
{
    const QTextBlock rest = format(view->document()->findBlockByNumber(next), LinesPerTurn);
    next = rest.isValid() ? rest.blockNumber() : -1;
    if (next < 0)
        timer.stop();
}

QTextBlock LineFormatter::format(QTextBlock block, int count)
{
    const QTextCharFormat original = originalFormat(style.pointSize);
    QList<QTextCharFormat> translationFormats;
    for (const Translation &t : std::as_const(style.translations))
        translationFormats.append(translationFormat(t.language, style.pointSize));
    QTextCharFormat label;
    label.setForeground(translationLabelColour(style.night));
    QTextCursor cursor(view->document());
    // In one change: the view lays out only what is in view, the highlighter
    // marks what changed.
    cursor.beginEditBlock();
    for (; block.isValid() && count != 0; block = block.next()) {
        const int translation = translationOf(block);
        if (!holdsOriginal(block) && translation < 0)
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        // Merged: the sign of prostration keeps its mark.
        if (translation < 0) {
            cursor.mergeCharFormat(original);
        } else if (translation < style.translations.size()) {
            cursor.mergeCharFormat(translationFormats.at(translation));
            const Translation &shown = style.translations.at(translation);
            const QString labelText = shown.lineLabel();
            if (block.text().startsWith(labelText)) {
                cursor.setPosition(block.position());
                cursor.setPosition(block.position() + int(labelText.size()), QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(label);
                if (style.differences && shown.isChinese())
                    markDifferences(cursor, block, labelText);
            }
        }
        --count;
    }
    cursor.endEditBlock();
    // A reader gone to the end stays there as the lines above it grow taller.
    if (MyMdi::IsAtEnd(view->textCursor()))
        view->ShowEnd();
    else
        view->RecountScrollRange();
    return block;
}

// Where a translation's line differs from its verse's, in both.
void LineFormatter::markDifferences(QTextCursor &cursor, const QTextBlock &block,
                                    const QString &label)
{
    QTextBlock verse = block.previous();
    while (verse.isValid() && !isVerseLine(verse))
        verse = verse.previous();
    if (!verse.isValid())
        return;
    const QString verseText = verse.text();
    const qsizetype keyLength = ResultLines::keyLength(verseText);
    const TranslationDiff::Differences found = TranslationDiff::differ(
            QStringView(verseText).mid(keyLength), QStringView(block.text()).mid(label.size()));
    const QTextCharFormat format = differenceFormat(style.night);
    const auto mark = [&](int start, const QList<TranslationDiff::Span> &spans) {
        for (const TranslationDiff::Span &span : spans) {
            cursor.setPosition(start + int(span.start));
            cursor.setPosition(start + int(span.start + span.length), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
    };
    mark(verse.position() + int(keyLength), found.first);
    mark(block.position() + int(label.size()), found.second);
}
