// A translation's text as search folds it, and where two translations
// differ: input "TEXT\x01WORD\x01OTHER".

#include "tests/fuzz/fuzzinput.h"
#include "worker/foldedtext.h"
#include "worker/translationdiff.h"

namespace {

// The spans, in order, apart and within length.
bool spansFit(const QList<TranslationDiff::Span> &spans, qsizetype length)
{
    qsizetype end = 0;
    for (const TranslationDiff::Span &span : spans) {
        if (span.start < end || span.length <= 0 || span.start + span.length > length)
            return false;
        end = span.start + span.length;
    }
    return true;
}

QString without(const QString &text, const QList<TranslationDiff::Span> &spans)
{
    QString kept;
    qsizetype from = 0;
    for (const TranslationDiff::Span &span : spans) {
        kept += QStringView(text).mid(from, span.start - from);
        from = span.start + span.length;
    }
    return kept + QStringView(text).mid(from);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = FuzzInput::parts(data, size, '\x01');
    const QString text = QString::fromUtf8(parts.value(0));
    const QString word = QString::fromUtf8(parts.value(1));
    const QString other = QString::fromUtf8(parts.value(2));

    // The folding with its map back is the folding alone.
    const FoldedText folded(text);
    FUZZ_CHECK(folded.text() == FoldedText::fold(text));
    // Each hit lies in the text, after the one before, on character boundaries.
    qsizetype end = 0;
    for (const FoldedText::Hit &hit : folded.hits(FoldedText::fold(word))) {
        FUZZ_CHECK(hit.start >= end && hit.length >= 0 && hit.start + hit.length <= text.size());
        FUZZ_CHECK(FuzzInput::isBoundary(text, hit.start));
        FUZZ_CHECK(FuzzInput::isBoundary(text, hit.start + hit.length));
        end = hit.start + hit.length;
    }

    // What neither marks is what both share: the same text.
    const TranslationDiff::Differences found = TranslationDiff::differ(text, other);
    FUZZ_CHECK(spansFit(found.first, text.size()));
    FUZZ_CHECK(spansFit(found.second, other.size()));
    FUZZ_CHECK(without(text, found.first) == without(other, found.second));
    return 0;
}
