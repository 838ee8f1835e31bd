/*
 * Turns the command line into one QueryArguments value and prints nothing itself. parse registers
 * the options with QCommandLineParser, then checks in a fixed order: the syntax, the help, version
 * and list outcomes, the rules on which options go together, and last the numbers. A failed check
 * leaves through refuse, which sets the outcome UsageError and a message. What passes becomes one
 * request for the worker, either a keyword search or a verse lookup, together with what an empty
 * answer is checked against and the settings for printing.
 */
#include "tools/queryarguments.h"

#include "tools/terminalhelp.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace {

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

// A whole number of 0 or more as typed; one past int's range reads as its
// largest, which no sura or aya reaches either.
bool readNumber(const QCommandLineParser &parser, const QCommandLineOption &option, int *value)
{
    // Blanks around the number are dropped before the match, so " 12 " reads as 12, while an empty
    // value has no digit and is refused. On a refusal *value is left as it was.
    const QString text = parser.value(option).trimmed();
    // No sura, aya, juz or page is negative: a wrong argument, not a missing one.
    if (!QRegularExpression(QStringLiteral("^[+]?[0-9]+$")).match(text).hasMatch())
        return false;
    // After the match above, only overflow can make toLongLong fail, so a failure means a number
    // too large. 99999999999 still fits qlonglong and qMin cuts it to 2147483647; a number of 30
    // digits fails and gets the same 2147483647.
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 10);
    *value = ok ? int(qMin(number, qlonglong(std::numeric_limits<int>::max())))
                : std::numeric_limits<int>::max();
    return true;
}

} // namespace

// Marks this object as refused and returns a copy of it, so that parse can leave in one statement.
// Fields filled before the failure keep their values, so look at outcome before reading them.
QueryArguments QueryArguments::refuse(const QString &problem)
{
    outcome = UsageError;
    text = problem;
    return *this;
}

// Reports through outcome: QCommandLineParser::parse, unlike process, neither prints nor ends the
// program. The order of the checks decides which answer wins. --help beats a stray argument or a
// repeated option, but an unknown option beats --help, because the syntax is checked first.
QueryArguments QueryArguments::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QueryTool::tr(
            "Searches the scripture file the way the Ketrova reader does.\n\n"
            "Exit status: 0 when something matched, 1 when nothing did, 2 on an error:\n"
            "wrong arguments, or a scripture file that cannot be opened, that the XML\n"
            "reader stopped on, or that holds no verse (what was found is still printed).")
            + QLatin1String("\n\n")
            + QueryTool::tr("Into a pipe or a file it writes UTF-8 with LF line ends; into a Windows "
                            "console, text that the console shows correctly whatever its code page."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption helpAllOption(
            QStringLiteral("help-all"),
            QCoreApplication::translate("QCommandLineParser",
                                        "Displays help including Qt specific options."));
    const QCommandLineOption versionOption = parser.addVersionOption();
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
    const QCommandLineOption translationOption(
            QStringLiteral("translation"),
            QueryTool::tr("Print each verse's line in translation NAME after it (and after its "
                           "original), and look for a keyword there too, ignoring case and the "
                           "accents of Latin and Cyrillic letters. Repeatable; NAME as "
                           "--list-translations prints it."),
            QStringLiteral("NAME"));
    const QCommandLineOption traditionalOption(
            QStringLiteral("traditional"),
            QueryTool::tr("Print the Chinese text in traditional characters, character for "
                           "character (OpenCC's s2t); a keyword may be typed in either."));
    const QCommandLineOption listTranslationsOption(
            QStringLiteral("list-translations"),
            QueryTool::tr("List the translations: name, language, translator, source, licence."));
    // An option added here must also join the list handed to TerminalHelp::format below, or it
    // works without appearing in the help.
    parser.addOptions({fileOption, keywordOption, refOption, suraOption, ayaOption, juzOption,
                       pageOption, allOption, arabicOption, translationOption,
                       traditionalOption, listTranslationsOption, headingsOption});

    QueryArguments result;
    if (!parser.parse(arguments)) {
        // The option as typed, dashes and all: the toolkit names it without them.
        const QStringList unknown = parser.unknownOptionNames();
        // Looks for the argument that gave the one unknown name. For "--colour=red" the toolkit
        // reports "colour"; the part before '=' is "--colour", which without its dashes is equal,
        // so the message names "--colour". The program's own name is skipped by mid(1).
        if (unknown.size() == 1) {
            for (const QString &argument : arguments.mid(1)) {
                const QString name = argument.section(QLatin1Char('='), 0, 0);
                if (name.startsWith(QLatin1Char('-')) && QString(name).remove(QRegularExpression(QStringLiteral("^-+"))) == unknown.constFirst())
                    return result.refuse(QCoreApplication::translate("QCommandLineParser", "Unknown option '%1'.")
                                                 .arg(name));
            }
        }
        // Reached for several unknown options, for a missing or unexpected value, and when no
        // argument matched the unknown name.
        return result.refuse(parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        result.outcome = Help;
        // The toolkit's help says the same, wrapped as if a Chinese character
        // took one column of the terminal.
        result.text = TerminalHelp::format(
                QCoreApplication::translate("QCommandLineParser", "Usage: %1")
                                .arg(QFileInfo(arguments.value(0)).fileName())
                        + QLatin1Char(' ')
                        + QCoreApplication::translate("QCommandLineParser", "[options]"),
                parser.applicationDescription(),
                {helpOption, helpAllOption, versionOption, fileOption, keywordOption, refOption,
                 suraOption, ayaOption, juzOption, pageOption, allOption, arabicOption,
                 translationOption, traditionalOption, listTranslationsOption, headingsOption});
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.outcome = Version;
        return result;
    }
    // Like --help and --version, this returns before the rules below are applied, so it may stand
    // beside query options that would be refused on their own.
    if (parser.isSet(listTranslationsOption)) {
        result.outcome = ListTranslations;
        return result;
    }
    if (!parser.positionalArguments().isEmpty())
        return result.refuse(QueryTool::tr("unexpected argument '%1'")
                                  .arg(parser.positionalArguments().constFirst()));

    // An option given twice is a mistake, not a choice of the last one.
    for (const QString &name : parser.optionNames()) {
        // optionNames lists a name once for each time it was given: "--sura 2 --sura 3" holds
        // "sura" twice and is refused. --translation is exempt because its values are gathered
        // into a list.
        if (name != translationOption.names().constFirst() && parser.optionNames().count(name) > 1)
            return result.refuse(QueryTool::tr("--%1 given more than once").arg(name));
    }
    if (parser.isSet(ayaOption) && !parser.isSet(suraOption))
        return result.refuse(QueryTool::tr("--aya needs --sura"));
    if (parser.isSet(ayaOption) && parser.isSet(keywordOption))
        return result.refuse(QueryTool::tr("--aya does not go with --keyword"));
    // --sura with --keyword narrows the search: it is no query of its own.
    const bool searchWithinSura = parser.isSet(keywordOption) && parser.isSet(suraOption);
    // Counts the options that each make a query. "--keyword TEXT --sura 2" counts 1, since the
    // sura only narrows the search; "--sura 2 --page 5" counts 2, and "--arabic" alone counts 0,
    // so both of these are refused. The code below relies on exactly one query being left.
    const int queries = int(parser.isSet(keywordOption)) + int(parser.isSet(refOption))
            + int(parser.isSet(suraOption) && !searchWithinSura) + int(parser.isSet(juzOption))
            + int(parser.isSet(pageOption)) + int(parser.isSet(allOption));
    if (queries != 1)
        return result.refuse(QueryTool::tr(
                "give exactly one of --keyword, --ref, --sura, --juz, --page and --all"));

    // The sura and aya are read before the kind of query is chosen, because both the plain lookup
    // and the search within a sura use them.
    VerseRef verse;
    if (parser.isSet(suraOption) && !readNumber(parser, suraOption, &verse.sura))
        return result.refuse(
                QueryTool::tr("--sura takes a number, not '%1'").arg(parser.value(suraOption)));
    if (parser.isSet(ayaOption) && !readNumber(parser, ayaOption, &verse.aya))
        return result.refuse(
                QueryTool::tr("--aya takes a number, not '%1'").arg(parser.value(ayaOption)));
    // Every sura has no aya M: the aya would be dropped without a word.
    if (parser.isSet(ayaOption) && verse.sura == 0 && verse.aya != 0)
        return result.refuse(QueryTool::tr("--aya needs a sura from 1 to 114, not --sura 0"));
    // What the answer is checked against when it is empty: the reference
    // asked for, or the sura and aya chosen (0: every sura).
    std::optional<VerseReference> &asked = result.asked;
    bool chosen = false; // a juz or a page
    // At most one of the two options is set here, as the count above allows one query, so the body
    // runs to its end at most once. The list holds addresses so that the option can be told apart
    // by pointer below.
    for (const QCommandLineOption *option : {&juzOption, &pageOption}) {
        if (!parser.isSet(*option))
            continue;
        int number = 0;
        // Kept as text because readNumber cuts a huge number to int's largest, and a message
        // should still be able to show what was typed.
        result.divisionNumber = parser.value(*option).trimmed();
        if (!readNumber(parser, *option, &number))
            return result.refuse(QueryTool::tr("--%1 takes a number, not '%2'")
                                      .arg(option->names().constFirst(), parser.value(*option)));
        const bool page = option == &pageOption;
        // For --page 5 the division is {Page, 5} and the request becomes the keyword 第5页; --juz 30
        // becomes 第30卷. No upper limit is applied here: --juz 31 goes to the worker too, and
        // askedDivision keeps the 31 for the check of an empty answer.
        result.askedDivision = DivisionReference{page ? Divisions::Page : Divisions::Juz, number};
        // Read by the worker as the keyword box reads it.
        result.request = {KeywordSearch,
                          (page ? QStringLiteral("第%1页") : QStringLiteral("第%1卷"))
                                  .arg(qMax(number, 0))};
        chosen = true;
    }
    if (chosen) {
        // One of --juz and --page.
    } else if (parser.isSet(keywordOption)) {
        result.request = {KeywordSearch, parser.value(keywordOption)};
        // A keyword that is no verse reference is no error: asked then stays empty and the text is
        // searched for as words. --ref below refuses the same text.
        asked = VerseReference::parse(parser.value(keywordOption));
    } else if (parser.isSet(refOption)) {
        asked = VerseReference::parse(parser.value(refOption));
        if (!asked)
            return result.refuse(
                    QueryTool::tr("not a verse reference: '%1'").arg(parser.value(refOption)));
        // The reference goes out as typed, through the same keyword search; parsing it above
        // serves to refuse bad text and to fill asked.
        result.request = {KeywordSearch, parser.value(refOption)};
    } else {
        // A sura with aya 0 means the whole sura: "--sura 2 --aya 0" gives {2, true, 0, 0}, and
        // "--sura 2 --aya 255" gives {2, false, 255, 255}, a range of one verse. Sura 0 leaves
        // asked empty, since no single sura was chosen.
        if (verse.sura != 0)
            asked = VerseReference{verse.sura, verse.aya == 0, verse.aya, verse.aya};
        // --all ends here as well, with verse as it was constructed, because neither number was
        // read.
        result.request = {VerseLookup, verse};
    }
    // Must come after the keyword branch, whose asked it replaces: for "--keyword 2:255 --sura 3"
    // an empty answer is checked against sura 3, not against 2:255. Sura 0 is refused because
    // withinSura uses 0 for a search that is not narrowed.
    if (searchWithinSura) {
        asked = VerseReference{verse.sura, true, 0, 0};
        if (verse.sura == 0)
            return result.refuse(QueryTool::tr("--sura with --keyword takes a sura from 1 to 114"));
        result.withinSura = verse.sura;
    }
    // --sura 99999999999 keeps its digits here although verse.sura holds 2147483647. Without
    // --sura the number comes from the reference asked for, and is "0" when there is none.
    result.suraTyped = parser.isSet(suraOption) ? parser.value(suraOption).trimmed()
                                                : QString::number(asked ? asked->sura : 0);
    // Left unset without --file, so that the default scripture can be told from a name that was
    // given.
    if (parser.isSet(fileOption))
        result.fileName = parser.value(fileOption);
    // The request's kind cannot tell this: --ref, --juz and --page are sent as keyword searches
    // too.
    result.keywordSearch = parser.isSet(keywordOption);
    result.arabic = parser.isSet(arabicOption);
    // The names are taken as typed and not compared here with the known translations.
    result.translations = parser.values(translationOption);
    result.traditional = parser.isSet(traditionalOption);
    result.headings = parser.isSet(headingsOption);
    // Set last: outcome starts as UsageError, so an object that did not come this far is not taken
    // for a query to run.
    result.outcome = Run;
    return result;

}
