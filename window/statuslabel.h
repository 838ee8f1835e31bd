#ifndef STATUSLABEL_H
#define STATUSLABEL_H

#include <QLabel>

// A status-bar label of one line that never widens the status bar: a text
// that does not fit is shown cut short with "…" (the whole of it is in
// text(), for the tool tip). GUI thread; owned by the window.
class StatusLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // The line as painted: the text, elided to the label's width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // STATUSLABEL_H
