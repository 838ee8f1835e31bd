#include "worker/translationdiff.h"

#include <dtl/dtl.hpp>

#include <vector>

namespace TranslationDiff {

namespace {

// Adds the character at index to spans, joined to the span it continues.
void add(QList<Span> &spans, qsizetype index)
{
    if (!spans.isEmpty() && spans.last().start + spans.last().length == index)
        ++spans.last().length;
    else
        spans.append({index, 1});
}

} // namespace

Differences differ(QStringView first, QStringView second)
{
    const std::vector<char16_t> a(first.utf16(), first.utf16() + first.size());
    const std::vector<char16_t> b(second.utf16(), second.utf16() + second.size());
    dtl::Diff<char16_t, std::vector<char16_t>> diff(a, b);
    diff.compose();
    Differences found;
    // Indexes from 1, in the first text (before) and the second (after).
    for (const auto &[element, info] : diff.getSes().getSequence()) {
        Q_UNUSED(element);
        if (info.type == dtl::SES_DELETE)
            add(found.first, qsizetype(info.beforeIdx - 1));
        else if (info.type == dtl::SES_ADD)
            add(found.second, qsizetype(info.afterIdx - 1));
    }
    return found;
}

} // namespace TranslationDiff
