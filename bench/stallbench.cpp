// How long the window cannot answer: the longest stall of the event loop
// after showing the whole scripture, a resize, a font step, Ctrl+End, ten pages down (the
// status bar following the top verse), switching the original and a
// search for الله, with and without the original, against a QPlainTextEdit holding the same text
// and fonts, and against a QTextEdit (the view's former class) for the first three.

#include "benchcommon.h"

#include "docview/mymdi.h"
#include "window/ketrova.h"
#include "window/platformfonts.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

void benchStalls(const QString &scripture, const QString &loadAnswer)
{
    stallTable(QStringLiteral("Longest stall of the event loop"));
    const ScriptureFolder folder(scripture);

    ReaderWindow reader;
    Ketrova &window = reader.window;
    MyMdi *view = reader.view;
    QAction *original = reader.original;
    QAction *bigger = reader.action("biggerFontAction");
    QAction *smaller = reader.action("smallerFontAction");
    QTextEdit *keyword = reader.keyword;
    QPushButton *search = reader.search;
    QLabel *report = reader.report;

    // The answer to a search for الله as the reader shows it, without and with
    // the original: what the baseline shows for the same search. (One window
    // at a time: the request queue is the process's.)
    QString allah[2];
    keyword->setPlainText(QStringLiteral("الله"));
    search->click();
    waitFor([&] { return !report->text().isEmpty(); });
    allah[0] = view->toPlainText();
    original->trigger();
    allah[1] = view->toPlainText();
    original->trigger();

    Baseline<QPlainTextEdit> floor(view->font(), window.size());
    Baseline<QTextEdit> former(view->font(), window.size());
    for (const bool withOriginal : {false, true}) {
        view->clear();
        QMetaObject::invokeMethod(&window, "UpdateRes", Q_ARG(QString, loadAnswer));
        if (original->isChecked() != withOriginal)
            original->trigger();
        runWhile(300);
        const QString text = view->toPlainText();
        floor.show(text);
        former.show(text);
        runWhile(300);
        const QString suffix = withOriginal ? QStringLiteral(", with the original")
                                            : QStringLiteral(", translation alone");
        const auto stallRow = [&](const QString &what, double reader, double plain) {
            row(what + suffix, reader, QStringLiteral("QPlainTextEdit, same text and fonts"),
                plain);
        };

        // Showing the whole scripture: the answer arrives in an emptied view.
        const auto showReader = [&] {
            view->clear();
            QMetaObject::invokeMethod(&window, "UpdateRes", Q_ARG(QString, loadAnswer));
        };
        const double showFloor = stallMs([&] { floor.show(text); }, [] {});
        stallRow(QStringLiteral("show the whole scripture"), stallMs(showReader, [] {}), showFloor);
        row(QStringLiteral("show the whole scripture, QTextEdit") + suffix,
            stallMs([&] { former.show(text); }, [] {}),
            QStringLiteral("QPlainTextEdit, same text and fonts"), showFloor);

        const double resizeFloor = stallMs([&] { floor.resize(true); }, [&] { floor.resize(false); });
        stallRow(QStringLiteral("window resize"),
                 stallMs([&] { window.resize(window.width() + 40, window.height()); },
                       [&] { window.resize(window.width() - 40, window.height()); }),
                 resizeFloor);
        row(QStringLiteral("window resize, QTextEdit") + suffix,
            stallMs([&] { former.resize(true); }, [&] { former.resize(false); }),
            QStringLiteral("QPlainTextEdit, same text and fonts"), resizeFloor);

        const double fontFloor
                = stallMs([&] { floor.stepFont(true); }, [&] { floor.stepFont(false); });
        stallRow(QStringLiteral("one font step"),
                 stallMs([&] { bigger->trigger(); }, [&] { smaller->trigger(); }), fontFloor);
        row(QStringLiteral("one font step, QTextEdit") + suffix,
            stallMs([&] { former.stepFont(true); }, [&] { former.stepFont(false); }),
            QStringLiteral("QPlainTextEdit, same text and fonts"), fontFloor);

        // Ctrl+End, and Ctrl+Home to undo it.
        const auto key = [](QWidget *target, int key) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
            QCoreApplication::sendEvent(target, &release);
        };
        stallRow(QStringLiteral("Ctrl+End"),
                 stallMs([&] { key(view, Qt::Key_End); }, [&] { key(view, Qt::Key_Home); }),
                 stallMs([&] { key(floor.view, Qt::Key_End); },
                       [&] { key(floor.view, Qt::Key_Home); }));
        // Reading on: each page scrolled puts the top verse's place in the status bar.
        const auto pagesDown = [](QWidget *target) {
            for (int page = 0; page < 10; ++page) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &press);
            }
        };
        stallRow(QStringLiteral("ten pages down"),
                 stallMs([&] { pagesDown(view); }, [&] { key(view, Qt::Key_Home); }),
                 stallMs([&] { pagesDown(floor.view); }, [&] { key(floor.view, Qt::Key_Home); }));

        // Switching the original shows the other text.
        const QString other = [&] {
            original->trigger();
            runWhile(200);
            const QString shown = view->toPlainText();
            original->trigger();
            runWhile(200);
            return shown;
        }();
        row(withOriginal ? QStringLiteral("switch the original off")
                         : QStringLiteral("switch the original on"),
            stallMs([&] { original->trigger(); }, [&] { original->trigger(); }),
            QStringLiteral("QPlainTextEdit, same text and fonts"),
            stallMs([&] { floor.show(other); }, [&] { floor.show(text); }));

        // A search in the original: the worker answers on its own thread.
        stallRow(QStringLiteral("search for الله"),
                 stallMs([&] { search->click(); }, [] {}, [&] { return !report->text().isEmpty(); }),
                 stallMs([&] { floor.show(allah[withOriginal]); }, [] {}));
    }
}

// The whole scripture with the original, Ma Zhonggang's and the English
// translation under each verse, against a QPlainTextEdit holding the same
// text in the same fonts.
void benchTranslationStalls(const QString &scripture, const QString &loadAnswer)
{
    stallTable(QStringLiteral("Longest stall, with two translations and the original"));
    const ScriptureFolder folder(scripture);
    ReaderWindow reader;
    Ketrova &window = reader.window;
    MyMdi *view = reader.view;
    QAction *original = reader.original;
    QAction *bigger = reader.action("biggerFontAction");
    QAction *smaller = reader.action("smallerFontAction");
    for (const char *id : {"translation-mazhonggang", "translation-en"}) {
        auto *entry = window.findChild<QAction *>(QLatin1String(id));
        if (!entry) {
            out() << "(no " << id << " beside the scripture: left out)" << Qt::endl;
            return;
        }
        entry->trigger();
    }
    original->trigger();
    waitFor([&] {
        const QString text = view->toPlainText();
        return text.contains(QStringLiteral("\n马仲刚：")) && text.contains(QStringLiteral("\nSahih International: "));
    });
    runWhile(500);
    const QString text = view->toPlainText();

    // The baseline formats its lines as the reader does: the original in
    // Amiri, the English in its Latin family.
    Baseline<QPlainTextEdit> floor(view->font(), window.size());
    const auto formatFloor = [&] {
        QTextCharFormat latin;
        latin.setFontFamilies(PlatformFonts::translationFamilies(QStringLiteral("en")));
        const QTextCharFormat arabic = originalFormat(floor.view->font().pointSize());
        QTextCursor cursor(floor.view->document());
        cursor.beginEditBlock();
        for (QTextBlock block = floor.view->document()->begin(); block.isValid(); block = block.next()) {
            const QString line = block.text();
            if (line.isEmpty() || line.startsWith(QLatin1Char('['))
                || line.startsWith(QStringLiteral("马仲刚：")))
                continue;
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(line.startsWith(QStringLiteral("Sahih International: ")) ? latin
                                                                                          : arabic);
        }
        cursor.endEditBlock();
    };
    const auto showFloor = [&](const QString &shown) {
        floor.view->setPlainText(shown);
        formatFloor();
    };
    const auto stepFloor = [&](bool up) {
        QFont font = floor.view->font();
        font.setPointSize(font.pointSize() + (up ? 3 : -3));
        floor.view->setFont(font);
        formatFloor();
    };
    const auto showReader = [&] {
        view->clear();
        QMetaObject::invokeMethod(&window, "UpdateRes", Q_ARG(QString, loadAnswer));
    };
    row(QStringLiteral("show the whole scripture, original and two translations"),
        stallMs(showReader, [] {}), QStringLiteral("QPlainTextEdit, same text and fonts"),
        stallMs([&] { showFloor(text); }, [] {}));
    row(QStringLiteral("one font step, original and two translations"),
        stallMs([&] { bigger->trigger(); }, [&] { smaller->trigger(); }),
        QStringLiteral("QPlainTextEdit, same text and fonts"),
        stallMs([&] { stepFloor(true); }, [&] { stepFloor(false); }));
}
