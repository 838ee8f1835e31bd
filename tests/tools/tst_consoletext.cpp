#include "tools/consoletext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

// How the query tool writes: UTF-8 into a file or a pipe; into a Windows
// console, text the console holds as written, whatever its code page.
class tst_ConsoleText : public QObject
{
    Q_OBJECT

private slots:
    void fileGetsUtf8();
    void consoleGetsText();
};

void tst_ConsoleText::fileGetsUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    QVERIFY(file);
    QVERIFY(!ConsoleText::isConsole(file));
    ConsoleText::write(file, QStringLiteral("[1:1]奉至仁至慈的安拉之名\nبِسۡمِ\n"));
    std::fclose(file);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QStringLiteral("[1:1]奉至仁至慈的安拉之名\nبِسۡمِ\n").toUtf8());
}

void tst_ConsoleText::consoleGetsText()
{
#ifndef Q_OS_WIN
    QSKIP("a Windows console");
#else
    // A console of the test's own, at the Chinese code page, its screen read
    // back; the test's own output stays where it was.
    FreeConsole();
    QVERIFY(AllocConsole());
    SetConsoleOutputCP(936);
    // Opened for reading too, as a console's standard output is.
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      0, nullptr);
    QVERIFY(screen != INVALID_HANDLE_VALUE);
    const HANDLE written = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       0, nullptr);
    DWORD mode = 0;
    if (!GetConsoleMode(written, &mode)) {
        CloseHandle(written);
        CloseHandle(screen);
        FreeConsole();
        QSKIP("no console to write to (Wine starts none without a display)");
    }
    std::FILE *console = _fdopen(_open_osfhandle(intptr_t(written), _O_WRONLY), "wb");
    QVERIFY(console);
    QVERIFY(ConsoleText::isConsole(console));
    CONSOLE_SCREEN_BUFFER_INFO info;
    QVERIFY(GetConsoleScreenBufferInfo(screen, &info));
    const COORD at = info.dwCursorPosition;
    const QString text = QStringLiteral("古兰经 ketrova");
    ConsoleText::write(console, text + QLatin1Char('\n'));
    wchar_t read[64] = {};
    DWORD count = 0;
    QVERIFY(ReadConsoleOutputCharacterW(screen, read, 40, at, &count));
    CloseHandle(screen);
    std::fclose(console);
    FreeConsole();
    // A Chinese character fills two cells, which a console may give back as
    // one character or as two: the text is there in order either way.
    const QString shown = QString::fromWCharArray(read, int(count));
    qsizetype next = 0;
    for (const QChar c : text) {
        next = shown.indexOf(c, next);
        QVERIFY2(next >= 0, qPrintable(shown));
        ++next;
    }
    QVERIFY2(!shown.contains(QLatin1Char('?')), qPrintable(shown));
#endif
}

QTEST_MAIN(tst_ConsoleText)
#include "tst_consoletext.moc"
