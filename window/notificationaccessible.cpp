/*
 * Names a StatusLabel to assistive technology as a notification: a factory handed to QAccessible
 * builds the interface when Qt asks for one, and announce() sends the event that has it read out.
 */
#include "window/notificationaccessible.h"

#include <QLabel>

namespace {

QAccessibleInterface *notificationFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("StatusLabel") && object && object->isWidgetType())
        return new NotificationAccessible(static_cast<QWidget *>(object));
    // Null leaves the object to the other factories and to Qt's own.
    return nullptr;
}

} // namespace

NotificationAccessible::NotificationAccessible(QWidget *label)
    : QAccessibleWidget(label, QAccessible::Notification)
{ }

void NotificationAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(notificationFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void NotificationAccessible::announce(QWidget *label)
{
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString NotificationAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    // A name that is already there wins; the label's text only fills in for an empty one.
    if (t != QAccessible::Name || !own.isEmpty())
        return own;
    const auto *label = qobject_cast<const QLabel *>(widget());
    return label ? label->text() : QString();
}
