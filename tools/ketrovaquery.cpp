// ketrova-query: the reader's engine without a window. It drives the same
// request path as the window: a load, then one query, answered by FindRes.

#include "tools/consoletext.h"
#include "tools/queryarguments.h"
#include "worker/answer.h"
#include "worker/credits.h"
#include "worker/keywordquery.h"
#include "worker/resultlines.h"
#include "worker/scripturefiles.h"
#include "worker/simplifiedchinese.h"
#include "worker/suraheadings.h"
#include "worker/tavrelxmlpaser.h"
#include "worker/toolkittranslations.h"
#include "worker/translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>
#include <cstdio>

namespace {

enum ExitCode { Matched = 0, NothingFound = 1, Failed = 2 };

void writeError(const QString &text)
{
    ConsoleText::write(stderr, text);
}

int usageError(const QString &message)
{
    QString text;
    QTextStream err(&text);
    err << "ketrova-query: " << message << '\n'
        << QueryTool::tr("usage: ketrova-query [--file PATH] [--arabic] [--translation NAME]... "
                         "[--traditional] [--headings]\n"
                         "                     --keyword TEXT [--sura N] |\n"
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
// engine's (the load report, the credits) in Chinese. The toolkit's reasons
// (a file not found, an XML error) in Chinese from its own translations.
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
    if (chinese)
        ToolkitTranslations::install(locale);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ConsoleText::useBinaryStreams();
    speakTheLocalesLanguage(app);
    QCoreApplication::setApplicationName(QStringLiteral("ketrova-query"));
    QCoreApplication::setApplicationVersion(Credits::version());

    const QueryArguments arguments = QueryArguments::parse(app.arguments());
    switch (arguments.outcome) {
    case QueryArguments::UsageError:
        return usageError(arguments.text);
    case QueryArguments::Help: {
        // As everything the tool writes: the toolkit's own showHelp() writes
        // the system's code page on Windows.
        ConsoleText::write(stdout, arguments.text);
        return Matched;
    }
    case QueryArguments::Version: {
        // The version, then whose program and text this is, as the reader's about box says.
        const QString version
                = QStringLiteral("ketrova-query %1\n%2\n")
                          .arg(Credits::version(), Credits::facts().join(QLatin1Char('\n')));
        ConsoleText::write(stdout, version);
        return Matched;
    }
    case QueryArguments::ListTranslations: {
        QString list;
        for (const Translation &t : Translation::catalogue(Translation::folder()))
            list += QStringList{t.id, t.language, t.translator, t.source, t.licence}.join(
                            QLatin1Char('\t'))
                    + QLatin1Char('\n');
        ConsoleText::write(stdout, list);
        return Matched;
    }
    case QueryArguments::Run:
        break;
    }
    if (arguments.traditional && !SimplifiedChinese::isAvailable()) {
        complain(QueryTool::tr("this build cannot write traditional characters (it has no OpenCC)"));
        return Failed;
    }

    // Each translation asked for, read before the query that looks in it.
    QList<Translation> translations;
    if (!arguments.translations.isEmpty()) {
        const QList<Translation> catalogue = Translation::catalogue(Translation::folder());
        QStringList names;
        for (const Translation &t : catalogue)
            names.append(t.id);
        for (const QString &name : arguments.translations) {
            const qsizetype at = names.indexOf(name);
            if (at < 0)
                return usageError(QueryTool::tr("no translation '%1'; there are: %2")
                                          .arg(name, names.join(QLatin1String(", "))));
            if (arguments.translations.count(name) > 1)
                return usageError(QueryTool::tr("--translation %1 given more than once").arg(name));
            QString problem;
            const std::optional<Translation> read = Translation::read(catalogue.at(at).filePath, &problem);
            if (!read) {
                complain(QStringLiteral("%1: %2").arg(catalogue.at(at).filePath, problem));
                return Failed;
            }
            translations.append(*read);
        }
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
            arguments.fileName.value_or(ScriptureFiles::locate(QStringLiteral("Tavrel.xml")))));
    QueryRequest request = arguments.request;
    if (request.kind == KeywordSearch)
        request.translations = translations;
    postRequest(new QueryRequest(request));
    app.exec();
    worker.Stop();

    // Problems with the file go to stderr; an error outranks a match, as in grep.
    const LoadReport report = worker.LastLoadReport();
    if (!report.isComplete())
        complain(report.summary());
    if (report.status == LoadReport::OpenFailed)
        return Failed;
    Answer answer(request, answers.constLast(), worker.OriginalTexts());
    // Asked in traditional characters, a keyword in them is expected.
    if (arguments.keywordSearch && !answer.isEmpty() && !arguments.traditional
        && !answer.served().sameWords(answer.typed()))
        complain(QueryTool::tr("nothing matched '%1'; found as simplified '%2'")
                         .arg(answer.typed().shown(), answer.served().shown()));
    if (arguments.withinSura != 0)
        answer = answer.withinSura(arguments.withinSura);
    // Nothing, and the scripture has no such place: say which.
    const std::optional<VerseReference> &asked = arguments.asked;
    const QString reason = answer.isEmpty() && asked
            ? whyNothing(*asked, worker.GetAyaNumFromSuraID(asked->sura).toInt(nullptr, 10),
                         arguments.suraTyped)
            : QString();
    if (answer.isEmpty() && arguments.askedDivision)
        complain(whyNothing(*arguments.askedDivision, report.divisions, arguments.divisionNumber));
    if (!reason.isEmpty())
        complain(reason);
    const SuraHeadings headings(worker.LastLoad());
    // Without the marks that keep a heading's Arabic name apart in the
    // window: a terminal shows them as nothing or as garbage.
    const QString result = answer.forReading(arguments.arabic,
                                             arguments.headings ? &headings : nullptr, nullptr,
                                             nullptr, translations)
                                   .remove(QChar(0x2068))
                                   .remove(QChar(0x2069));
    // A search that found nothing says so, as the window's status bar does.
    if (result.isEmpty() && arguments.keywordSearch && reason.isEmpty() && !arguments.askedDivision
        && report.status != LoadReport::OpenFailed) {
        const QString typed = answer.typed().shown();
        const bool han = std::any_of(typed.cbegin(), typed.cend(), [](QChar c) {
            return c.script() == QChar::Script_Han;
        });
        complain(han && !SimplifiedChinese::isAvailable()
                         ? QueryTool::tr("nothing matched '%1' (this build does not search "
                                         "traditional characters as simplified ones)")
                                   .arg(typed)
                         : QueryTool::tr("nothing matched '%1'").arg(typed));
    }
    ConsoleText::write(stdout, arguments.traditional ? SimplifiedChinese::toTraditional(result) : result);
    if (report.isError())
        return Failed;
    return result.isEmpty() ? NothingFound : Matched;
}
