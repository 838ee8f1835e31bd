/*
 * Drives the document view MyMdi the way a user does: creating, loading, editing, saving and
 * closing documents and using the context menu. Before each test init() shows a fresh view and
 * makes a temporary directory, and cleanup() takes both away, so what carries over is
 * process-wide, such as the untitled numbers and the current directory. A dialog blocks inside the
 * call that opens it, so its ModalAnswerer has to exist before that call and is examined after it.
 * Slots ending in _data fill the rows that the slot of the same name fetches, one run per row.
 */
#include "docview/mymdi.h"

#include "../common/modalanswerer.h"
#include "../common/textfile.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>

#include <csignal>
#include <memory>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The marker keeps a file that cannot be opened apart from an empty one, and shows up in the
// failed comparison's output.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Opens without the Text flag, so the bytes reach the disk unchanged on Windows too. The file is
// closed, and so flushed, on return, before a caller loads it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A failed read or write warns once: fixed title, the message naming the
// file as given, then the file's error text on a line of its own.
void verifyFileWarning(const ModalAnswerer &answerer, const char *message, const QString &fileName)
{
    // The expected message ends in a line break, so what the dialog shows beyond this head is the
    // error text.
    const QString head = QString::fromUtf8(message).arg(fileName);
    // A failed check here returns from this helper only. Callers therefore test
    // QTest::currentTestFailed() afterwards and return themselves.
    QVERIFY(answerer.answered());
    QCOMPARE(answerer.title, QStringLiteral("多文档编辑器"));
    QVERIFY2(answerer.text.startsWith(head), qPrintable(answerer.text));
    // The error text varies with the system, so it is only required to be there, not compared.
    QVERIFY2(answerer.text.size() > head.size(), qPrintable(answerer.text));
}

#ifdef Q_OS_LINUX
// Lowers the file-size limit of this process for as long as it lives, so a
// write fails part-way the way a full disk makes it fail, even for root.
class FileSizeLimit
{
public:
    // Sets the limit in bytes for files this process writes. The old limit is read first, because
    // the new one is built from it and the destructor puts it back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write return an error instead.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit goes down. An unprivileged process may raise that again up to the
        // hard limit, but could not raise a lowered hard limit.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal handler returns, so the default action is never in
    // force while the low limit still is.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};
#endif

// The close prompt's answer when it is dismissed without a button.
const QString Rejected = QStringLiteral("(rejected)");

// Counts the ModifiedChange events a widget receives.
class ModifiedChangeCounter : public QObject
{
public:
    // The widget does not own the counter. Qt drops an event filter when the filter object is
    // destroyed, so a counter on the stack may go before its widget.
    explicit ModifiedChangeCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ModifiedChange)
            ++count;
        // False passes the event on, so the widget behaves as if it were not watched.
        return false;
    }
};

} // namespace

class tst_DocView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void untitledDocumentsAreNumberedPerProcess();
    void freshViewHasNoIdentity();
    void contextMenu_data();
    void contextMenu();
    void contextMenuActionsWork();
    void ctrlEndReachesTheEndOfLinesGrownTaller();

    void loadReplacesTextAndBindsToCanonicalPath();
    void loadShowsMarkupAsText();
    void repeatedNewAndLoadConnectOnce();
    void loadFailure_data();
    void loadFailure();
    void saveOnBoundViewWritesWithoutAsking();
    void saveOnUntitledViewAsksForAName_data();
    void saveOnUntitledViewAsksForAName();
    void writeFailure_data();
    void writeFailure();
    void failedSaveKeepsThePreviousFile();
    void documentsUseTheLocalesEncoding();
    void closePrompt_data();
    void closePrompt();

private:
    // Becomes null by itself when a closed view is deleted. cleanup() and closePrompt() both
    // depend on that.
    QPointer<MyMdi> view;
    // One test object serves all the tests, so the directory is made in init() and deleted in
    // cleanup() rather than living as long as the object.
    QTemporaryDir *dir = nullptr;
};

void tst_DocView::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    view = new MyMdi;
    view->show();
    // Tests send keys and menu events straight away, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void tst_DocView::cleanup()
{
    // A test may have closed the view, which then deleted itself; the pointer is null in that case
    // and there is nothing to free.
    if (view) {
        view->document()->setModified(false);
        delete view;
    }
    // Deleting the QTemporaryDir also removes the directory with the files the test left in it.
    delete dir;
}

// Must stay the first test to call NewDocument: numbers count from process start.
void tst_DocView::untitledDocumentsAreNumberedPerProcess()
{
    // A second view shows that the numbers are shared between views. It is never closed, so
    // delete-on-close does not touch this stack object.
    MyMdi other;
    view->NewDocument();
    QCOMPARE(view->CurrentFilePath(), QStringLiteral("未命名文档1.txt"));
    // Qt shows the [*] placeholder as a modified mark while the window is modified and hides it
    // otherwise; windowTitle() returns it literally.
    QCOMPARE(view->windowTitle(), QStringLiteral("未命名文档1.txt[*]"));
    QVERIFY(!view->isWindowModified());

    other.NewDocument();
    QCOMPARE(other.CurrentFilePath(), QStringLiteral("未命名文档2.txt"));
    // The same view asked again takes the next number, 3, and does not go back to its earlier 1.
    view->NewDocument();
    QCOMPARE(view->CurrentFilePath(), QStringLiteral("未命名文档3.txt"));
    QCOMPARE(view->DisplayName(), QStringLiteral("未命名文档3.txt"));

    // Untitled views follow their document's modified state in the title.
    QTest::keyClicks(view, QStringLiteral("abc"));
    QVERIFY(view->isWindowModified());
}

void tst_DocView::freshViewHasNoIdentity()
{
    QCOMPARE(view->CurrentFilePath(), QString());
    QCOMPARE(view->DisplayName(), QString());
    QVERIFY(view->testAttribute(Qt::WA_DeleteOnClose));
    // Nothing watches the document until a document operation runs.
    QTest::keyClicks(view, QStringLiteral("abc"));
    QVERIFY(view->document()->isModified());
    QVERIFY(!view->isWindowModified());
}

// Copy follows the selection and select-all follows the text: an empty view offers neither, and
// text without a selection offers select-all alone.
void tst_DocView::contextMenu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("copyEnabled");
    QTest::addColumn<bool>("selectAllEnabled");
    QTest::newRow("empty view") << QString() << false << false << false;
    QTest::newRow("text, no selection") << QStringLiteral("[1:1]经文") << false << false << true;
    QTest::newRow("text with a selection") << QStringLiteral("[1:1]经文") << true << true << true;
}

void tst_DocView::contextMenu()
{
    QFETCH(QString, text);
    QFETCH(bool, select);
    QFETCH(bool, copyEnabled);
    QFETCH(bool, selectAllEnabled);

    view->setReadOnly(true);
    view->setPlainText(text);
    if (select)
        view->selectAll();

    QStringList entries;
    QList<bool> enabled;
    // Runs while the menu is open. The entries are copied out before the menu is closed, because
    // it is deleted afterwards and its actions cannot be read then.
    ModalAnswerer answerer([&](QWidget *popup) {
        const auto actions = popup->actions();
        for (QAction *action : actions) {
            entries.append(action->text());
            enabled.append(action->isEnabled());
        }
        popup->close();
    });
    const QPoint pos = view->viewport()->rect().center();
    // A scroll area gets its context menu events through the viewport, so the event is sent there,
    // with the position in both viewport and screen coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view->viewport(), &event);

    QVERIFY(answerer.answered());
    // The whole list is compared, so an additional entry, such as one from the toolkit's standard
    // menu, fails the test as well.
    QCOMPARE(entries, (QStringList{QStringLiteral("复制"), QStringLiteral("全选")}));
    QCOMPARE(enabled, (QList<bool>{copyEnabled, selectAllEnabled}));
    // The menu is gone once closed, and the view is as it was.
    QTRY_VERIFY(!view->findChild<QMenu *>());
    QCOMPARE(view->toPlainText(), text);
}

void tst_DocView::contextMenuActionsWork()
{
    view->setReadOnly(true);
    view->setPlainText(QStringLiteral("[1:1]奉至仁至慈的安拉之名\n[1:2]一切赞颂"));
    const auto choose = [this](const QString &entry) {
        return chooseFromContextMenu(view->viewport(), entry);
    };

    QVERIFY(choose(QStringLiteral("全选")));
    // QTextCursor separates paragraphs with U+2029 in selectedText(), while the copied plain text
    // below has an ordinary line break.
    QCOMPARE(view->textCursor().selectedText(),
             QStringLiteral("[1:1]奉至仁至慈的安拉之名\u2029[1:2]一切赞颂"));

    // Emptied first, so the comparison below cannot pass on text that was already on the
    // clipboard.
    QApplication::clipboard()->clear();
    QVERIFY(choose(QStringLiteral("复制")));
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("[1:1]奉至仁至慈的安拉之名\n[1:2]一切赞颂"));
}

// Lines grown taller after they were laid out (a font arriving late) leave
// the toolkit's scroll range short of the end: Ctrl+End still reaches it.
void tst_DocView::ctrlEndReachesTheEndOfLinesGrownTaller()
{
    view->resize(300, 200);
    QStringList lines;
    // Each %1 in the pattern is replaced by the same number, giving "[7:1]第 7 行" for 7. Three
    // hundred lines are far more than a view 200 pixels high can show.
    for (int i = 1; i <= 300; ++i)
        lines.append(QStringLiteral("[%1:1]第 %1 行").arg(i));
    view->setPlainText(lines.join(QLatin1Char('\n')));
    view->setReadOnly(true);
    // The format is merged in after the text was set, so lines that already exist grow to 40
    // points. Setting the size beforehand would not produce the late growth this test needs.
    QTextCursor all(view->document());
    all.select(QTextCursor::Document);
    QTextCharFormat taller;
    taller.setFontPointSize(40);
    all.mergeCharFormat(taller);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTextCursor end(view->document());
    end.movePosition(QTextCursor::End);
    // The rectangle is in viewport coordinates, so a top of at least 0 and a bottom within the
    // height mean the last line is entirely visible. One pixel is allowed for rounding.
    const QRect at = view->cursorRect(end);
    QVERIFY2(at.top() >= 0 && at.bottom() <= view->viewport()->height() + 1,
             qPrintable(QStringLiteral("the last line at %1–%2, the view %3 high")
                                .arg(at.top())
                                .arg(at.bottom())
                                .arg(view->viewport()->height())));
}

void tst_DocView::loadReplacesTextAndBindsToCanonicalPath()
{
    // The directory has to exist, since the system resolves "sub/../a.txt" by way of it.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
    QVERIFY(writeFile(dir->filePath(QStringLiteral("a.txt")),
                      inLocaleEncoding(QStringLiteral("第一行\r\n第二行\n"))));
    QVERIFY(writeFile(dir->filePath(QStringLiteral("b.txt")), "another"));
    // The paths loaded below are relative, so they are looked up in the current directory.
    QVERIFY(QDir::setCurrent(dir->path()));
    view->setPlainText(QStringLiteral("old text"));

    QVERIFY(view->LoadDocument(QStringLiteral("sub/../a.txt")));
    // The file mixes CR LF and LF line ends, and both come out as a single line break.
    QCOMPARE(view->toPlainText(), QStringLiteral("第一行\n第二行\n"));
    // The view keeps the canonical path: absolute and without the "sub/.." detour it was given.
    QCOMPARE(view->CurrentFilePath(),
             QFileInfo(dir->filePath(QStringLiteral("a.txt"))).canonicalFilePath());
    QVERIFY(QFileInfo(view->CurrentFilePath()).isAbsolute());
    QCOMPARE(view->windowTitle(), QStringLiteral("a.txt[*]"));
    QVERIFY(!view->document()->isModified());
    QVERIFY(!view->isWindowModified());

    // After a load, edits show in the title.
    QTest::keyClicks(view, QStringLiteral("x"));
    QVERIFY(view->isWindowModified());

    // A second load replaces the text and binds to the new file.
    QVERIFY(view->LoadDocument(QStringLiteral("b.txt")));
    QCOMPARE(view->toPlainText(), QStringLiteral("another"));
    QCOMPARE(view->DisplayName(), QStringLiteral("b.txt"));
    QVERIFY(!view->isWindowModified());
    // Leaves the temporary directory before cleanup() deletes it; a process's current directory
    // cannot be removed on Windows.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
}

// Text that looks like HTML must appear with its tags. Were it taken as rich text, toPlainText()
// would return it without them.
void tst_DocView::loadShowsMarkupAsText()
{
    const QString path = dir->filePath(QStringLiteral("markup.txt"));
    QVERIFY(writeFile(path, inLocaleEncoding(QStringLiteral("<b>粗体</b>\n<p>段落</p>"))));
    QVERIFY(view->LoadDocument(path));
    QCOMPARE(view->toPlainText(), QStringLiteral("<b>粗体</b>\n<p>段落</p>"));
}

void tst_DocView::repeatedNewAndLoadConnectOnce()
{
    const QString path = dir->filePath(QStringLiteral("a.txt"));
    QVERIFY(writeFile(path, "text"));
    view->NewDocument();
    // Connected after the view's own slot, this undoes what that slot did: one
    // more connection of the view's slot shows as one more change per character.
    connect(view->document(), &QTextDocument::contentsChanged, view,
            [this] { view->setWindowModified(false); });
    ModifiedChangeCounter counter(view);
    QTest::keyClick(view, Qt::Key_A);
    // The changes one character causes with a single connection serve as the baseline, so the test
    // does not fix their number.
    const int once = counter.count;
    QVERIFY(once > 0);

    view->NewDocument();
    QVERIFY(view->LoadDocument(path));
    view->NewDocument();
    // The new and load calls above change the modified state too, so the count restarts just
    // before the key press.
    counter.count = 0;
    QTest::keyClick(view, Qt::Key_B);
    QCOMPARE(counter.count, once);
}

void tst_DocView::loadFailure_data()
{
    // Where there is no /proc, the second row is simply another missing file and still has to
    // fail.
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << QStringLiteral("no-such-file.txt");
    // Opens, then fails on the first read.
    QTest::newRow("read error after opening") << QStringLiteral("/proc/self/mem");
}

void tst_DocView::loadFailure()
{
    QFETCH(QString, path);
    view->setPlainText(QStringLiteral("kept"));
    const QString title = view->windowTitle();

    ModalAnswerer answerer(ModalAnswerer::pressing(QStringLiteral("OK")));
    QVERIFY(!view->LoadDocument(path));
    verifyFileWarning(answerer, "无法读取文件 %1：\n", path);
    if (QTest::currentTestFailed())
        return;
    // A failed load leaves the view as it was: the text, the absent path and the title.
    QCOMPARE(view->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(view->CurrentFilePath(), QString());
    QCOMPARE(view->windowTitle(), title);
}

void tst_DocView::saveOnBoundViewWritesWithoutAsking()
{
    const QString path = dir->filePath(QStringLiteral("a.txt"));
    QVERIFY(writeFile(path, "old"));
    QVERIFY(view->LoadDocument(path));
    view->setPlainText(QStringLiteral("新的内容\n第二行"));
    QVERIFY(view->isWindowModified());

    // Guards against a hang: a dialog that did appear would be closed here and then reported by
    // the check after the save.
    ModalAnswerer unexpected([](QWidget *dialog) { dialog->close(); });
    QVERIFY(view->SaveDocument());
    QVERIFY(!unexpected.answered());
    // The expected bytes pass through asWritten(), because the line break becomes CR LF on
    // Windows.
    QCOMPARE(readFile(path), asWritten(QStringLiteral("新的内容\n第二行")));
    QVERIFY(!view->isWindowModified());
    QCOMPARE(view->windowTitle(), QStringLiteral("a.txt[*]"));
    // Only the file itself is left: no temporary file beside it.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

void tst_DocView::saveOnUntitledViewAsksForAName_data()
{
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<bool>("accept");
    QTest::newRow("untitled, cancelled") << true << false;
    QTest::newRow("untitled, named") << true << true;
    QTest::newRow("fresh, named") << false << true;
}

void tst_DocView::saveOnUntitledViewAsksForAName()
{
    QFETCH(bool, untitled);
    QFETCH(bool, accept);
    if (untitled)
        view->NewDocument();
    // Taken before the save, to compare with the name the dialog proposes and, after a cancel,
    // with the name and title the view must still have.
    const QString name = view->CurrentFilePath();
    const QString title = view->windowTitle();
    view->setPlainText(QStringLiteral("经文"));
    const QString target = dir->filePath(QStringLiteral("saved.txt"));

    QString caption;
    QString startName;
    ModalAnswerer answerer([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        caption = dialog->windowTitle();
        startName = dialog->selectedFiles().value(0);
        if (accept) {
            dialog->selectFile(target);
            // accept() is protected in QFileDialog but public in QDialog. The call through the
            // base is virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
        } else {
            dialog->reject();
        }
    });
    // SaveDocument() returns once the dialog has been answered: true for a named file, false for a
    // cancel.
    QCOMPARE(view->SaveDocument(), accept);
    QVERIFY(answerer.answered());
    QCOMPARE(caption, QStringLiteral("另存为"));
    // The dialog starts on the document's name; a fresh view has none.
    if (name.isEmpty())
        QVERIFY2(QFileInfo(startName).isDir(), qPrintable(startName));
    else
        QCOMPARE(QFileInfo(startName).fileName(), name);

    if (accept) {
        QCOMPARE(readFile(target), asWritten(QStringLiteral("经文")));
        // The canonical path is asked for after the save, because Qt returns an empty one for a
        // file that does not exist.
        QCOMPARE(view->CurrentFilePath(), QFileInfo(target).canonicalFilePath());
        QCOMPARE(view->windowTitle(), QStringLiteral("saved.txt[*]"));
    } else {
        QVERIFY(!QFile::exists(target));
        QCOMPARE(view->CurrentFilePath(), name);
        QCOMPARE(view->windowTitle(), title);
    }
}

// Targets are relative to the temporary directory, so "." names that directory itself, which
// cannot be opened as a file.
void tst_DocView::writeFailure_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("inside a missing directory") << QStringLiteral("missing/dir/a.txt");
    QTest::newRow("a directory") << QStringLiteral(".");
}

void tst_DocView::writeFailure()
{
    QFETCH(QString, target);
    const QString path = dir->filePath(QStringLiteral("bound.txt"));
    QVERIFY(writeFile(path, "old"));
    QVERIFY(view->LoadDocument(path));
    view->setPlainText(QStringLiteral("changed"));
    const QString fileName = QDir(dir->path()).filePath(target);

    ModalAnswerer answerer(ModalAnswerer::pressing(QStringLiteral("OK")));
    QVERIFY(!view->WriteDocument(fileName));
    verifyFileWarning(answerer, "无法写入文件 %1：\n", fileName);
    if (QTest::currentTestFailed())
        return;
    // A failed write to another name must not rebind the view: it stays on bound.txt, still
    // modified, with its text intact.
    QCOMPARE(view->CurrentFilePath(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(view->windowTitle(), QStringLiteral("bound.txt[*]"));
    QVERIFY(view->isWindowModified());
    QCOMPARE(view->toPlainText(), QStringLiteral("changed"));
}

void tst_DocView::failedSaveKeepsThePreviousFile()
{
#ifndef Q_OS_LINUX
    QSKIP("fails the write part-way through Linux's file-size limit (setrlimit)");
#else
    const QString path = dir->filePath(QStringLiteral("a.txt"));
    const QByteArray previous = "the previous content\n";
    QVERIFY(writeFile(path, previous));
    QVERIFY(view->LoadDocument(path));
    // Each line takes 28 bytes in UTF-8, nine characters of three bytes and a line break. Repeated
    // 20000 times that is 560000 bytes, well past the 65536 allowed below.
    view->setPlainText(QStringLiteral("一行经文，足够长。\n").repeated(20000));

    ModalAnswerer answerer(ModalAnswerer::pressing(QStringLiteral("OK")));
    bool saved = true;
    {
        // The inner scope ends the limit right after the save, so the checks and the test's own
        // output run without it.
        FileSizeLimit limit(64 * 1024);
        saved = view->SaveDocument();
    }
    QVERIFY(!saved);
    // The warning names the canonical path, since that is what loading bound the view to.
    verifyFileWarning(answerer, "无法写入文件 %1：\n", QFileInfo(path).canonicalFilePath());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(readFile(path), previous);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
    QVERIFY(view->isWindowModified());
#endif
}

// A document is read and written in the locale's encoding: code page 936
// (GBK) under a Chinese Windows, UTF-8 on Linux, where Qt 6 takes every
// locale as UTF-8.
void tst_DocView::documentsUseTheLocalesEncoding()
{
    const QString text = QStringLiteral("安拉，至仁至慈的主");
#ifdef Q_OS_WIN
    if (GetACP() != 936)
        QSKIP("the locale's code page is not 936 (Chinese)");
    // Spelled out as bytes, so the expectation does not pass through the encoder being tested.
    const QByteArray expected("\xb0\xb2\xc0\xad\xa3\xac\xd6\xc1\xc8\xca\xd6\xc1\xb4\xc8"
                              "\xb5\xc4\xd6\xf7");
#else
    const QByteArray expected = text.toUtf8();
#endif
    const QString written = dir->filePath(QStringLiteral("written.txt"));
    view->setPlainText(text);
    QVERIFY(view->WriteDocument(written));
    QCOMPARE(readFile(written), expected);

    // Reading uses a file of its own made from the expected bytes. A matching mistake in writing
    // and reading would otherwise cancel out.
    const QString read = dir->filePath(QStringLiteral("read.txt"));
    QVERIFY(writeFile(read, expected));
    QVERIFY(view->LoadDocument(read));
    QCOMPARE(view->toPlainText(), text);
}

// An empty answer means that no prompt may appear. The last column is the prompt's full text, in
// which a fresh view leaves the name blank.
void tst_DocView::closePrompt_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("unmodified: no prompt")
            << false << true << QString() << false << true << QString();
    QTest::newRow("否: closes unsaved")
            << true << true << "否" << false << true << "是否保存对a.txt的更改？";
    QTest::newRow("取消: stays open")
            << true << true << "取消" << false << false << "是否保存对a.txt的更改？";
    QTest::newRow("是: saves, then closes")
            << true << true << "是" << false << true << "是否保存对a.txt的更改？";
    QTest::newRow("是, save fails: stays open")
            << true << true << "是" << true << false << "是否保存对a.txt的更改？";
    QTest::newRow("fresh view: no name")
            << true << false << "否" << false << true << "是否保存对的更改？";
    // Closed by the window manager or a session's end: no button was clicked.
    QTest::newRow("closed by no button: closes")
            << true << true << Rejected << false << true << "是否保存对a.txt的更改？";
}

void tst_DocView::closePrompt()
{
    QFETCH(bool, modify);
    QFETCH(bool, bound);
    QFETCH(QString, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, closes);
    QFETCH(QString, expectedText);

    const QString path = dir->filePath(QStringLiteral("a.txt"));
    QVERIFY(writeFile(path, "old"));
    if (bound)
        QVERIFY(view->LoadDocument(path));
    // The cursor stands at the start after a load, so typing "new " before "old" gives the "new
    // old" expected further down.
    if (modify)
        QTest::keyClicks(view, QStringLiteral("new "));
    // Puts a directory in the file's place after the load, so the view is bound to a path it can
    // no longer write to.
    if (saveFails)
        QVERIFY(QFile::remove(path) && QDir(dir->path()).mkdir(QStringLiteral("a.txt")));

    // Outlives the prompt's callback that fills it, because the warning is answered only after
    // that callback has started the save, and is checked at the end.
    std::unique_ptr<ModalAnswerer> warning;
    ModalAnswerer prompt([&](QWidget *box) {
        // A failing save shows its warning from inside the prompt's answer.
        if (saveFails)
            warning = std::make_unique<ModalAnswerer>(
                    ModalAnswerer::pressing(QStringLiteral("OK")));
        if (answer == Rejected)
            qobject_cast<QDialog *>(box)->reject();
        else
            ModalAnswerer::press(box, answer);
    });
    // The prompt runs inside close(), so it has been answered by the time this returns.
    view->close();
    QCOMPARE(prompt.answered(), !answer.isEmpty());
    if (prompt.answered()) {
        QCOMPARE(prompt.title, QStringLiteral("多文档编辑器"));
        QCOMPARE(prompt.text, expectedText);
    }
    // A closed view deletes itself.
    QTRY_COMPARE(view.isNull(), closes);
    if (answer == QStringLiteral("是") && !saveFails)
        QCOMPARE(readFile(path), QByteArray("new old"));
    if (!closes)
        QVERIFY(view->isVisible());
    if (saveFails)
        QVERIFY(warning && warning->answered());
}

// Supplies the QApplication that widgets need and runs the slots in the order they are declared,
// which the test of untitled numbers relies on.
QTEST_MAIN(tst_DocView)
#include "tst_docview.moc"
