#ifndef WHEELZOOM_H
#define WHEELZOOM_H

#include <QObject>

// Ctrl+wheel over a widget as font steps: one step a notch, the turns of a
// fine-grained wheel added up until they make one. Other wheel turns scroll
// as always. GUI thread; owned by the window.
class WheelZoom : public QObject
{
    Q_OBJECT

public:
    WheelZoom(QWidget *watched, QObject *parent);

signals:
    // +1 for a step bigger, -1 for a step smaller.
    void stepped(int direction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int pending = 0; // turns not yet spent on a step, in eighths of a degree
};

#endif // WHEELZOOM_H
