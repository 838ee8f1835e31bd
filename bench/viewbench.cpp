// The result view: showing answers, marking hits and repainting a resize,
// against QPlainTextEdit.

#include "benchcommon.h"

#include "docview/mymdi.h"
#include "window/hithighlighter.h"
#include "window/ketrova.h"
#include "worker/resultlines.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// Shows text in a fresh, visible view and paints it once.
template<typename View>
double timeDisplay(const QFont &font, const std::function<void(View *)> &show)
{
    // The whole life of the view is timed, from making it to destroying it. That share is the same
    // kind of work on both sides of a row, so a row compares complete displays, not the text
    // alone.
    return medianMs([&] {
        View view;
        view.setFont(font);
        view.resize(600, 460);
        view.show();
        // Handles the show and resize events first, so that the text arrives in a view that
        // already has its final width.
        QCoreApplication::processEvents();
        show(&view);
        // Paints now, while update() would only ask for a later paint.
        view.viewport()->repaint();
        QCoreApplication::processEvents();
    });
}

// The keyword's hits in an answer, as extra selections of a view.
QList<QTextEdit::ExtraSelection> hitSelections(QPlainTextEdit *view, const QString &answer,
                                               const QString &keyword)
{
    QList<QTextEdit::ExtraSelection> selections;
    QTextCharFormat mark;
    mark.setBackground(QColor(255, 236, 139));
    // The hits are offsets into the answer, used below as positions in the document. They agree
    // only while the view holds exactly this answer, each line break counting as one character in
    // both.
    const auto hits = ResultLines::hits(answer, ResultLines::verses(answer), keyword);
    for (const qsizetype hit : hits) {
        QTextCursor cursor(view->document());
        cursor.setPosition(int(hit));
        // A hit at 10 for a keyword of two characters selects from 10 to 12.
        cursor.setPosition(int(hit + keyword.size()), QTextCursor::KeepAnchor);
        selections.append({cursor, mark});
    }
    return selections;
}

// A window that shows the whole scripture.
struct Steady
{
    // Neither pointer is owned; the window and its view must outlive this. The view is held by its
    // scroll area base so that the reader and the baseline go through the same code.
    QWidget *window;
    QAbstractScrollArea *view;

    void settle() const
    {
        view->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    void resize(bool wider) const
    {
        // Wider and then narrower brings back the starting width, which is what timeChange needs
        // for its undo.
        window->resize(window->width() + (wider ? 40 : -40), window->height());
        QCoreApplication::processEvents();
    }
};

// Times a change until the view has repainted; each run is followed by its
// undo, not timed.
double timeChange(const Steady &steady, const std::function<void(bool)> &change)
{
    // The median of five runs keeps a single slow one out of the result: 10, 11, 12, 13 and 90 ms
    // give 12.
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        change(true);
        // Inside the timing, so that layout and painting put off by the change are counted.
        steady.settle();
        times.push_back(timer.nsecsElapsed() / 1e6);
        change(false);
        // Settled before the next run starts its timer, or that run would pay for the undo.
        steady.settle();
    }
    return median(times);
}

} // namespace

// Works in two parts. The first window starts in an empty folder and is handed its answers
// directly; the second starts once the scripture lies there, loads it itself and is resized beside
// a plain editor. The first is destroyed at the end of its block, before the second is made.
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
        // Lets the window's first text arrive before anything is timed; coming later, it could
        // land in the middle of a run.
        waitFor([&] { return !view->document()->isEmpty(); });
        const auto throughUpdateRes = [&](const QString &text) {
            return medianMs([&] {
                view->clear();
                QCoreApplication::processEvents();
                // The slot is looked up by name at run time: renaming UpdateRes or changing its
                // parameter still compiles, but the call then fails and the row times an empty
                // view. On the window's own thread the call is direct, so the text is there for
                // the repaint.
                QMetaObject::invokeMethod(&window, "UpdateRes", Q_ARG(QString, text));
                view->viewport()->repaint();
                QCoreApplication::processEvents();
            });
        };
        for (const auto &answer : {qMakePair(QStringLiteral("full scripture"), loadAnswer),
                                   qMakePair(QStringLiteral("\"安拉\" answer"), allah)}) {
            // Measured once for each answer and set beside both UpdateRes and the naive append.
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
                                   // Attached before the text is set, so the marking is part of
                                   // showing the answer.
                                   auto *marks = new HitHighlighter(v->document(), v);
                                   marks->addAnswer(0, {keyword});
                                   v->setPlainText(allah);
                               }),
            QStringLiteral("the same answer unmarked"), unmarked);
        row(QStringLiteral("\"安拉\" answer marked by extra selections"),
            timeDisplay<MyMdi>(view->font(),
                               [&](MyMdi *v) {
                                   // Here the text comes first, because the selections are cursors
                                   // into the document and need the hits to be there.
                                   v->setPlainText(allah);
                                   v->setExtraSelections(hitSelections(v, allah, keyword));
                               }),
            QStringLiteral("the same answer unmarked"), unmarked);
    }

    // A window with the whole scripture.
    QFile::copy(scripture, dir.filePath(QStringLiteral("Tavrel.xml")));
    Ketrova window;
    window.show();
    auto *view = window.findChild<MyMdi *>(QStringLiteral("resultView"));
    // Waits for the whole scripture, as a resize costs by the amount of text in the view.
    waitFor([&] { return view->document()->blockCount() > 6000; });
    QMainWindow plainWindow;
    auto *plain = new QPlainTextEdit;
    plain->setReadOnly(true);
    // Font, text and window size are taken over from the reader, so that both sides wrap and paint
    // comparable lines.
    plain->setFont(view->font());
    plain->setPlainText(loadAnswer);
    plainWindow.setCentralWidget(plain);
    plainWindow.resize(window.size());
    plainWindow.show();
    // Gives both windows time to finish what showing them set off, so that it is not counted in
    // the first resize.
    runWhile(500);
    const Steady reader{&window, view};
    const Steady floor{&plainWindow, plain};
    const auto resize = [](const Steady &steady) {
        return timeChange(steady, [&](bool wider) { steady.resize(wider); });
    };
    row(QStringLiteral("window resize, until repainted"), resize(reader),
        QStringLiteral("QPlainTextEdit, same text"), resize(floor));
    // The process must leave the temporary folder before dir deletes it.
    QDir::setCurrent(previous);
}
