#ifndef STATUSLABEL_H
#define STATUSLABEL_H

#include <QLabel>

#include <memory>

QT_BEGIN_NAMESPACE
class QTextLayout;
QT_END_NAMESPACE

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
    // That line laid out as it is painted, Arabic in the original's families.
    std::unique_ptr<QTextLayout> shownLayout() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // STATUSLABEL_H
