/*
 * Paints a verse and the lines belonging to it as one extra selection, and scrolls the view to
 * keep them visible. mark() sets the block range, first up to but not including end, on which
 * inView(), bringIntoView() and the scroll-bar handler rely. The handler updates following on
 * scrolls not made here, and the next mark() reads it to decide whether the view moves.
 */
#include "window/soundingmark.h"

#include "docview/mymdi.h"
#include "window/verseplaces.h"
#include "window/viewlines.h"
#include "worker/resultlines.h"
#include "worker/tavrelxmlpaser.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

using namespace ViewLines;

SoundingMark::SoundingMark(MyMdi *view, VersePlaces *places, QObject *parent)
    : QObject(parent)
    , view(view)
    , places(places)
{
    // Scrolled by the reader: the view stays where the reader is, until the
    // verse sounding is in view again.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!scrolling && first.isValid())
            following = inView();
    });
}

QColor SoundingMark::ground(bool night)
{
    return night ? QColor(110, 210, 200) : QColor(0, 105, 110);
}

QColor SoundingMark::text(bool night)
{
    return night ? QColor(10, 20, 22) : QColor(255, 255, 255);
}

void SoundingMark::mark(int markedSura, int markedAya)
{
    const QTextBlock verse = places->verseBlock(TavrelXMLPaser::verseKey({markedSura, markedAya}));
    // A verse the view does not hold leaves the former mark and its range as they were.
    if (!verse.isValid())
        return;
    QTextBlock after = verse.next();
    while (after.isValid() && !isHeading(after)
           && !(isVerseLine(after) && ResultLines::keyLength(after.text()) > 0))
        after = after.next();
    // Asked before first and end change, as it concerns the former verse; with none marked, the
    // new one is brought into view wherever the reader is.
    const bool wasInView = !first.isValid() || inView();
    sura = markedSura;
    aya = markedAya;
    first = verse;
    end = after;
    QTextCursor lines(first);
    // One position before end's start is the end of the line above it, so the next verse or
    // heading stays unpainted.
    if (end.isValid())
        lines.setPosition(end.position() - 1, QTextCursor::KeepAnchor);
    else
        lines.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextEdit::ExtraSelection selection;
    selection.cursor = lines;
    selection.format.setBackground(ground(night));
    selection.format.setForeground(text(night));
    selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    view->setExtraSelections({selection});
    // Followed while the reader reads along; found again when it comes into view.
    if (following || wasInView || inView()) {
        following = true;
        bringIntoView();
    }
}

void SoundingMark::clear()
{
    first = QTextBlock();
    end = QTextBlock();
    view->setExtraSelections({});
}

void SoundingMark::setNight(bool dark)
{
    night = dark;
    if (first.isValid())
        mark(sura, aya);
}

bool SoundingMark::inView() const
{
    if (!first.isValid())
        return false;
    const QTextBlock top = view->cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock bottom = view->cursorForPosition(QPoint(0, view->viewport()->height() - 1)).block();
    // With first at block 10 and end at 13, last is 12: blocks 10 to 12 must lie between top and
    // bottom.
    const int last = end.isValid() ? end.blockNumber() - 1 : view->document()->blockCount() - 1;
    return first.blockNumber() >= top.blockNumber() && last <= bottom.blockNumber();
}

// The whole verse in view: its first line at the top when any of it is out.
void SoundingMark::bringIntoView()
{
    if (inView())
        return;
    // setValue() runs the scroll-bar handler before it returns; without the flag, a verse taller
    // than the view would fail inView() there and stop the following.
    scrolling = true;
    view->verticalScrollBar()->setValue(first.blockNumber());
    scrolling = false;
}
