#include "docview/mymdi.h"
#include "window/ketrova.h"
#include "window/resultpresenter.h"
#include "window/readersettings.h"
#include "window/translationshelf.h"
#include "window/viewlines.h"
#include "worker/arabickeyword.h"
#include "worker/foldedtext.h"
#include "worker/keywordquery.h"
#include "worker/resultlines.h"
#include "worker/simplifiedchinese.h"

#include "../common/modalanswerer.h"
#include "randomsteps.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QClipboard>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#include <psapi.h>
#endif

namespace {

// The process's resident memory in KiB, or its peak; 0 where neither /proc
// nor Windows says.
qint64 residentKiB(bool peak = false)
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return qint64(peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize) / 1024;
#else
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression rss(QLatin1String(peak ? "VmHWM" : "VmRSS") + QStringLiteral(":\\s+(\\d+)"));
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
#endif
}

// How a mark and a word compare: as the search folds them.
QString folded(const QString &text)
{
    return FoldedText::fold(ArabicKeyword::fold(SimplifiedChinese::fromTraditional(text)));
}

} // namespace

// A reader's random use of the whole window, from a seed: after every step
// the things a reader relies on hold. A failing run prints its seed and the
// shortest run of steps that still fails, for a row of replay().
//   KETROVA_RANDOM_SEED (default: a new one), KETROVA_RANDOM_STEPS (300),
//   KETROVA_RANDOM_SHRINK=0 (no shrinking), KETROVA_RANDOM_LIST and
//   KETROVA_RANDOM_TRACE (the steps, all at first or each as it runs).
class tst_RandomUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void randomUse();
    void replay_data();
    void replay();

private:
    // Runs the steps on a new window; the first broken invariant, or empty.
    QString run(const QList<Step> &sequence, bool measure = false);
    QString perform(const Step &step);
    QString invariants(const Step &step);
    QString verseLinesAsInTheFile() const;
    QString marksOnTheKeyword() const;
    QString placeInView() const;
    QList<Step> shortest(QList<Step> failing, const QString &problem);
    bool createWindow();
    void destroyWindow();
    template<typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    Scripture scripture;
    QString scripturePath;
    QString translationsDir;
    QString startDir;
    QTemporaryDir *workDir = nullptr;
    Ketrova *window = nullptr;
    MyMdi *view = nullptr;
    QString lastKeyword; // of the last search, for the marks
    qint64 memoryEarly = 0;
    qint64 memoryLate = 0;
    int checked = 0; // invariants checked
};

void tst_RandomUse::initTestCase()
{
    scripturePath = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripturePath.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    translationsDir = QStringLiteral(KETROVA_TRANSLATIONS_DIR);
    scripture = readScripture(scripturePath);
    QCOMPARE(scripture.keys.size(), 6236);
    startDir = QDir::currentPath();
    QCoreApplication::setOrganizationName(QStringLiteral("Korvessa"));
    QCoreApplication::setApplicationName(QStringLiteral("Ketrova"));
}

// A working folder and settings of its own, as on a first start.
void tst_RandomUse::init()
{
    // Any warning of the program's fails the run; the offscreen platform's
    // own notes about what it cannot do are not the program's.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support).*")));
    workDir = new QTemporaryDir;
    QVERIFY(workDir->isValid());
    QVERIFY(QFile::copy(scripturePath, workDir->filePath(QStringLiteral("Tavrel.xml"))));
    if (!translationsDir.isEmpty()) {
        QVERIFY(QDir().mkpath(workDir->filePath(QStringLiteral("translations"))));
        for (const char *id : {"mazhonggang", "en", "ur"})
            QFile::copy(translationsDir + QLatin1Char('/') + QLatin1String(id) + QStringLiteral(".xml"),
                        workDir->filePath(QStringLiteral("translations/%1.xml").arg(QLatin1String(id))));
    }
    // Reciters on 127.0.0.1, where nothing listens: playing asks, is refused,
    // and says so; nothing goes further than this machine.
    QFile reciters(workDir->filePath(QStringLiteral("reciters.json")));
    QVERIFY(reciters.open(QIODevice::WriteOnly));
    reciters.write(R"({"reciters": [
        {"id": "first", "name": "甲", "address": "http://127.0.0.1:9/first/", "bitrate": 64},
        {"id": "second", "name": "乙", "address": "http://127.0.0.1:9/second/", "bitrate": 64}]})");
    reciters.close();
    QVERIFY(QDir::setCurrent(workDir->path()));
    QSettings::setPath(ReaderSettings::Format, QSettings::UserScope,
                       workDir->filePath(QStringLiteral("config")));
}

void tst_RandomUse::cleanup()
{
    destroyWindow();
    QVERIFY(QDir::setCurrent(startDir));
    delete workDir;
    workDir = nullptr;
}

// Without a check of Qt Test's own: a failure there would count against every
// run after it, and the shrinking replays the steps many times.
bool tst_RandomUse::createWindow()
{
    window = new Ketrova;
    // The translations remembered are read after the start, as when switched on.
    QSignalSpy read(window->findChild<TranslationShelf *>(), SIGNAL(ready(QList<Translation>)));
    const auto actions = window->findChildren<QAction *>();
    const bool translating = std::any_of(actions.cbegin(), actions.cend(), [](const QAction *action) {
        return action->objectName().startsWith(QLatin1String("translation-")) && action->isChecked();
    });
    window->show();
    view = child<MyMdi>("resultView");
    auto *report = child<QLabel>("reportLabel");
    return QTest::qWaitForWindowExposed(window)
            && QTest::qWaitFor([report] { return !report->text().isEmpty(); }, 20000)
            && (!translating || !read.isEmpty() || read.wait(20000));
}

void tst_RandomUse::destroyWindow()
{
    if (!window)
        return;
    window->close();
    delete window;
    window = nullptr;
    view = nullptr;
}

QString tst_RandomUse::perform(const Step &step)
{
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    const QString kind = step.left(colon);
    const QString argument = colon < 0 ? QString() : step.mid(colon + 1);
    auto *report = child<QLabel>("reportLabel");
    const auto answered = [report] {
        return QTest::qWaitFor([report] { return !report->text().isEmpty(); }, 20000)
                ? QString()
                : QStringLiteral("no answer");
    };
    if (kind == QLatin1String("search")) {
        auto *edit = child<QTextEdit>("keywordEdit");
        QString typed = argument;
        edit->clear();
        if (typed.startsWith(QLatin1String("paste:"))) {
            typed = typed.mid(6).replace(QLatin1String("\\n"), QLatin1String("\n"));
            edit->setFocus();
            QGuiApplication::clipboard()->setText(typed);
            edit->paste();
        } else {
            edit->setPlainText(typed);
        }
        lastKeyword = edit->toPlainText();
        QTest::mouseClick(child<QPushButton>("keywordButton"), Qt::LeftButton);
        return answered();
    } else if (kind == QLatin1String("lists")) {
        const QStringList parts = argument.split(QLatin1Char(':'));
        auto *suras = child<QComboBox>("suraCombo");
        auto *ayas = child<QComboBox>("ayaCombo");
        suras->setCurrentIndex(qMin(parts.at(0).toInt(), suras->count() - 1));
        if (ayas->count() > 0)
            ayas->setCurrentIndex(parts.at(1).toInt() % ayas->count());
        lastKeyword.clear();
        QTest::mouseClick(child<QPushButton>("chapterButton"), Qt::LeftButton);
        return answered();
    } else if (kind == QLatin1String("key")) {
        const QKeySequence keys(argument);
        view->setFocus();
        if (argument.contains(QLatin1String("F3")))
            child<QAction>(argument.startsWith(QLatin1String("Shift")) ? "previousHitAction"
                                                                        : "nextHitAction")->trigger();
        else
            QTest::keyClick(view, keys[0].key(), keys[0].keyboardModifiers());
    } else if (kind == QLatin1String("chart")) {
        auto *chart = child<QWidget>("distributionChart");
        if (!chart->isVisible())
            return QString();
        if (argument == QLatin1String("click"))
            QTest::mouseClick(chart, Qt::LeftButton, {},
                              QPoint(chart->width() / 2, chart->height() / 2));
        else
            QTest::keyClick(chart, QKeySequence(argument)[0].key());
    } else if (kind == QLatin1String("toggle") || kind == QLatin1String("trigger")) {
        auto *action = child<QAction>(argument.toLatin1().constData());
        if (!action || !action->isEnabled())
            return QString();
        // A translation switched on is read first; the search shown is
        // asked again once it is (the plan's portion of today asks for its
        // answer as a look-up does).
        QSignalSpy read(window->findChild<TranslationShelf *>(), SIGNAL(ready(QList<Translation>)));
        // A plan started while another is read in asks first: started.
        std::optional<ModalAnswerer> asked;
        if (argument.startsWith(QLatin1String("plan")) && argument.endsWith(QLatin1String("0Action")))
            asked.emplace(ModalAnswerer::pressing(QStringLiteral("开始新计划")));
        action->trigger();
        if (argument.startsWith(QLatin1String("translation-")) && read.isEmpty() && !read.wait(20000))
            return QStringLiteral("the translations were not read");
    } else if (kind == QLatin1String("reciter")) {
        // The next in the list, never its last entry, which asks for a folder.
        auto *list = child<QComboBox>("reciterCombo");
        if (!list || list->count() < 2)
            return QString();
        list->setFocus();
        QTest::keyClick(list, list->currentIndex() + 2 < list->count() ? Qt::Key_Down : Qt::Key_Home);
    } else if (kind == QLatin1String("resize")) {
        const QStringList size = argument.split(QLatin1Char('x'));
        window->resize(size.at(0).toInt(), size.at(1).toInt());
    } else if (kind == QLatin1String("bookmark")) {
        const QString menuName = argument == QLatin1String("choose") ? QStringLiteral("bookmarksMenu")
                                                                     : QStringLiteral("removeBookmarksMenu");
        QList<QAction *> entries;
        const auto actions = child<QMenu>(menuName.toLatin1().constData())->actions();
        for (QAction *action : actions) {
            if (action->text().startsWith(QLatin1Char('[')) && action->isEnabled())
                entries << action;
        }
        if (!entries.isEmpty())
            entries.constFirst()->trigger();
    } else if (kind == QLatin1String("copy")) {
        view->selectAll();
        child<QAction>("copyQuotedAction")->trigger();
    } else if (kind == QLatin1String("save")) {
        const QString target = workDir->filePath(QStringLiteral("saved.txt"));
        ModalAnswerer answerer([&target](QWidget *widget) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget)) {
                dialog->selectFile(target);
                static_cast<QDialog *>(dialog)->accept();
            } else {
                widget->close();
            }
        });
        child<QAction>("saveAction")->trigger();
        if (!answerer.answered())
            return QStringLiteral("the save dialog did not show");
        if (!QFile::exists(target))
            return QStringLiteral("nothing saved");
        QFile::remove(target);
    } else if (kind == QLatin1String("print")) {
        const QString pdf = workDir->filePath(QStringLiteral("printed.pdf"));
        ModalAnswerer answerer([&pdf](QWidget *widget) {
            auto *dialog = qobject_cast<QPrintDialog *>(widget);
            if (!dialog) {
                widget->close();
                return;
            }
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            dialog->done(QDialog::Accepted);
        });
        child<QAction>("printAction")->trigger();
        if (!answerer.answered() || !QFile::exists(pdf))
            return QStringLiteral("nothing printed");
        QFile::remove(pdf);
    } else if (kind == QLatin1String("restart")) {
        destroyWindow();
        lastKeyword.clear();
        if (!createWindow())
            return QStringLiteral("the window did not start again");
    }
    return QString();
}

// Each verse line is the file's verse as it is, its key first.
QString tst_RandomUse::verseLinesAsInTheFile() const
{
    // Converted for 繁体字: compared as the file has it only in simplified characters.
    if (child<QAction>("traditionalAction")->isChecked())
        return QString();
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (!ViewLines::isVerseLine(block))
            continue;
        const QString text = block.text();
        const qsizetype keyLength = ResultLines::keyLength(text);
        if (keyLength == 0)
            continue;
        QString verse = text.mid(keyLength);
        // A verse of several lines runs on in the lines without a key.
        for (QTextBlock next = block.next(); next.isValid() && ViewLines::isVerseLine(next)
             && ResultLines::keyLength(next.text()) == 0 && next.text() != QString();
             next = next.next())
            verse += QLatin1Char('\n') + next.text();
        const QString key = text.left(keyLength);
        if (!scripture.verses.contains(key) || !scripture.verses.value(key).startsWith(verse))
            return QStringLiteral("the line %1 is not the file's verse").arg(text.left(40));
    }
    return QString();
}

// Every marked piece of text is one of the keyword's words, as search folds them.
QString tst_RandomUse::marksOnTheKeyword() const
{
    const KeywordQuery query(lastKeyword);
    if (lastKeyword.isEmpty() || query.isReference() || query.isDivision() || query.isEmpty())
        return QString();
    // As the search folds them; under 繁体字 also as shown: converting there
    // and back is not always the same text ("带着" shows as "帶著", which
    // reads back as "带著").
    const auto plain = [](const QString &text) { return FoldedText::fold(ArabicKeyword::fold(text)); };
    QStringList words;
    QStringList shownWords;
    for (const QString &word : query.words()) {
        words << folded(word);
        shownWords << plain(SimplifiedChinese::toTraditional(word));
    }
    // Marks of words side by side, or overlapping, run together: each
    // character of the run lies in a word found in it.
    const auto covers = [](const QString &run, const QStringList &found) {
        QList<bool> covered(run.size(), false);
        for (const QString &word : found) {
            for (qsizetype at = run.indexOf(word); !word.isEmpty() && at >= 0; at = run.indexOf(word, at + 1))
                std::fill(covered.begin() + at, covered.begin() + at + word.size(), true);
        }
        return !run.isEmpty() && !covered.contains(false);
    };
    const bool traditional = child<QAction>("traditionalAction")->isChecked();
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        const auto ranges = block.layout()->formats();
        for (const QTextLayout::FormatRange &range : ranges) {
            if (!range.format.hasProperty(QTextFormat::BackgroundBrush))
                continue;
            const QString marked = block.text().mid(range.start, range.length);
            if (!covers(folded(marked), words) && !(traditional && covers(plain(marked), shownWords)))
                return QStringLiteral("“%1” marked for %2").arg(marked, lastKeyword);
        }
    }
    return QString();
}

// The status bar's place names a verse the view shows.
QString tst_RandomUse::placeInView() const
{
    const QString place = child<QLabel>("placeLabel")->text();
    const QRegularExpressionMatch key = QRegularExpression(QStringLiteral("(\\d+):(\\d+)")).match(place);
    if (!key.hasMatch())
        return QString();
    const QString verse = QStringLiteral("[%1:%2]").arg(key.captured(1), key.captured(2));
    // A line in view of that verse: its own, its original or translation
    // below a verse line scrolled past, or its sura's heading and basmala
    // above it, which a narrow window can fill.
    const auto keyed = [](const QTextBlock &block) {
        return ViewLines::isVerseLine(block) && ResultLines::keyLength(block.text()) > 0;
    };
    const QRect shown = view->viewport()->rect();
    for (QTextBlock block = view->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        if (view->cursorRect(QTextCursor(block)).top() > shown.bottom())
            break;
        QTextBlock own = block;
        while (own.isValid() && !ViewLines::isHeading(own) && !keyed(own))
            own = own.previous();
        if (own.isValid() && ViewLines::isHeading(own)) {
            for (own = block; own.isValid() && !keyed(own); own = own.next()) { }
        }
        if (own.isValid() && own.text().startsWith(verse))
            return QString();
    }
    return QStringLiteral("the place says %1, which is not in view").arg(place);
}

QString tst_RandomUse::invariants(const Step &step)
{
    QString broken;
    const auto check = [&](const QString &problem) {
        ++checked;
        if (broken.isEmpty())
            broken = problem;
    };
    // The answer's count is the verse lines shown.
    auto *report = child<QLabel>("reportLabel");
    if (step.startsWith(QLatin1String("search:")) || step.startsWith(QLatin1String("lists:"))) {
        const QRegularExpressionMatch count
                = QRegularExpression(QStringLiteral("：(\\d+) 节")).match(report->text());
        if (count.hasMatch() && !report->text().contains(QStringLiteral("只显示"))) {
            int lines = 0;
            for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
                lines += ViewLines::isVerseLine(block) && ResultLines::keyLength(block.text()) > 0;
            check(lines == count.captured(1).toInt()
                          ? QString()
                          : QStringLiteral("%1 verse lines, the report says %2; the view: %3")
                                    .arg(lines)
                                    .arg(report->text(), view->toPlainText().left(80)));
        }
    }
    check(verseLinesAsInTheFile());
    check(marksOnTheKeyword());
    check(placeInView());
    // Ctrl+End: the last line in view.
    if (step == QLatin1String("key:Ctrl+End")) {
        QTextCursor end(view->document());
        end.movePosition(QTextCursor::End);
        const QRect at = view->cursorRect(end);
        const QScrollBar *bar = view->verticalScrollBar();
        check(at.bottom() <= view->viewport()->height() + 1 && at.top() >= 0
                      ? QString()
                      : QStringLiteral("Ctrl+End leaves the last line out of view")
                        + QStringLiteral(" (its bottom at %1, the view %2 high; scrolled %3 of %4; "
                                         "the caret %5at the end)")
                                  .arg(at.bottom())
                                  .arg(view->viewport()->height())
                                  .arg(bar->value())
                                  .arg(bar->maximum())
                                  .arg(MyMdi::IsAtEnd(view->textCursor()) ? QString()
                                                                          : QStringLiteral("not ")));
    }
    // The settings file reads back whole.
    const QString note = ReaderSettings().readProblem();
    check(note.isEmpty() ? QString() : QStringLiteral("the settings read back: ") + note);
    return broken;
}

QString tst_RandomUse::run(const QList<Step> &sequence, bool measure)
{
    destroyWindow();
    QDir(workDir->filePath(QStringLiteral("config"))).removeRecursively();
    lastKeyword.clear();
    if (!createWindow())
        return QStringLiteral("the window did not start");
    const bool trace = qEnvironmentVariableIsSet("KETROVA_RANDOM_TRACE");
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        if (trace)
            qInfo("%lld %s", qlonglong(i + 1), qPrintable(sequence.at(i)));
        QString problem = perform(sequence.at(i));
        // Whatever the step asked of the worker has come: each request clears
        // the report and the view until its answer. Then what the answer
        // queued, until a round of events changes nothing of that.
        auto *report = child<QLabel>("reportLabel");
        auto *presenter = child<ResultPresenter>("presenter");
        const auto answered = [this, report, presenter] {
            return !report->text().isEmpty() && !view->document()->isEmpty()
                    && !presenter->isWriting();
        };
        for (int round = 0; problem.isEmpty() && round < 20; ++round) {
            if (!QTest::qWaitFor(answered, 20000))
                problem = QStringLiteral("no answer");
            for (int events = 0; events < 3; ++events)
                QCoreApplication::processEvents();
            if (answered())
                break;
        }
        if (problem.isEmpty() && QTest::currentTestFailed())
            problem = QStringLiteral("a check in the step failed");
        if (problem.isEmpty())
            problem = invariants(sequence.at(i));
        if (!problem.isEmpty())
            return QStringLiteral("step %1 (%2): %3").arg(i + 1).arg(sequence.at(i), problem);
        if (measure && i == qMin<qsizetype>(50, sequence.size() - 1))
            memoryEarly = residentKiB();
    }
    if (measure)
        memoryLate = residentKiB();
    return QString();
}

// The steps cut down while the run still breaks the same check: first the
// steps that only read what is shown (copy, save, print), then runs of steps
// as delta debugging drops them, halves first, then quarters, down to single
// steps; a run that breaks earlier is cut there. The failing step stays last.
// Four minutes at most.
QList<Step> tst_RandomUse::shortest(QList<Step> failing, const QString &problem)
{
    QElapsedTimer clock;
    clock.start();
    constexpr qint64 Limit = 240000;
    const QString check = problem.section(QStringLiteral("): "), 1);
    int runs = 0;
    const qsizetype drawn = failing.size();
    // Whether these steps still break the check; if so, failing becomes them,
    // up to the step that broke it.
    const auto keepIfFailing = [&](const QList<Step> &steps) {
        ++runs;
        const QString found = run(steps);
        if (found.isEmpty() || found.section(QStringLiteral("): "), 1) != check)
            return false;
        failing = steps.mid(0, found.section(QLatin1Char(' '), 1, 1).toInt());
        return true;
    };
    QList<Step> reading;
    for (qsizetype i = 0; i < failing.size(); ++i) {
        if (i + 1 == failing.size() || !QStringList{"copy", "save", "print"}.contains(failing.at(i)))
            reading.append(failing.at(i));
    }
    if (reading.size() < failing.size())
        keepIfFailing(reading);
    for (qsizetype chunk = qMax<qsizetype>(1, (failing.size() - 1) / 2);
         chunk >= 1 && clock.elapsed() < Limit;) {
        bool dropped = false;
        // From the end back: a cut leaves the steps before it where they were.
        for (qsizetype end = failing.size() - 1; end > 0 && clock.elapsed() < Limit; end -= chunk) {
            const qsizetype start = qMax<qsizetype>(0, end - chunk);
            QList<Step> without = failing;
            without.remove(start, end - start);
            if (keepIfFailing(without)) {
                dropped = true;
                // Next the steps before the cut (a run that broke earlier is shorter still).
                end = qMin(start, failing.size() - 1) + chunk;
            }
        }
        if (!dropped)
            chunk /= 2;
        chunk = qMin(chunk, qMax<qsizetype>(1, (failing.size() - 1) / 2));
        if (failing.size() <= 1)
            break;
    }
    qInfo("shrunk from %lld to %lld steps in %d runs, %.0f s", qlonglong(drawn),
          qlonglong(failing.size()), runs, clock.elapsed() / 1000.0);
    return failing;
}

void tst_RandomUse::randomUse()
{
    const QByteArray seedText = qgetenv("KETROVA_RANDOM_SEED");
    const quint64 seed = seedText.isEmpty() ? QRandomGenerator::system()->generate64()
                                            : seedText.toULongLong();
    const int count = qEnvironmentVariableIsSet("KETROVA_RANDOM_STEPS")
            ? qEnvironmentVariableIntValue("KETROVA_RANDOM_STEPS")
            : 300;
    const QList<Step> sequence = randomSteps(scripture, seed, count);
    if (qEnvironmentVariableIsSet("KETROVA_RANDOM_LIST"))
        qInfo("%s", qPrintable(sequence.join(QStringLiteral(" | "))));
    QElapsedTimer clock;
    clock.start();
    const QString problem = run(sequence, true);
    if (!problem.isEmpty()) {
        // Said at once: the shrinking below takes a while.
        qInfo("seed %llu: %s", seed, qPrintable(problem));
        const QList<Step> failing = sequence.mid(0, problem.section(QLatin1Char(' '), 1, 1).toInt());
        // Shrinking replays the run again and again: KETROVA_RANDOM_SHRINK=0 skips it.
        // After a warning Qt Test counts every run as failed: nothing to shrink by.
        const QList<Step> least = qEnvironmentVariable("KETROVA_RANDOM_SHRINK") == QLatin1String("0")
                        || QTest::currentTestFailed()
                ? failing
                : shortest(failing, problem);
        QFAIL(qPrintable(QStringLiteral("seed %1: %2\nshortest failing steps: %3")
                                 .arg(seed)
                                 .arg(problem, least.join(QStringLiteral(" | ")))));
    }
    const double seconds = clock.elapsed() / 1000.0;
    qInfo("seed %llu: %d steps in %.1f s (%.1f a second), %d invariants checked, memory %lld KiB "
          "after the first 50 steps, %lld KiB at the end, peak %lld KiB",
          seed, count, seconds, count / seconds, checked, memoryEarly, memoryLate,
          residentKiB(true));
    // Bounded: after its first steps the window holds the scripture and the
    // settings; the translations read later add 50 MiB at most, and the rest
    // must not keep growing. KETROVA_RANDOM_MEMORY_MIB for builds that keep
    // freed memory a while (AddressSanitizer's quarantine).
    const qint64 bound = qEnvironmentVariableIsSet("KETROVA_RANDOM_MEMORY_MIB")
            ? qEnvironmentVariableIntValue("KETROVA_RANDOM_MEMORY_MIB")
            : 200;
    if (memoryEarly > 0)
        QVERIFY2(memoryLate - memoryEarly < bound * 1024,
                 qPrintable(QStringLiteral("%1 KiB more, the bound %2 MiB")
                                    .arg(memoryLate - memoryEarly)
                                    .arg(bound)));
}

// Sequences of steps kept as rows: each shortest failing sequence a run
// prints becomes one, and stays once its fault is mended.
void tst_RandomUse::replay_data()
{
    QTest::addColumn<QString>("steps");
    // Steps after which the view settles late, which early runs stumbled on:
    // the text laid out again at its end; a search asked again for a
    // translation shown, its old count and lines going together.
    QTest::newRow("a smaller font at the end") << "key:Ctrl+End | trigger:smallerFontAction";
    QTest::newRow("a translation shown under a search")
            << "search:安拉 | toggle:translation-en | key:F3";
    // Found: the whole scripture printed with its original and two
    // translations took the toolkit's layout more than ten minutes.
    QTest::newRow("the whole scripture printed with all it shows")
            << "toggle:arabicAction | toggle:translation-mazhonggang | toggle:translation-ur | restart | print";
    // Found: at the end, a narrower window laid the text out anew, and the
    // view's scroll range, counted before the last lines were, stopped Ctrl+End
    // short of the end.
    // Found: the place named the hit F3 chose, which a larger font then laid
    // out of view without a scroll.
    QTest::newRow("the hit's place after a larger font")
            << "toggle:traditionalAction | search:بِٱلۡأٓخِرَةِ | search:“你们为什么” | key:Shift+F3 | "
               "trigger:biggerFontAction";
    // Found by a soak: a smaller font moved another verse to the top with no
    // scroll, and the place stayed on the one before (507 steps shrunk to 9).
    QTest::newRow("the top verse's place after a smaller font")
            << "toggle:traditionalAction | toggle:translation-ur | trigger:biggerFontAction | save | "
               "search:人， | trigger:wholeSuraAction | toggle:traditionalAction | key:Ctrl+Up | "
               "trigger:smallerFontAction";
    QTest::newRow("the end asked after a narrower window, at the end")
            << "search:4:157-160 | toggle:translation-en | key:Ctrl+End | resize:509x624 | key:Ctrl+End";
}

void tst_RandomUse::replay()
{
    QFETCH(QString, steps);
#ifdef Q_OS_WIN
    if (steps.contains(QLatin1String("print")))
        QSKIP("Windows prints through its own dialog, which no test can answer");
#endif
    const QString problem = run(steps.split(QStringLiteral(" | ")));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(tst_RandomUse)
#include "tst_randomuse.moc"
