// The Arabic folding and the hits it maps back to the original's characters.
// Input: the keyword, a line break, the verse's original.

#include "tests/fuzz/fuzzinput.h"
#include "worker/arabickeyword.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzInput::bytes(data, size);
    const qsizetype cut = input.indexOf('\n');
    const QString keyword = QString::fromUtf8(input.left(cut < 0 ? input.size() : cut));
    const QString text = cut < 0 ? QString() : QString::fromUtf8(input.mid(cut + 1));

    const QString folded = ArabicKeyword::fold(text);
    FUZZ_CHECK(folded.size() <= text.size());
    FUZZ_CHECK(FuzzInput::isWellFormed(folded));
    FUZZ_CHECK(ArabicKeyword::fold(folded) == folded);

    const ArabicKeyword search(keyword);
    if (search.isEmpty())
        return 0;
    const QString foldedKeyword = ArabicKeyword::fold(keyword);
    const QList<ArabicKeyword::Hit> hits = search.hits(text);
    qsizetype end = 0;
    for (const ArabicKeyword::Hit &hit : hits) {
        // In order, apart, inside the text, on character boundaries.
        FUZZ_CHECK(hit.start >= end && hit.length > 0 && hit.start + hit.length <= text.size());
        FUZZ_CHECK(FuzzInput::isBoundary(text, hit.start));
        FUZZ_CHECK(FuzzInput::isBoundary(text, hit.start + hit.length));
        end = hit.start + hit.length;
        // What the hit covers is the keyword, folded as it was searched.
        const QStringView covered = QStringView(text).mid(hit.start, hit.length);
        if (foldedKeyword.isEmpty())
            FUZZ_CHECK(covered == keyword);
        else
            FUZZ_CHECK(ArabicKeyword::fold(covered) == foldedKeyword);
    }
    FUZZ_CHECK(search.count(text) == hits.size());
    FUZZ_CHECK(search.occursIn(text) == !hits.isEmpty());
    // Folded the same, both sides find it.
    if (!foldedKeyword.isEmpty())
        FUZZ_CHECK(search.occursIn(text) == folded.contains(foldedKeyword));
    return 0;
}
