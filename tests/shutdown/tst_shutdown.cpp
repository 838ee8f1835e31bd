#include "../common/generatedscripture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The process ends within a few seconds, by exit(1).
void verifyEndsByExit1(QProcess &process, const char *hung)
{
    const bool ended = process.waitForFinished(5000);
    if (!ended)
        process.kill();
    QVERIFY2(ended, hung);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
}

} // namespace

// The process ends however it is told to, also while its worker thread lives.
class tst_Shutdown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitWithALiveWorker_data();
    void exitWithALiveWorker();
    void losingTheDisplayEndsTheReader();

private:
    QTemporaryDir dir;
};

void tst_Shutdown::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QFile::exists(QStringLiteral(KETROVA_EXIT_CHILD)));
}

void tst_Shutdown::exitWithALiveWorker_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("ayas");
    QTest::newRow("worker asleep on the empty queue") << QStringLiteral("idle") << 2;
    // Large enough that the load is still under way when exit() runs.
    QTest::newRow("worker in the middle of a load") << QStringLiteral("loading") << 3000;
}

void tst_Shutdown::exitWithALiveWorker()
{
    QFETCH(QString, mode);
    QFETCH(int, ayas);
    const QString file = dir.filePath(QStringLiteral("%1.xml").arg(mode));
    QVERIFY(writeGeneratedScripture(file, 114, ayas));

    QProcess child;
    child.start(QStringLiteral(KETROVA_EXIT_CHILD), {mode, file});
    QVERIFY(child.waitForStarted());
    QVERIFY2(child.waitForReadyRead(60000), "the child never got ready to exit");
    QCOMPARE(child.readAllStandardOutput(), QByteArray("exiting\n"));
    verifyEndsByExit1(child, "exit() hung with a worker thread alive");
}

// Qt ends a program whose X server goes away with exit(1).
void tst_Shutdown::losingTheDisplayEndsTheReader()
{
    const QString scripture = QStringLiteral(KETROVA_DEFAULT_SCRIPTURE);
    if (scripture.isEmpty())
        QSKIP("configured without the default scripture (KETROVA_QURAN_JSON)");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    if (xvfb.isEmpty() || xwininfo.isEmpty())
        QSKIP("needs Xvfb and xwininfo (Debian: xvfb, x11-utils); scripts/setup installs them");

    // -displayfd: the server picks a free display and writes its number to stdout.
    QProcess server;
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x640x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QVERIFY(server.waitForStarted());
    QByteArray number;
    QTRY_VERIFY_WITH_TIMEOUT((number += server.readAllStandardOutput()).endsWith('\n'), 20000);
    const QString display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    const auto windowInfo = [&](const QStringList &what) {
        QProcess info;
        info.start(xwininfo, QStringList{QStringLiteral("-display"), display} + what);
        info.waitForFinished(5000);
        return info.exitCode() == 0 ? info.readAllStandardOutput() : QByteArray();
    };
    // -noreset: a server that resets when its last client leaves refuses
    // connections for a moment, and the check below is such a client.
    QTRY_VERIFY_WITH_TIMEOUT(!windowInfo({QStringLiteral("-root")}).isEmpty(), 20000);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // libxkbcommon-x11 strndup()s a keymap name that is not NUL-terminated, within
    // the length it passes: legal, but AddressSanitizer's strict_string_checks
    // calls it an overflow. The later setting wins.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS"))
                                   + QStringLiteral(":strict_string_checks=0"));
    QProcess reader;
    reader.setProcessEnvironment(environment);
    reader.setWorkingDirectory(QFileInfo(scripture).absolutePath());
    reader.start(QStringLiteral(KETROVA_READER), QStringList());
    QVERIFY(reader.waitForStarted());

    // Shown: the window is mapped on the display.
    const auto shown = [&] {
        return windowInfo({QStringLiteral("-name"), QStringLiteral("Ketrova")})
                .contains("IsViewable");
    };
    QTRY_VERIFY_WITH_TIMEOUT(reader.state() != QProcess::Running || shown(), 30000);
    QVERIFY2(reader.state() == QProcess::Running, reader.readAllStandardError().constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
    verifyEndsByExit1(reader, "the reader did not end when its display went away");
}

QTEST_GUILESS_MAIN(tst_Shutdown)
#include "tst_shutdown.moc"
