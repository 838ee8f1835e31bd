#ifndef NOTIFICATIONACCESSIBLE_H
#define NOTIFICATIONACCESSIBLE_H

#include <QAccessibleWidget>

// The status bar's answer as screen readers expect news: a notification,
// named with what it says. Announced by saying it shows again (announce()):
// Orca speaks a notification that shows wherever the focus is; a name that
// changes it speaks only on the focused object. GUI thread.
class NotificationAccessible : public QAccessibleWidget
{
public:
    explicit NotificationAccessible(QWidget *label);

    // Made for every StatusLabel once installed.
    static void installFactory();
    // Tells assistive technology the label has news.
    static void announce(QWidget *label);

    QString text(QAccessible::Text t) const override;
};

#endif // NOTIFICATIONACCESSIBLE_H
