#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal dialog or popup menu from inside its own event loop,
// as a user would: modal exec() calls block the test until then.
class ModalAnswerer : public QObject
{
public:
    using Answer = std::function<void(QWidget *)>;

    explicit ModalAnswerer(Answer answer)
        : answer(std::move(answer))
    {
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
        timer.start();
    }

    bool answered() const { return seen; }
    // Of a message box, once answered.
    QString title;
    QString text;

    // Presses the button of a dialog that shows this text.
    static void press(QWidget *dialog, const QString &buttonText)
    {
        const auto buttons = dialog->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        qWarning("no button '%s' in the dialog", qPrintable(buttonText));
        dialog->close();
    }

    // The usual answer: press the button that shows this text.
    static Answer pressing(const QString &buttonText)
    {
        return [buttonText](QWidget *dialog) { press(dialog, buttonText); };
    }

private:
    void poll()
    {
        QWidget *widget = QApplication::activePopupWidget();
        if (!widget)
            widget = QApplication::activeModalWidget();
        if (!widget || !widget->isVisible())
            return;
        timer.stop();
        seen = true;
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            title = box->windowTitle();
            text = box->text();
        }
        answer(widget);
    }

    Answer answer;
    QTimer timer;
    bool seen = false;
};

// Opens the context menu of a text view at pos (the middle of its viewport
// when none is given) and clicks the entry that shows this text; false when no
// menu opened.
inline bool chooseFromContextMenu(QWidget *viewport, const QString &entry, QPoint pos = {-1, -1})
{
    ModalAnswerer answerer([entry](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        const auto actions = menu->actions();
        for (QAction *action : actions) {
            if (action->text() == entry)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    });
    if (pos == QPoint(-1, -1))
        pos = viewport->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &event);
    return answerer.answered();
}

#endif // MODALANSWERER_H
