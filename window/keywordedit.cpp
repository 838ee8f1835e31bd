#include "window/keywordedit.h"

#include "window/platformfonts.h"
#include "worker/resultlines.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

KeywordEdit::KeywordEdit(QWidget *parent)
    : QTextEdit(parent)
{
    // One line in a box little higher than it: its text in the middle,
    // with room under it for the letters of Arabic that reach below.
    document()->setDocumentMargin(2);
    connect(document(), &QTextDocument::contentsChanged, this, &KeywordEdit::fitLine);
    measureLine();
}

// The line's baseline where the box's own text has it, or higher where the
// Arabic letters that reach lowest would not fit under it, whatever is
// typed: Arabic in the original's font, which keeps room for marks stacked
// high, would make the line taller than the box, and the box would show it
// cut. A line of fixed height has its baseline at four fifths of it.
// Measured as the font or the box change; put on the line as the text does.
void KeywordEdit::measureLine()
{
    QFont arabic = font();
    arabic.setFamilies(PlatformFonts::originalFamilies());
    const qreal below = QFontMetricsF(arabic).tightBoundingRect(QStringLiteral("يِنِّ")).bottom();
    const qreal room = viewport()->height() - 2 * document()->documentMargin() - below - 1;
    const qreal baseline = room > 0 ? std::min<qreal>(fontMetrics().ascent(), room)
                                    : fontMetrics().ascent();
    lineHeight = baseline * 5 / 4.0;
    fitLine();
}

void KeywordEdit::fitLine()
{
    const qreal height = lineHeight;
    const QTextBlock block = document()->firstBlock();
    if (block.blockFormat().lineHeightType() == QTextBlockFormat::FixedHeight
        && block.blockFormat().lineHeight() == height)
        return;
    QTextBlockFormat format;
    format.setLineHeight(height, QTextBlockFormat::FixedHeight);
    QTextCursor cursor(document());
    // Part of the change that emptied or filled the box, not an edit of its own.
    cursor.joinPreviousEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

void KeywordEdit::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measureLine();
}

void KeywordEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    measureLine();
}

void KeywordEdit::setHistory(const QStringList &searches)
{
    history = searches;
    historyIndex = -1;
}

void KeywordEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // An Enter during a composition is the input method's: it commits.
        if (!composing)
            emit searchRequested();
        event->accept();
        return;
    }
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && pageTarget && !composing) {
        QKeyEvent paging(event->type(), key, event->modifiers());
        QCoreApplication::sendEvent(pageTarget, &paging);
        event->accept();
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !composing) {
        stepHistory(key == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void KeywordEdit::inputMethodEvent(QInputMethodEvent *event)
{
    composing = !event->preeditString().isEmpty();
    QTextEdit::inputMethodEvent(event);
}

void KeywordEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        insertPlainText(ResultLines::keywordFromText(source->text()));
}

void KeywordEdit::stepHistory(int step)
{
    int index = qBound(-1, historyIndex + step, int(history.size()) - 1);
    // The box holds the newest search still (after it, or after a restart):
    // the first Up goes to the one before it.
    if (historyIndex == -1 && index == 0 && history.size() > 1 && history.constFirst() == toPlainText())
        index = 1;
    if (index == historyIndex)
        return;
    if (historyIndex == -1)
        draft = toPlainText();
    historyIndex = index;
    setPlainText(index == -1 ? draft : history.at(index));
    moveCursor(QTextCursor::End);
}
