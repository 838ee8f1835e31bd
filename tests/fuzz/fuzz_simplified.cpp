// The fallback to simplified characters: any text through OpenCC, and the
// keyword's words searched again.

#include "tests/fuzz/fuzzinput.h"
#include "worker/keywordquery.h"
#include "worker/simplifiedchinese.h"

namespace {

QString asciiOf(const QString &text)
{
    QString ascii;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            ascii.append(c);
    }
    return ascii;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = FuzzInput::text(data, size);
    const QString simplified = SimplifiedChinese::fromTraditional(typed);
    FUZZ_CHECK(FuzzInput::isWellFormed(simplified));
    // Only Chinese characters change: the rest stays in its order.
    FUZZ_CHECK(asciiOf(simplified) == asciiOf(typed));

    const KeywordQuery query(typed);
    const KeywordQuery again = query.simplified();
    FUZZ_CHECK(again.isReference() == query.isReference());
    FUZZ_CHECK(again.isDivision() == query.isDivision());
    if (query.isReference() || query.isDivision())
        return 0;
    // Words searched in the original are left as typed.
    if (query.inOriginal()) {
        FUZZ_CHECK(again.sameWords(query));
        return 0;
    }
    FUZZ_CHECK(again.words().size() == query.words().size());
    FUZZ_CHECK(again.isEmpty() == query.isEmpty());
    for (qsizetype i = 0; i < query.words().size(); ++i) {
        FUZZ_CHECK(again.words().at(i) == SimplifiedChinese::fromTraditional(query.words().at(i)));
        FUZZ_CHECK(query.isEmpty() || !again.words().at(i).isEmpty());
    }
    return 0;
}
