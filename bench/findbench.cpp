// Finding from the keyword box: references, several words, the simplified
// fallback in the worker; stepping through hits and painting the chart in
// the window.

#include "benchcommon.h"

#include "docview/mymdi.h"
#include "window/ketrova.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The load goes first, since the later requests ask about that scripture, and ask blocks until it
// is answered, which keeps it out of the timings. Worker rows include the hand-over between
// threads; the linear scans run on the calling thread without one.
void benchWorkerFinding(const QString &scripture, const QString &loadAnswer)
{
    TimedWorker worker;
    worker.ask(QueryRequest::loadScripture(scripture));
    const FlatScripture flat(loadAnswer);
    const auto keywordRow = [&](const QString &what, const QString &keyword,
                                const QString &baseline, const std::function<void()> &base) {
        // An untimed ask first, for the count in the row's name: it counts newlines, so it equals
        // the verses when each fills one line.
        const QString answer = worker.ask(QueryRequest::keywordSearch(keyword));
        row(QStringLiteral("%1: %2 verses").arg(what).arg(answer.count(QLatin1Char('\n'))),
            worker.time([&] { return QueryRequest::keywordSearch(keyword); }), baseline,
            medianMs(base));
    };
    keywordRow(QStringLiteral("reference \"2:255\" in the keyword box"), QStringLiteral("2:255"),
               QStringLiteral("look-up of sura 2, aya 255"), [&] {
                   worker.ask(QueryRequest::verseLookup({2, 255}));
               });
    keywordRow(QStringLiteral("reference \"2:255-257\""), QStringLiteral("2:255-257"),
               QStringLiteral("three look-ups"), [&] {
                   // Three full round trips, for ayas 255, 256 and 257, against the single request
                   // for the range.
                   for (int aya = 255; aya <= 257; ++aya)
                       worker.ask(QueryRequest::verseLookup({2, aya}));
               });
    // Several words: against one linear scan for each word.
    const QStringList two{QStringLiteral("安拉"), QStringLiteral("仁慈")};
    const QStringList three{QStringLiteral("安拉"), QStringLiteral("仁慈"), QStringLiteral("主")};
    for (const QStringList &words : {two, three}) {
        keywordRow(QStringLiteral("search, %1 words \"%2\"")
                           .arg(words.size())
                           .arg(words.join(QLatin1Char(' '))),
                   words.join(QLatin1Char(' ')),
                   QStringLiteral("%1 linear scans, one a word").arg(words.size()), [&] {
                       // Each scan goes through every verse and its result is dropped; which
                       // verses hold all the words is not worked out, so the baseline leaves that
                       // step out.
                       for (const QString &word : words)
                           flat.scan(word);
                   });
    }
    // Nothing as typed, then the simplified form: two searches and a conversion.
    keywordRow(QStringLiteral("search, traditional \"樂園\" found as \"乐园\""),
               QStringLiteral("樂園"), QStringLiteral("linear scans for 樂園 and 乐园"), [&] {
                   flat.scan(QStringLiteral("樂園"));
                   flat.scan(QStringLiteral("乐园"));
               });
}

void benchWindowFinding(const QString &scripture)
{
    // Declared before the window, which reads Tavrel.xml from the working directory; as locals are
    // destroyed in reverse order, the window is gone before the folder is.
    const ScriptureFolder folder(scripture);

    Ketrova window;
    window.show();
    auto *view = window.findChild<MyMdi *>(QStringLiteral("resultView"));
    auto *keyword = window.findChild<QTextEdit *>(QStringLiteral("keywordEdit"));
    auto *search = window.findChild<QPushButton *>(QStringLiteral("keywordButton"));
    auto *report = window.findChild<QLabel *>(QStringLiteral("reportLabel"));
    auto *next = window.findChild<QAction *>(QStringLiteral("nextHitAction"));
    auto *chart = window.findChild<QWidget *>(QStringLiteral("distributionChart"));
    // The report's first text is taken as the sign that the load has landed; only then is the
    // keyword filled in.
    waitFor([&] { return !report->text().isEmpty(); });
    keyword->setPlainText(QStringLiteral("安拉"));
    search->click();
    waitFor([&] { return chart->isVisible(); });
    // The marks come a moment after the text: the first step finds them.
    waitFor([&] {
        next->trigger();
        return report->text().startsWith(QStringLiteral("第 1 / "));
    });
    // "第 1 / 120 …" cut at the slash leaves " 120 …"; the leading space makes field 0 empty, so
    // field 1 is the 120.
    const int hits = report->text().section(QLatin1Char('/'), 1).section(QLatin1Char(' '), 1, 1).toInt();

    // Every hit in turn, as F3 would: against QPlainTextEdit::find over the same text.
    QPlainTextEdit plain;
    plain.setFont(view->font());
    plain.setPlainText(view->toPlainText());
    plain.resize(view->size());
    plain.show();
    // A run takes as many steps as there are hits, and the row divides by that number: 50 ms over
    // 200 hits is 0.25 ms a step.
    const double stepMs = medianMs([&] {
        for (int i = 0; i < hits; ++i)
            next->trigger();
    }, 3);
    const double findMs = medianMs([&] {
        // find starts at the cursor and returns false once no hit is left, so without this move
        // the second and third runs would find nothing.
        plain.moveCursor(QTextCursor::Start);
        while (plain.find(QStringLiteral("安拉"))) { }
    }, 3);
    row(QStringLiteral("F3 over every hit of \"安拉\" (%1), per step").arg(hits), stepMs / hits,
        QStringLiteral("QPlainTextEdit::find, per hit"), findMs / hits);

    // The chart, painted into an image: against filling the same area.
    const double chartMs = medianMs([&] { chart->grab(); }, 20);
    // Not shown, since grab paints a widget without that. Both sides pay for the pixmap, so the
    // difference is mainly the chart's own drawing.
    QWidget blank;
    blank.resize(chart->size());
    row(QStringLiteral("paint the chart (%1×%2)").arg(chart->width()).arg(chart->height()),
        chartMs, QStringLiteral("grab of a blank widget of that size"),
        medianMs([&] { blank.grab(); }, 20));
}

} // namespace

void benchFinding(const QString &scripture, const QString &loadAnswer)
{
    header(QStringLiteral("Finding from the keyword box"));
    benchWorkerFinding(scripture, loadAnswer);
    benchWindowFinding(scripture);
}
