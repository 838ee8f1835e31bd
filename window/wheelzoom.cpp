/*
 * Turns Ctrl+wheel on the watched widget into step signals, adding up the angle across events, and
 * swallows those events so that the widget does not scroll too.
 */
#include "window/wheelzoom.h"

#include <QWheelEvent>
#include <QWidget>

namespace {

// One notch of a mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

} // namespace

WheelZoom::WheelZoom(QWidget *watched, QObject *parent)
    : QObject(parent)
{
    watched->installEventFilter(this);
}

bool WheelZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    // Three turns of 40 make 120 and one step; a remainder waits for later events.
    pending += wheel->angleDelta().y();
    for (; pending >= WheelNotch; pending -= WheelNotch)
        emit stepped(1);
    for (; pending <= -WheelNotch; pending += WheelNotch)
        emit stepped(-1);
    return true;
}
