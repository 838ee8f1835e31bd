// The keyword box: any text read as a verse reference, a juz or page, or the
// words a verse must hold.

#include "tests/fuzz/fuzzinput.h"
#include "worker/divisionreference.h"
#include "worker/keywordquery.h"
#include "worker/versereference.h"

namespace {

// Writes a reference in its plainest form: "2" for a whole sura, "2:255" for one verse, "2:1-5"
// for a range.
QString written(const VerseReference &reference)
{
    // Tested first, because a whole sura has both verse numbers at 0 and would otherwise come out
    // as "2:0".
    if (reference.wholeSura)
        return QString::number(reference.sura);
    if (reference.firstAya == reference.lastAya)
        return QStringLiteral("%1:%2").arg(reference.sura).arg(reference.firstAya);
    return QStringLiteral("%1:%2-%3").arg(reference.sura).arg(reference.firstAya).arg(reference.lastAya);
}

bool same(const VerseReference &a, const VerseReference &b)
{
    return a.sura == b.sura && a.wholeSura == b.wholeSura && a.firstAya == b.firstAya
            && a.lastAya == b.lastAya;
}

// Holds for references that name no real verse too: parsing accepts them, and check() judges them
// against the sura's verse count.
void checkReference(const VerseReference &reference)
{
    FUZZ_CHECK(reference.sura >= 0);
    if (reference.wholeSura)
        FUZZ_CHECK(reference.firstAya == 0 && reference.lastAya == 0);
    // Fine only for a verse the sura has: a sura of 7 verses, of 286, of none.
    for (const int suraVerses : {0, 7, 286}) {
        // Other verdicts are not examined. For example, 2:255 can be Fine with 286 verses but not
        // with 7, and nothing may be Fine with none.
        if (reference.check(suraVerses) != VerseReference::Fine)
            continue;
        FUZZ_CHECK(reference.sura >= 1 && reference.sura <= 114);
        FUZZ_CHECK(suraVerses > 0);
        if (!reference.wholeSura)
            FUZZ_CHECK(reference.firstAya >= 1 && reference.firstAya <= reference.lastAya
                       && reference.lastAya <= suraVerses);
    }
    // Written plainly, it reads back the same.
    const std::optional<VerseReference> again = VerseReference::parse(written(reference));
    FUZZ_CHECK(again && same(*again, reference));
}

void checkDivision(const DivisionReference &division)
{
    FUZZ_CHECK(division.kind == Divisions::Juz || division.kind == Divisions::Page);
    FUZZ_CHECK(division.number >= 0);
    // A table of thirty divisions, the nth starting at sura n, verse 1. Numbers 1 to 30 must be
    // Fine, while 0 and 31 must not.
    Divisions thirty;
    QList<VerseRef> starts;
    for (int sura = 1; sura <= 30; ++sura)
        starts.append({sura, 1});
    thirty.setStarts(division.kind, starts);
    const DivisionReference::Problem problem = division.check(thirty);
    FUZZ_CHECK((problem == DivisionReference::Fine) == (division.number >= 1 && division.number <= 30));
    // With an empty table even a number in range is NotInFile.
    FUZZ_CHECK(division.check(Divisions()) == DivisionReference::NotInFile);
    const QString plain = (division.kind == Divisions::Page ? QStringLiteral("第%1页")
                                                            : QStringLiteral("第%1卷"))
                                  .arg(division.number);
    const std::optional<DivisionReference> again = DivisionReference::parse(plain);
    FUZZ_CHECK(again && again->kind == division.kind && again->number == division.number);
}

} // namespace

// Follows the order in which a text is classified: reference, division, blank, words. Each branch
// returns, so the later checks hold only for text that was none of the earlier kinds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = FuzzInput::text(data, size);
    const KeywordQuery query(typed);
    FUZZ_CHECK(query.typed() == typed);

    const std::optional<VerseReference> reference = VerseReference::parse(typed);
    // The query and the parser must agree on whether the text is a reference, and then on its
    // numbers.
    FUZZ_CHECK(query.isReference() == reference.has_value());
    if (reference) {
        FUZZ_CHECK(same(query.reference(), *reference));
        checkReference(*reference);
        return 0;
    }
    if (query.isDivision()) {
        checkDivision(query.division());
        return 0;
    }

    // Blanks alone ask for every verse.
    if (query.isEmpty()) {
        FUZZ_CHECK(typed.trimmed().isEmpty());
        return 0;
    }
    // Words: each one as typed, none empty; a verse holding them all is found.
    FUZZ_CHECK(!query.words().isEmpty());
    for (const QString &word : query.words())
        FUZZ_CHECK(!word.isEmpty() && typed.contains(word));
    // The joined string contains each word, so the query must match it. It goes in as the second
    // argument when the query is for the original and as the first otherwise, with the other side
    // empty.
    const QString all = query.words().join(QLatin1Char('|'));
    if (query.inOriginal())
        FUZZ_CHECK(query.matches(QString(), all));
    else
        FUZZ_CHECK(query.matches(all, QString()));
    return 0;
}
