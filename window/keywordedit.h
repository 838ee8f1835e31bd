#ifndef KEYWORDEDIT_H
#define KEYWORDEDIT_H

#include <QTextEdit>

// The keyword box: a one-line QTextEdit. A text pasted or dropped into it
// comes in as one line of plain text, without the verse keys copied with
// verses. GUI thread; owned by the window.
class KeywordEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit KeywordEdit(QWidget *parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

#endif // KEYWORDEDIT_H
