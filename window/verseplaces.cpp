#include "window/verseplaces.h"

#include "docview/mymdi.h"
#include "window/viewlines.h"
#include "worker/credits.h"
#include "worker/resultlines.h"
#include "worker/simplifiedchinese.h"
#include "worker/statustexts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

using namespace ViewLines;

namespace {

// The right-to-left mark.
const QChar Rlm(0x200F);

} // namespace

VersePlaces::VersePlaces(MyMdi *view, QObject *parent)
    : QObject(parent)
    , view(view)
{
    // A verse at a time, as a paragraph in a word processor: screen readers
    // read the paragraph the caret lands on after these keys.
    const auto addStep = [this, view](const char *name, const QString &text, Qt::Key key, int step) {
        auto *action = new QAction(text, view);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, step] { stepVerse(step); });
        view->addAction(action);
    };
    addStep("nextVerseAction", tr("下一节"), Qt::Key_Down, 1);
    addStep("previousVerseAction", tr("上一节"), Qt::Key_Up, -1);
    // A right click outside the selection means the verse under the mouse.
    view->SetContextTarget([this, view](const QPoint &at) {
        const int under = view->cursorForPosition(at).position();
        const QTextCursor selected = view->textCursor();
        if (selected.hasSelection() && under >= selected.selectionStart() && under <= selected.selectionEnd())
            return;
        QTextBlock block = view->document()->findBlock(under);
        while (block.isValid() && !startsVerse(block) && !isHeading(block))
            block = block.previous();
        if (block.isValid() && startsVerse(block))
            selectFromEnd(block);
    });
}

QString VersePlaces::topVerse() const
{
    // A sura's heading stands for the sura's first verse.
    QTextBlock block = view->cursorForPosition(QPoint(0, 0)).block();
    while (block.isValid() && isHeading(block))
        block = block.next();
    return verseAt(block);
}

QString VersePlaces::chosenVerse() const
{
    const QTextCursor cursor = view->textCursor();
    if (cursor.hasSelection())
        return verseAt(view->document()->findBlock(cursor.selectionStart()));
    // The reader's cursor is in the text only while the text has the focus.
    if (view->hasFocus() && !isHeading(cursor.block()))
        return verseAt(cursor.block());
    return topVerse();
}

// The key of the verse a line belongs to: its own, or that of the verse its
// original or its continuation follows; empty when no verse precedes it.
QString VersePlaces::verseAt(QTextBlock block) const
{
    for (; block.isValid(); block = block.previous()) {
        if (!isVerseLine(block))
            continue;
        const QString text = block.text();
        if (const qsizetype key = ResultLines::keyLength(text))
            return text.left(key);
    }
    return QString();
}

// The line of the view that starts the verse with this key, or an invalid block.
QTextBlock VersePlaces::verseBlock(const QString &key) const
{
    if (key.isEmpty())
        return QTextBlock();
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (isVerseLine(block) && block.text().startsWith(key)
            && ResultLines::keyLength(block.text()) == key.size())
            return block;
    }
    return QTextBlock();
}

// The view counts its lines only as far as it has laid the text out: scrolled
// up to the block itself from the end, the block is at the top whatever the
// count. A new text shows or hides the scroll bar a moment later (a queued
// call of the view's own), and the new width lays the text out anew from a
// line number that then holds another verse: the verse goes to the top again
// after that.
void VersePlaces::putAtTop(const QTextBlock &block)
{
    const QTextCursor kept = view->textCursor();
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(bar->maximum());
    view->setTextCursor(QTextCursor(block));
    view->ensureCursorVisible();
    const int top = bar->value();
    view->setTextCursor(kept);
    bar->setValue(top);
    // The view moves its top block without a word from the scroll bar.
    emit topMoved();

    const QString key = verseAt(block);
    QMetaObject::invokeMethod(
            this,
            [this, key, document = QPointer<QTextDocument>(view->document()),
             revision = view->document()->revision()] {
                if (document != view->document() || document->revision() != revision
                    || topVerse() == key)
                    return;
                const QTextBlock again = verseBlock(key);
                if (again.isValid())
                    putAtTop(again);
            },
            Qt::QueuedConnection);
}

// The cursor goes along: the keys read on from there, not from where it was.
void VersePlaces::scrollToVerse(const QString &key)
{
    const QTextBlock block = verseBlock(key);
    if (!block.isValid())
        return;
    view->setTextCursor(QTextCursor(block));
    putAtTop(block);
}

void VersePlaces::scrollToEnd()
{
    QTextCursor end(view->document());
    end.movePosition(QTextCursor::End);
    view->setTextCursor(end);
    view->ShowEnd();
    emit topMoved();
}

// Selected from its end, the caret at its start: what a screen reader reads
// from the caret is the verse.
void VersePlaces::selectVerse(const QString &key)
{
    const QTextBlock block = verseBlock(key);
    if (!block.isValid())
        return;
    selectFromEnd(block);
    putAtTop(block);
}

// From the verse the caret is in to the next (step 1) or the one before (-1),
// past originals, translations and headings; in view, selected as a look-up
// is: screen readers say a new selection whole, where a caret moved by
// Ctrl+Down alone they read a character or nothing.
void VersePlaces::stepVerse(int step)
{
    QTextBlock block = view->textCursor().block();
    // The verse's own line, which its original and translations follow.
    while (block.isValid() && !startsVerse(block))
        block = block.previous();
    if (!block.isValid() && step < 0)
        return;
    block = block.isValid() ? (step > 0 ? block.next() : block.previous())
                            : view->document()->begin();
    while (block.isValid() && !startsVerse(block))
        block = step > 0 ? block.next() : block.previous();
    if (!block.isValid())
        return;
    selectFromEnd(block);
    view->ensureCursorVisible();
    showWhole(block);
    emit topMoved();
}

// The verse with its original and translations in view, scrolled on a line
// at a time from where its first line came into view; a verse taller than the
// view keeps its first line at the top.
void VersePlaces::showWhole(const QTextBlock &block)
{
    QTextBlock last = block;
    while (last.next().isValid() && !isHeading(last.next()) && !startsVerse(last.next()))
        last = last.next();
    QTextCursor end(last);
    end.movePosition(QTextCursor::EndOfBlock);
    view->RecountScrollRange();
    QScrollBar *bar = view->verticalScrollBar();
    const int height = view->viewport()->height();
    while (view->cursorRect(end).bottom() > height && view->cursorRect(QTextCursor(block)).top() > 0
           && bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
}

// The verse's text (its first line and the lines it runs on to), the caret
// at its start.
void VersePlaces::selectFromEnd(const QTextBlock &block)
{
    QTextBlock last = block;
    while (last.next().isValid() && isVerseLine(last.next()) && !startsVerse(last.next()))
        last = last.next();
    QTextCursor cursor(view->document());
    cursor.setPosition(last.position() + last.length() - 1);
    cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
}

QStringList VersePlaces::shownVerses() const
{
    QStringList keys;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (!isVerseLine(block))
            continue;
        const QString text = block.text();
        if (const qsizetype key = ResultLines::keyLength(text))
            keys.append(text.left(key));
    }
    return keys;
}

bool VersePlaces::startsVerse(const QTextBlock &block)
{
    return isVerseLine(block) && ResultLines::keyLength(block.text()) > 0;
}

// The selected verses as readers quote them: each verse's lines (its key and
// text, then its original and translations), and after a run of verses that
// follow each other in one sura, on a line of its own, the run's source and
// translator once: "（山洞 18:23–25，马坚 译）".
void VersePlaces::copyWithSources()
{
    const QTextCursor cursor = view->textCursor();
    if (!cursor.hasSelection())
        return;
    struct Quoted
    {
        QString key;
        VerseRef verse;
        QStringList lines;
    };
    QList<Quoted> verses;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = view->document()->findBlock(start);
         block.isValid() && block.position() < end; block = block.next()) {
        if (isHeading(block))
            continue;
        const QString text = block.text();
        const qsizetype keyLength = holdsOriginal(block) ? 0 : ResultLines::keyLength(text);
        const QString key = keyLength > 0 ? text.left(keyLength) : verseAt(block);
        const qsizetype from = qMax<qsizetype>(start - block.position(), keyLength);
        const qsizetype to = qMin<qsizetype>(end - block.position(), text.size());
        if (key.isEmpty() || to <= from)
            continue;
        // Each verse keeps its key, also when the selection began within it.
        const QString keyed = keyLength > 0 ? key : QString();
        // The original between right-to-left marks: a left-to-right editor
        // keeps its line whole, the neutral characters at its ends with it.
        const bool original = holdsOriginal(block)
                || (translationOf(block) >= 0 && block.textDirection() == Qt::RightToLeft);
        const QString piece = original ? QString(Rlm + text.mid(from, to - from) + Rlm)
                                       : QString(keyed + text.mid(from, to - from));
        if (!verses.isEmpty() && verses.last().key == key) {
            verses.last().lines.append(piece);
            continue;
        }
        verses.append({key, ResultLines::verse(key), {piece}});
    }
    QStringList quoted;
    for (qsizetype first = 0; first < verses.size();) {
        qsizetype last = first;
        while (last + 1 < verses.size() && verses.at(last + 1).verse.sura == verses.at(first).verse.sura
               && verses.at(last + 1).verse.aya == verses.at(last).verse.aya + 1)
            ++last;
        QStringList lines;
        for (qsizetype v = first; v <= last; ++v)
            lines += verses.at(v).lines;
        const QString source = StatusTexts::quoteSource(scripture, verses.at(first).verse.sura,
                                                        verses.at(first).verse.aya,
                                                        verses.at(last).verse.aya);
        // On a line of its own: glued to the text, it would read as part of
        // the verse (and an editor would read it into the Arabic).
        const QString cited = tr("（%1，%2 译）").arg(source, Credits::translator());
        quoted.append(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')
                      + (sourcesTraditional ? SimplifiedChinese::toTraditional(cited) : cited));
        first = last + 1;
    }
    // No verse in the selection (the no-match text): copied as it is.
    QGuiApplication::clipboard()->setText(quoted.isEmpty() ? cursor.selectedText()
                                                           : quoted.join(QLatin1Char('\n')));
}
