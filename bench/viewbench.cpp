// The result view: showing answers, marking hits, and keeping up with resizes,
// Ctrl+End and font steps on the whole scripture, against QPlainTextEdit.

#include "benchcommon.h"

#include "docview/mymdi.h"
#include "window/hithighlighter.h"
#include "window/ketrova.h"
#include "worker/resultlines.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// Shows text in a fresh, visible view and paints it once.
template<typename View>
double timeDisplay(const QFont &font, const std::function<void(View *)> &show)
{
    return medianMs([&] {
        View view;
        view.setFont(font);
        view.resize(600, 460);
        view.show();
        QCoreApplication::processEvents();
        show(&view);
        view.viewport()->repaint();
        QCoreApplication::processEvents();
    });
}

// The keyword's hits in an answer, as extra selections of a view.
QList<QTextEdit::ExtraSelection> hitSelections(QTextEdit *view, const QString &answer,
                                               const QString &keyword)
{
    QList<QTextEdit::ExtraSelection> selections;
    QTextCharFormat mark;
    mark.setBackground(QColor(255, 236, 139));
    const auto hits = ResultLines::hits(answer, ResultLines::verses(answer), keyword);
    for (const qsizetype hit : hits) {
        QTextCursor cursor(view->document());
        cursor.setPosition(int(hit));
        cursor.setPosition(int(hit + keyword.size()), QTextCursor::KeepAnchor);
        selections.append({cursor, mark});
    }
    return selections;
}

void sendKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

// A window that shows the whole scripture, once its idle layout is done.
struct Steady
{
    QWidget *window;
    QAbstractScrollArea *view;
    QTextDocument *document;

    // Repaints; toTheEnd also lays out what the view has left for its idle
    // steps: a QTextEdit lays out every block to know the document's height,
    // a QPlainTextEdit only the blocks it shows.
    void settle(bool toTheEnd = true) const
    {
        if (toTheEnd)
            document->documentLayout()->blockBoundingRect(document->lastBlock());
        view->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    void resize(bool wider) const
    {
        window->resize(window->width() + (wider ? 40 : -40), window->height());
        QCoreApplication::processEvents();
    }
};

// Times a change until the view has repainted, or laid out to the end; each
// run is followed by its undo, not timed. `before` runs untimed ahead of each.
double timeChange(const Steady &steady, const std::function<void(bool)> &change,
                  bool toTheEnd = true, const std::function<void(bool)> &before = {})
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        if (before)
            before(true);
        QElapsedTimer timer;
        timer.start();
        change(true);
        steady.settle(toTheEnd);
        times.push_back(timer.nsecsElapsed() / 1e6);
        change(false);
        if (before)
            before(false);
        steady.settle();
    }
    return median(times);
}

} // namespace

void benchResultView(const QString &scripture, const QString &loadAnswer)
{
    header(QStringLiteral("Result view"));
    const QString keyword = QStringLiteral("安拉");
    const QString allah = FlatScripture(loadAnswer).scan(keyword);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        Ketrova window;
        window.show();
        auto *view = window.findChild<MyMdi *>(QStringLiteral("resultView"));
        waitFor([&] { return !view->document()->isEmpty(); });
        const auto throughUpdateRes = [&](const QString &text) {
            return medianMs([&] {
                view->clear();
                QCoreApplication::processEvents();
                QMetaObject::invokeMethod(&window, "UpdateRes", Q_ARG(QString, text));
                view->viewport()->repaint();
                QCoreApplication::processEvents();
            });
        };
        for (const auto &answer : {qMakePair(QStringLiteral("full scripture"), loadAnswer),
                                   qMakePair(QStringLiteral("\"安拉\" answer"), allah)}) {
            const double floor = timeDisplay<QPlainTextEdit>(
                    view->font(), [&](QPlainTextEdit *v) { v->appendPlainText(answer.second); });
            row(QStringLiteral("UpdateRes, %1").arg(answer.first), throughUpdateRes(answer.second),
                QStringLiteral("QPlainTextEdit::appendPlainText"), floor);
            row(QStringLiteral("naive QTextEdit::append, %1").arg(answer.first),
                timeDisplay<QTextEdit>(view->font(),
                                       [&](QTextEdit *v) { v->append(answer.second); }),
                QStringLiteral("QPlainTextEdit::appendPlainText"), floor);
        }

        // Marking the hits of "安拉": the same answer shown without marks is the baseline.
        const double unmarked
                = timeDisplay<MyMdi>(view->font(), [&](MyMdi *v) { v->setPlainText(allah); });
        row(QStringLiteral("\"安拉\" answer marked by HitHighlighter"),
            timeDisplay<MyMdi>(view->font(),
                               [&](MyMdi *v) {
                                   auto *marks = new HitHighlighter(v->document(), v);
                                   marks->addAnswer(0, keyword);
                                   v->setPlainText(allah);
                               }),
            QStringLiteral("the same answer unmarked"), unmarked);
        row(QStringLiteral("\"安拉\" answer marked by extra selections"),
            timeDisplay<MyMdi>(view->font(),
                               [&](MyMdi *v) {
                                   v->setPlainText(allah);
                                   v->setExtraSelections(hitSelections(v, allah, keyword));
                               }),
            QStringLiteral("the same answer unmarked"), unmarked);
    }

    // A window with the whole scripture, once its idle layout is done.
    QFile::copy(scripture, dir.filePath(QStringLiteral("Tavrel.xml")));
    Ketrova window;
    window.show();
    auto *view = window.findChild<MyMdi *>(QStringLiteral("resultView"));
    waitFor([&] { return view->document()->blockCount() > 6000; });
    QMainWindow plainWindow;
    auto *plain = new QPlainTextEdit;
    plain->setReadOnly(true);
    plain->setFont(view->font());
    plain->setPlainText(loadAnswer);
    plainWindow.setCentralWidget(plain);
    plainWindow.resize(window.size());
    plainWindow.show();
    runWhile(3000);
    const Steady reader{&window, view, view->document()};
    const Steady floor{&plainWindow, plain, plain->document()};

    const auto resize = [](const Steady &steady, bool toTheEnd) {
        return timeChange(
                steady, [&](bool wider) { steady.resize(wider); }, toTheEnd);
    };
    row(QStringLiteral("window resize, until repainted"), resize(reader, false),
        QStringLiteral("QPlainTextEdit, same text"), resize(floor, false));
    const double laidOut = resize(reader, true);
    row(QStringLiteral("window resize, laid out to the end"), laidOut,
        QStringLiteral("QPlainTextEdit, same text"), resize(floor, true));

    // The result font names the family Qt shows Chinese text in; with
    // "Weight" alone Qt searches its fallback fonts for every Chinese character.
    const QFont readerFont = view->font();
    view->setFont(QFont(QStringLiteral("Weight"), readerFont.pointSize()));
    reader.settle();
    row(QStringLiteral("the same, result font with its Chinese family"), laidOut,
        QStringLiteral("font \"Weight\" alone"), resize(reader, true));
    view->setFont(readerFont);
    reader.settle();

    // Right after a resize, before the idle steps have laid the text out again.
    const auto toEnd = [](const Steady &steady) {
        return timeChange(
                steady,
                [&](bool end) {
                    sendKey(steady.view, end ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
                },
                false, [&](bool wider) { steady.resize(wider); });
    };
    row(QStringLiteral("Ctrl+End after a resize, full scripture"), toEnd(reader),
        QStringLiteral("QPlainTextEdit, same text"), toEnd(floor));

    auto *bigger = window.findChild<QAction *>(QStringLiteral("biggerFontAction"));
    auto *smaller = window.findChild<QAction *>(QStringLiteral("smallerFontAction"));
    const double fontStep
            = timeChange(reader, [&](bool up) { (up ? bigger : smaller)->trigger(); });
    const double plainFontStep = timeChange(floor, [&](bool up) {
        QFont font = plain->font();
        font.setPointSize(font.pointSize() + (up ? 3 : -3));
        plain->setFont(font);
    });
    row(QStringLiteral("one font step, laid out to the end"), fontStep,
        QStringLiteral("QPlainTextEdit, same text"), plainFontStep);
    QDir::setCurrent(previous);
}
