#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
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

#endif // MODALANSWERER_H
