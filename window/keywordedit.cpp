#include "window/keywordedit.h"

#include "worker/resultlines.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

KeywordEdit::KeywordEdit(QWidget *parent)
    : QTextEdit(parent)
{ }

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
