// ketrova-query: the reader's engine without a window. It drives the same
// request path as the window: a load, then one query, answered by FindRes.

#include "worker/credits.h"
#include "worker/resultlines.h"
#include "worker/scripturefiles.h"
#include "worker/tavrelxmlpaser.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

enum ExitCode { Matched = 0, NothingFound = 1, Failed = 2 };

int usageError(const QString &message)
{
    QTextStream err(stderr);
    err << "ketrova-query: " << message << '\n'
        << "usage: ketrova-query [--file PATH] [--arabic] --keyword TEXT | --sura N [--aya M] | "
           "--all\n"
        << "Try 'ketrova-query --help' for details." << Qt::endl;
    return Failed;
}

bool readNumber(const QCommandLineParser &parser, const QCommandLineOption &option, int *value)
{
    bool ok = false;
    *value = parser.value(option).toInt(&ok, 10);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ketrova-query"));
    QCoreApplication::setApplicationVersion(Credits::version());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Searches the scripture file the way the Ketrova reader does.\n\n"
            "Exit status: 0 when something matched, 1 when nothing did, 2 on an error:\n"
            "wrong arguments, or a scripture file that cannot be opened, that the XML\n"
            "reader stopped on, or that holds no verse (what was found is still printed)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption fileOption(
            QStringLiteral("file"),
            QStringLiteral("Scripture file (default: Tavrel.xml in the working directory, "
                           "else the installed one)."),
            QStringLiteral("PATH"));
    const QCommandLineOption keywordOption(
            QStringLiteral("keyword"),
            QStringLiteral("Verses containing TEXT, case-sensitive. A TEXT with Arabic letters is "
                           "searched in the Arabic original, without vowel and recitation marks "
                           "and tatweel, with the alef forms as alef and alef maksura as yeh."),
            QStringLiteral("TEXT"));
    const QCommandLineOption suraOption(QStringLiteral("sura"),
                                        QStringLiteral("Every verse of sura N (0: every sura)."),
                                        QStringLiteral("N"));
    const QCommandLineOption ayaOption(
            QStringLiteral("aya"), QStringLiteral("Only aya M of that sura."), QStringLiteral("M"));
    const QCommandLineOption allOption(QStringLiteral("all"),
                                       QStringLiteral("Every verse, in order."));
    const QCommandLineOption arabicOption(
            QStringLiteral("arabic"),
            QStringLiteral("Print each verse's Arabic original on the line after it."));
    parser.addOptions({fileOption, keywordOption, suraOption, ayaOption, allOption, arabicOption});

    if (!parser.parse(app.arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) {
        // The version, then whose program and text this is, as the reader's about box says.
        const QString version
                = QStringLiteral("ketrova-query %1\n%2\n")
                          .arg(Credits::version(), Credits::facts().join(QLatin1Char('\n')));
        const QByteArray bytes = version.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return Matched;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'")
                                  .arg(parser.positionalArguments().constFirst()));

    if (parser.isSet(ayaOption) && !parser.isSet(suraOption))
        return usageError(QStringLiteral("--aya needs --sura"));
    const int queries = int(parser.isSet(keywordOption)) + int(parser.isSet(suraOption))
            + int(parser.isSet(allOption));
    if (queries != 1)
        return usageError(QStringLiteral("give exactly one of --keyword, --sura and --all"));

    QueryRequest *query = nullptr;
    if (parser.isSet(keywordOption)) {
        query = QueryRequest::keywordSearch(parser.value(keywordOption));
    } else {
        VerseRef verse;
        if (parser.isSet(suraOption) && !readNumber(parser, suraOption, &verse.sura))
            return usageError(QStringLiteral("--sura takes a number, not '%1'")
                                      .arg(parser.value(suraOption)));
        if (parser.isSet(ayaOption) && !readNumber(parser, ayaOption, &verse.aya))
            return usageError(
                    QStringLiteral("--aya takes a number, not '%1'").arg(parser.value(ayaOption)));
        query = QueryRequest::verseLookup(verse);
    }

    TavrelXMLPaser worker;
    QStringList answers;
    QObject::connect(&worker, &TavrelXMLPaser::FindRes, &app, [&answers](const QString &answer) {
        answers.append(answer);
        if (answers.size() == 2)
            QCoreApplication::quit();
    });
    initRequestLock();
    worker.start();
    postRequest(QueryRequest::loadScripture(
            parser.isSet(fileOption) ? parser.value(fileOption)
                                     : ScriptureFiles::locate(QStringLiteral("Tavrel.xml"))));
    postRequest(query);
    app.exec();
    worker.Stop();

    // Problems with the file go to stderr; an error outranks a match, as in grep.
    const LoadReport report = worker.LastLoadReport();
    if (!report.isComplete())
        QTextStream(stderr) << "ketrova-query: " << report.summary() << Qt::endl;
    if (report.status == LoadReport::OpenFailed)
        return Failed;
    const QString &answer = answers.constLast();
    const QByteArray result = (parser.isSet(arabicOption)
                                       ? ResultLines::withOriginals(answer, worker.OriginalTexts())
                                       : answer)
                                      .toUtf8();
    std::fwrite(result.constData(), 1, size_t(result.size()), stdout);
    if (report.isError())
        return Failed;
    return result.isEmpty() ? NothingFound : Matched;
}
