// ketrova-query's command line: the input's parts, cut at each zero byte,
// as the arguments after the program's name.

#include "tests/fuzz/fuzzinput.h"
#include "tools/queryarguments.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Static, so that one application object lasts for all inputs; Qt allows only one at a time.
    // It keeps a reference to argc, which therefore has to outlive it.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments{QStringLiteral("ketrova-query")};
    // Empty input stands for the program's name with no arguments at all, rather than with one
    // empty argument.
    if (size > 0) {
        for (const QByteArray &part : FuzzInput::parts(data, size, '\0'))
            arguments.append(QString::fromUtf8(part));
    }
    // Parsed twice to show that nothing left from one parse changes the next.
    const QueryArguments read = QueryArguments::parse(arguments);
    const QueryArguments again = QueryArguments::parse(arguments);
    FUZZ_CHECK(read.outcome == again.outcome && read.text == again.text);

    switch (read.outcome) {
    // Both outcomes end in a message to the user, so the text must not be empty.
    case QueryArguments::UsageError:
    case QueryArguments::Help:
        FUZZ_CHECK(!read.text.isEmpty());
        return 0;
    case QueryArguments::Version:
    case QueryArguments::ListTranslations:
        return 0;
    case QueryArguments::Run:
        break;
    }
    // One query the worker serves, and nothing it would drop without a word.
    FUZZ_CHECK(read.request.kind == KeywordSearch || read.request.kind == VerseLookup);
    if (read.request.kind == VerseLookup) {
        // Sura 0 goes with verse 0 only, and `asked` is set exactly when a sura is given.
        const VerseRef verse = read.request.verse();
        FUZZ_CHECK(verse.sura != 0 || verse.aya == 0);
        FUZZ_CHECK(read.asked.has_value() == (verse.sura != 0));
    }
    if (read.withinSura != 0)
        FUZZ_CHECK(read.keywordSearch && read.request.kind == KeywordSearch);
    if (read.askedDivision)
        FUZZ_CHECK(read.request.kind == KeywordSearch && !read.divisionNumber.isEmpty());
    if (read.asked && read.request.kind == VerseLookup)
        FUZZ_CHECK(read.asked->sura == read.request.verse().sura);
    return 0;
}
