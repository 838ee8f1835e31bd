#ifndef KEYWORDEDIT_H
#define KEYWORDEDIT_H

#include <QStringList>
#include <QTextEdit>

// The keyword box: a one-line QTextEdit. Enter asks for a search, Up and Down
// go through the past searches; while an input method composes, both are
// its own. A text pasted or dropped into it comes in as one line of plain
// text, without the verse keys copied with verses. GUI thread; owned by the
// window.
class KeywordEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit KeywordEdit(QWidget *parent = nullptr);

    // Newest first; Up starts again from the text typed.
    void setHistory(const QStringList &searches);
    // Where Page Up and Page Down go: a one-line box has no pages of its own.
    void setPageTarget(QWidget *target) { pageTarget = target; }

signals:
    void searchRequested();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void measureLine();
    void fitLine();
    // Up (step 1) goes to older searches, Down (-1) back towards the text typed.
    void stepHistory(int step);

    QStringList history;
    // Where Up and Down are in history: -1 for the text typed, kept in draft.
    int historyIndex = -1;
    QString draft;
    bool composing = false; // an input method is composing
    QWidget *pageTarget = nullptr;
    qreal lineHeight = 0; // the line's fixed height
};

#endif // KEYWORDEDIT_H
