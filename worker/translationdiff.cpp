#include "worker/translationdiff.h"

#include <dtl/dtl.hpp>

#include <algorithm>
#include <vector>

namespace TranslationDiff {

namespace {

// A run of the edit script: characters both texts share, or one has alone,
// or (merged) a shared run counted as a change of both.
struct Run
{
    enum Kind { Equal, Delete, Add, Both } kind;
    qsizetype first; // where it starts in the first text (Equal, Delete, Both)
    qsizetype second; // and in the second (Equal, Add, Both)
    qsizetype length;
};

// The changes' lengths in the first and the second text between two shared runs.
struct Changed
{
    qsizetype first = 0;
    qsizetype second = 0;
    qsizetype larger() const { return std::max(first, second); }
};

Changed changedBetween(const std::vector<Run> &runs, qsizetype from, int step)
{
    Changed changed;
    for (qsizetype i = from; i >= 0 && i < qsizetype(runs.size()) && runs[i].kind != Run::Equal; i += step) {
        if (runs[i].kind != Run::Add)
            changed.first += runs[i].length;
        if (runs[i].kind != Run::Delete)
            changed.second += runs[i].length;
    }
    return changed;
}

void add(QList<Span> &spans, qsizetype start, qsizetype length)
{
    if (!spans.isEmpty() && spans.last().start + spans.last().length == start)
        spans.last().length += length;
    else
        spans.append({start, length});
}

} // namespace

Differences differ(QStringView first, QStringView second)
{
    const std::vector<char16_t> a(first.utf16(), first.utf16() + first.size());
    const std::vector<char16_t> b(second.utf16(), second.utf16() + second.size());
    dtl::Diff<char16_t, std::vector<char16_t>> diff(a, b);
    diff.compose();
    // The script as runs; indexes from 1, in the first text (before) and the second (after).
    std::vector<Run> runs;
    for (const auto &[element, info] : diff.getSes().getSequence()) {
        Q_UNUSED(element);
        const Run::Kind kind = info.type == dtl::SES_DELETE ? Run::Delete
                : info.type == dtl::SES_ADD                 ? Run::Add
                                                            : Run::Equal;
        const qsizetype at = qsizetype(info.beforeIdx - 1);
        const qsizetype atSecond = qsizetype(info.afterIdx - 1);
        if (!runs.empty()) {
            Run &last = runs.back();
            if (last.kind == kind && (kind == Run::Add || last.first + last.length == at)
                && (kind == Run::Delete || last.second + last.length == atSecond)) {
                ++last.length;
                continue;
            }
        }
        runs.push_back({kind, at, atSecond, 1});
    }
    // A shared run no longer than the changes on both sides of it reads as
    // part of one change, not as a word both share: marked with them
    // (as diff-match-patch's semantic clean-up does), until none is left.
    for (bool merged = true; merged;) {
        merged = false;
        for (qsizetype i = 1; i + 1 < qsizetype(runs.size()); ++i) {
            if (runs[i].kind != Run::Equal)
                continue;
            const Changed before = changedBetween(runs, i - 1, -1);
            const Changed after = changedBetween(runs, i + 1, 1);
            if (before.larger() > 0 && after.larger() > 0 && runs[i].length <= before.larger()
                && runs[i].length <= after.larger()) {
                runs[i].kind = Run::Both;
                merged = true;
            }
        }
    }
    Differences found;
    for (const Run &run : runs) {
        if (run.kind == Run::Delete || run.kind == Run::Both)
            add(found.first, run.first, run.length);
        if (run.kind == Run::Add || run.kind == Run::Both)
            add(found.second, run.second, run.length);
    }
    return found;
}

} // namespace TranslationDiff
