// ketrova-query: the reader's engine without a window. It drives the same
// request path as the window: a load, then one query, answered by FindRes.

#include "worker/answer.h"
#include "worker/credits.h"
#include "worker/keywordquery.h"
#include "worker/resultlines.h"
#include "worker/scripturefiles.h"
#include "worker/suraheadings.h"
#include "worker/tavrelxmlpaser.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif
#include <limits>

namespace {

// The tool's texts, written in English; a Chinese translation ships with it.
struct QueryTool
{
    Q_DECLARE_TR_FUNCTIONS(QueryTool)
};

// The toolkit's texts the help shows, named here so that lupdate keeps their
// Chinese in the tool's translation (the toolkit's own would bring its
// translation of every system message too).
[[maybe_unused]] const char *const HelpTexts[] = {
        QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
        QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Displays version information."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

enum ExitCode { Matched = 0, NothingFound = 1, Failed = 2 };

// What the tool writes is UTF-8 with LF line ends on every platform, as grep
// and scripts read it: on Windows the C runtime would otherwise turn each LF
// into CR LF.
void useBinaryStandardStreams()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

void writeError(const QString &text)
{
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);
    err << text << Qt::flush;
}

int usageError(const QString &message)
{
    QString text;
    QTextStream err(&text);
    err << "ketrova-query: " << message << '\n'
        << QueryTool::tr("usage: ketrova-query [--file PATH] [--arabic] [--headings] --keyword TEXT "
                         "[--sura N] |\n"
                         "                     --ref REF | --sura N [--aya M] | --juz N | --page N "
                         "| --all\n")
        << QueryTool::tr("Try 'ketrova-query --help' for details.\n");
    writeError(text);
    return Failed;
}

void complain(const QString &message)
{
    writeError(QStringLiteral("ketrova-query: %1\n").arg(message));
}

// A whole number as typed; one past int's range reads as its nearest end,
// which no sura or aya reaches either.
bool readNumber(const QCommandLineParser &parser, const QCommandLineOption &option, int *value)
{
    const QString text = parser.value(option).trimmed();
    if (!QRegularExpression(QStringLiteral("^[+-]?[0-9]+$")).match(text).hasMatch())
        return false;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 10);
    if (!ok)
        *value = text.startsWith(QLatin1Char('-')) ? std::numeric_limits<int>::min()
                                                   : std::numeric_limits<int>::max();
    else
        *value = int(qBound(qlonglong(std::numeric_limits<int>::min()), number,
                            qlonglong(std::numeric_limits<int>::max())));
    return true;
}

// Why the scripture has no such verse, or empty when it has. sura: the
// sura's number as typed, which may lie past int's range.
QString whyNothing(const VerseReference &reference, int suraVerses, const QString &sura)
{
    switch (reference.check(suraVerses)) {
    case VerseReference::NoSuchSura:
        return QueryTool::tr("there is no sura %1: suras are numbered 1 to 114").arg(sura);
    case VerseReference::SuraMissing:
        return QueryTool::tr("the scripture file has no sura %1").arg(reference.sura);
    case VerseReference::NoSuchVerse:
        return QueryTool::tr("sura %1 has %2 verses").arg(reference.sura).arg(suraVerses);
    case VerseReference::ReversedRange:
        return QueryTool::tr("the range ends before it starts");
    case VerseReference::Fine:
        break;
    }
    return QString();
}

// Why the scripture has no such juz or page, or empty when it has.
QString whyNothing(const DivisionReference &reference, const Divisions &divisions,
                   const QString &number)
{
    const bool page = reference.kind == Divisions::Page;
    switch (reference.check(divisions)) {
    case DivisionReference::NotInFile:
        return page ? QueryTool::tr("the scripture file does not give its pages")
                    : QueryTool::tr("the scripture file does not give its juz");
    case DivisionReference::NoSuchDivision:
        return (page ? QueryTool::tr("there is no page %1: pages are numbered 1 to %2")
                     : QueryTool::tr("there is no juz %1: juz are numbered 1 to %2"))
                .arg(number)
                .arg(divisions.count(reference.kind));
    case DivisionReference::Fine:
        break;
    }
    return QString();
}

// Chinese under a Chinese locale, English otherwise: the tool's own texts
// (and the help's headings, the toolkit's) are written in English, the
// engine's (the load report, the credits) in Chinese. The system's reasons
// (a file not found) stay as the system gives them.
void speakTheLocalesLanguage(QCoreApplication &app)
{
    static QTranslator translator;
    // LC_ALL, LC_MESSAGES, LANG, the first set: what Qt reads on Linux, and
    // on Windows what a Unix-like shell sets; else the system's settings.
    QLocale locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) {
            locale = QLocale(value.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0));
            break;
        }
    }
    const bool chinese = locale.language() == QLocale::Chinese;
    if (translator.load(chinese ? QStringLiteral(":/i18n/ketrova-query_zh_CN.qm")
                                : QStringLiteral(":/i18n/ketrova-query_en.qm")))
        app.installTranslator(&translator);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    useBinaryStandardStreams();
    speakTheLocalesLanguage(app);
    QCoreApplication::setApplicationName(QStringLiteral("ketrova-query"));
    QCoreApplication::setApplicationVersion(Credits::version());

    QCommandLineParser parser;
    parser.setApplicationDescription(QueryTool::tr(
            "Searches the scripture file the way the Ketrova reader does.\n\n"
            "Exit status: 0 when something matched, 1 when nothing did, 2 on an error:\n"
            "wrong arguments, or a scripture file that cannot be opened, that the XML\n"
            "reader stopped on, or that holds no verse (what was found is still printed)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption fileOption(
            QStringLiteral("file"),
            QueryTool::tr("Scripture file (default: Tavrel.xml in the working directory, "
                           "else the installed one)."),
            QueryTool::tr("PATH"));
    const QCommandLineOption keywordOption(
            QStringLiteral("keyword"),
            QueryTool::tr("Verses containing every word of TEXT, case-sensitive, in any order; "
                           "blanks part words, double quotes (\"...\" or \u201c...\u201d) hold a "
                           "phrase. Traditional characters that find nothing are searched again "
                           "as simplified ones. A verse reference (2:255, 2:255-257, 2) is "
                           "looked up instead. With --sura N, only the verses of sura N. Words "
                           "with Arabic letters are searched in the Arabic original, without "
                           "vowel and recitation marks and tatweel, with the alef forms as alef "
                           "and alef maksura as yeh."),
            QueryTool::tr("TEXT"));
    const QCommandLineOption refOption(
            QStringLiteral("ref"),
            QueryTool::tr("The verses of a reference: 2:255, 2：255, 2:255-257 (a range "
                           "within one sura) or 2 (a whole sura)."),
            QueryTool::tr("REF"));
    const QCommandLineOption suraOption(QStringLiteral("sura"),
                                        QueryTool::tr("Every verse of sura N (0: every sura)."),
                                        QStringLiteral("N"));
    const QCommandLineOption ayaOption(
            QStringLiteral("aya"), QueryTool::tr("Only aya M of that sura (0: the whole sura)."),
            QStringLiteral("M"));
    const QCommandLineOption juzOption(
            QStringLiteral("juz"), QueryTool::tr("Every verse of juz N (1 to 30), as the keyword "
                                                  "第N卷 reads it."),
            QStringLiteral("N"));
    const QCommandLineOption pageOption(
            QStringLiteral("page"),
            QueryTool::tr("Every verse of page N (1 to 604) of the standard printed copy, as the "
                           "keyword 第N页 reads it."),
            QStringLiteral("N"));
    const QCommandLineOption headingsOption(
            QStringLiteral("headings"),
            QueryTool::tr("Where whole suras are printed (--all, --sura N, a whole sura's "
                           "reference, --juz, --page), a heading line before each sura's first "
                           "verse and, but for suras 1 and 9, the basmala: lines without a verse "
                           "key."));
    const QCommandLineOption allOption(QStringLiteral("all"),
                                       QueryTool::tr("Every verse, in order."));
    const QCommandLineOption arabicOption(
            QStringLiteral("arabic"),
            QueryTool::tr("Print each verse's Arabic original on the line after it."));
    parser.addOptions({fileOption, keywordOption, refOption, suraOption, ayaOption, juzOption,
                       pageOption, allOption, arabicOption, headingsOption});

    if (!parser.parse(app.arguments()))
        return usageError(parser.errorText());
    // In UTF-8 as everything the tool writes: the toolkit's own showHelp()
    // writes the system's code page on Windows.
    if (parser.isSet(QStringLiteral("help"))) {
        const QByteArray help = parser.helpText().toUtf8();
        std::fwrite(help.constData(), 1, size_t(help.size()), stdout);
        return Matched;
    }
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
        return usageError(QueryTool::tr("unexpected argument '%1'")
                                  .arg(parser.positionalArguments().constFirst()));

    // An option given twice is a mistake, not a choice of the last one.
    for (const QString &name : parser.optionNames()) {
        if (parser.optionNames().count(name) > 1)
            return usageError(QueryTool::tr("--%1 given more than once").arg(name));
    }
    if (parser.isSet(ayaOption) && !parser.isSet(suraOption))
        return usageError(QueryTool::tr("--aya needs --sura"));
    if (parser.isSet(ayaOption) && parser.isSet(keywordOption))
        return usageError(QueryTool::tr("--aya does not go with --keyword"));
    // --sura with --keyword narrows the search: it is no query of its own.
    const bool searchWithinSura = parser.isSet(keywordOption) && parser.isSet(suraOption);
    const int queries = int(parser.isSet(keywordOption)) + int(parser.isSet(refOption))
            + int(parser.isSet(suraOption) && !searchWithinSura) + int(parser.isSet(juzOption))
            + int(parser.isSet(pageOption)) + int(parser.isSet(allOption));
    if (queries != 1)
        return usageError(QStringLiteral(
                "give exactly one of --keyword, --ref, --sura, --juz, --page and --all"));

    VerseRef verse;
    if (parser.isSet(suraOption) && !readNumber(parser, suraOption, &verse.sura))
        return usageError(
                QueryTool::tr("--sura takes a number, not '%1'").arg(parser.value(suraOption)));
    if (parser.isSet(ayaOption) && !readNumber(parser, ayaOption, &verse.aya))
        return usageError(
                QueryTool::tr("--aya takes a number, not '%1'").arg(parser.value(ayaOption)));
    // Every sura has no aya M: the aya would be dropped without a word.
    if (parser.isSet(ayaOption) && verse.sura == 0 && verse.aya != 0)
        return usageError(QueryTool::tr("--aya needs a sura from 1 to 114, not --sura 0"));
    // What the answer is checked against when it is empty: the reference
    // asked for, or the sura and aya chosen (0: every sura).
    std::optional<VerseReference> asked;
    std::optional<DivisionReference> askedDivision;
    QString divisionNumber;
    QueryRequest *query = nullptr;
    for (const QCommandLineOption *option : {&juzOption, &pageOption}) {
        if (!parser.isSet(*option))
            continue;
        int number = 0;
        divisionNumber = parser.value(*option).trimmed();
        if (!readNumber(parser, *option, &number))
            return usageError(QueryTool::tr("--%1 takes a number, not '%2'")
                                      .arg(option->names().constFirst(), parser.value(*option)));
        const bool page = option == &pageOption;
        askedDivision = DivisionReference{page ? Divisions::Page : Divisions::Juz, number};
        // Read by the worker as the keyword box reads it.
        query = QueryRequest::keywordSearch(
                (page ? QStringLiteral("第%1页") : QStringLiteral("第%1卷")).arg(qMax(number, 0)));
    }
    if (query) {
        // One of --juz and --page.
    } else if (parser.isSet(keywordOption)) {
        query = QueryRequest::keywordSearch(parser.value(keywordOption));
        asked = VerseReference::parse(parser.value(keywordOption));
    } else if (parser.isSet(refOption)) {
        asked = VerseReference::parse(parser.value(refOption));
        if (!asked)
            return usageError(
                    QueryTool::tr("not a verse reference: '%1'").arg(parser.value(refOption)));
        query = QueryRequest::keywordSearch(parser.value(refOption));
    } else {
        if (verse.sura != 0)
            asked = VerseReference{verse.sura, verse.aya == 0, verse.aya, verse.aya};
        query = QueryRequest::verseLookup(verse);
    }
    if (searchWithinSura) {
        asked = VerseReference{verse.sura, true, 0, 0};
        if (verse.sura == 0)
            return usageError(QueryTool::tr("--sura with --keyword takes a sura from 1 to 114"));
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
    const QueryRequest request = *query;
    postRequest(query);
    app.exec();
    worker.Stop();

    // Problems with the file go to stderr; an error outranks a match, as in grep.
    const LoadReport report = worker.LastLoadReport();
    if (!report.isComplete())
        complain(report.summary());
    if (report.status == LoadReport::OpenFailed)
        return Failed;
    Answer answer(request, answers.constLast(), worker.OriginalTexts());
    if (parser.isSet(keywordOption) && !answer.isEmpty()
        && !answer.served().sameWords(answer.typed()))
        complain(QueryTool::tr("nothing matched '%1'; found as simplified '%2'")
                         .arg(answer.typed().shown(), answer.served().shown()));
    if (searchWithinSura)
        answer = answer.withinSura(verse.sura);
    // Nothing, and the scripture has no such place: say which.
    const QString reason = answer.isEmpty() && asked
            ? whyNothing(*asked, worker.GetAyaNumFromSuraID(asked->sura).toInt(nullptr, 10),
                         parser.isSet(suraOption) ? parser.value(suraOption).trimmed()
                                                  : QString::number(asked->sura))
            : QString();
    if (answer.isEmpty() && askedDivision)
        complain(whyNothing(*askedDivision, report.divisions, divisionNumber));
    if (!reason.isEmpty())
        complain(reason);
    const SuraHeadings headings(worker.LastLoad());
    const QByteArray result = answer.forReading(parser.isSet(arabicOption),
                                                parser.isSet(headingsOption) ? &headings : nullptr,
                                                nullptr, nullptr)
                                      .toUtf8();
    std::fwrite(result.constData(), 1, size_t(result.size()), stdout);
    if (report.isError())
        return Failed;
    return result.isEmpty() ? NothingFound : Matched;
}
