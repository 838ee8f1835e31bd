#ifndef BENCHCOMMON_H
#define BENCHCOMMON_H

#include "docview/mymdi.h"
#include "window/ketrova.h"
#include "worker/tavrelxmlpaser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QSemaphore>
#include <QString>
#include <QTemporaryDir>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

QT_BEGIN_NAMESPACE
class QAction;
class QLabel;
class QPushButton;
class QTextEdit;
QT_END_NAMESPACE

#include <functional>
#include <vector>

// What every benchmark family shares: the table it prints into, timing, and
// a worker whose answers are timed on its own thread.

QTextStream &out();

double median(std::vector<double> values);
// Median wall time of a few runs, in milliseconds.
double medianMs(const std::function<void()> &work, int runs = 5);

void header(const QString &title);
// The head of a table of stalls: the reader's against a baseline's.
void stallTable(const QString &title);
void row(const QString &what, double ms, const QString &baseline, double baseMs);

// Resident memory of this process now, in MiB (Linux).
double residentMiB();

// Runs the event loop until done() holds.
void waitFor(const std::function<bool()> &done);
// Runs the event loop for ms milliseconds.
void runWhile(int ms);

// The longest stall of the event loop, in milliseconds, while change runs
// from it and until landed() holds: the median of three runs, with undo
// (untimed) putting things back after each.
double stallMs(
        const std::function<void()> &change, const std::function<void()> &undo,
        const std::function<bool()> &landed = [] { return true; });

// The reader's window as a benchmark drives it, shown, once its load has
// come (the original's switch is enabled then): its parts found by name.
struct ReaderWindow
{
    ReaderWindow();
    QAction *action(const char *name) const;

    Ketrova window;
    MyMdi *view = nullptr;
    QAction *original = nullptr;
    QTextEdit *keyword = nullptr;
    QPushButton *search = nullptr;
    QLabel *report = nullptr;
};

// The reader's fonts for the original, a third larger than the translation.
inline QTextCharFormat originalFormat(int size)
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")});
    format.setFontPointSize(size * 4 / 3.0);
    return format;
}

// A bare view in a window of the reader's size, showing text the plain way,
// with every line that starts with no key (an original) in the original's font.
template<typename View> struct Baseline
{
    QMainWindow window;
    View *view = new View;

    Baseline(const QFont &font, const QSize &size)
    {
        view->setReadOnly(true);
        view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        view->setFont(font);
        window.setCentralWidget(view);
        window.resize(size);
        window.show();
    }
    void show(const QString &text)
    {
        view->setPlainText(text);
        formatOriginals();
    }
    void formatOriginals()
    {
        const QTextCharFormat format = originalFormat(view->font().pointSize());
        QTextCursor cursor(view->document());
        cursor.beginEditBlock();
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty() || block.text().startsWith(QLatin1Char('[')))
                continue;
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
        cursor.endEditBlock();
    }
    void stepFont(bool up)
    {
        QFont font = view->font();
        font.setPointSize(font.pointSize() + (up ? 3 : -3));
        view->setFont(font);
        formatOriginals();
    }
    void resize(bool wider) { window.resize(window.width() + (wider ? 40 : -40), window.height()); }
};

// A started worker whose answers are timed from the post of a request to the
// emission of its FindRes.
class TimedWorker
{
public:
    TimedWorker();
    QString ask(QueryRequest *request, double *ms = nullptr);
    double time(const std::function<QueryRequest *()> &make, int runs = 5);

    TavrelXMLPaser worker;
    QString lastAnswer;
    QSemaphore answered;
};

// The scripture copied as Tavrel.xml into a folder of its own, which is the
// working directory while this lives: where a reader's window reads it; with
// the translations beside it there too.
class ScriptureFolder
{
public:
    explicit ScriptureFolder(const QString &scripture);
    ~ScriptureFolder();
    ScriptureFolder(const ScriptureFolder &) = delete;
    ScriptureFolder &operator=(const ScriptureFolder &) = delete;

private:
    QTemporaryDir dir;
    QString previous;
};

// Every verse text in one contiguous string, with the lines built from it.
struct FlatScripture
{
    explicit FlatScripture(const QString &loadAnswer);
    QString scan(const QString &keyword) const;
    QString concatenate() const;

    struct Verse
    {
        qsizetype lineStart;
        qsizetype textStart;
        qsizetype end;
    };
    QString all;
    std::vector<Verse> verses;
};

// The benchmark families, in the order they print. The worker's returns the
// answer to the load of the scripture, which the others show.
QString benchWorker(const QString &scripture);
void benchResultView(const QString &scripture, const QString &loadAnswer);
void benchStalls(const QString &scripture, const QString &loadAnswer);
void benchFinding(const QString &scripture, const QString &loadAnswer);
// Translations: memory with every one read, a search in four texts, and the
// stalls of showing the scripture with two of them and the original.
void benchTranslations(const QString &scripture, const QString &loadAnswer);
void benchTranslationStalls(const QString &scripture, const QString &loadAnswer);
// With the original and 0, 2 or every translation: switching one, 繁体字, a search.
void benchManyTranslationStalls(const QString &scripture, const QString &loadAnswer);
#ifdef KETROVA_RECITATION
void benchRecitation(const QString &scripture);
#endif
void benchStartUp(const QString &scripture);
void benchScale(const QString &scripture);
void benchWholeProcess(const QString &scripture, const QString &queryTool);

// Run in a fresh process: resident memory and idle CPU time with one window.
int idleProbe(const QString &scripture);

#endif // BENCHCOMMON_H
