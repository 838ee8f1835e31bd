// A paste or a drop into the keyword box: any text as one line, verse keys off.

#include "tests/fuzz/fuzzinput.h"
#include "worker/resultlines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString pasted = FuzzInput::text(data, size);
    const QString line = ResultLines::keywordFromText(pasted);
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        FUZZ_CHECK(u != '\n' && u != '\r' && u != '\v' && u != '\f' && u != 0x85 && u != 0x2028
                   && u != 0x2029);
    }
    FUZZ_CHECK(line == line.trimmed());
    FUZZ_CHECK(line.size() <= pasted.size());
    FUZZ_CHECK(FuzzInput::isWellFormed(line));
    // Every character of the line comes from the paste, a line break read as a blank.
    for (const QChar c : line)
        FUZZ_CHECK(c == QLatin1Char(' ') || pasted.contains(c));
    return 0;
}
