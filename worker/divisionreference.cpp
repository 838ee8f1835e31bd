/*
 * Reads typed text as a juz or page number, then judges that number against a scripture's
 * divisions. parse() settles only the form, so a number out of range still parses, and check()
 * decides whether it exists.
 */
#include "worker/divisionreference.h"

#include <limits>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

// 卷 or 页, as the kind it names.
std::optional<Divisions::Kind> kindOf(QChar c)
{
    if (c == QChar(0x5377))
        return Divisions::Juz;
    if (c == QChar(0x9875))
        return Divisions::Page;
    return std::nullopt;
}

} // namespace

std::optional<DivisionReference> DivisionReference::parse(QStringView text)
{
    // Read as a row of parts with the blanks between them left out.
    QString parts;
    for (const QChar c : text) {
        if (!isBlank(c))
            parts.append(c);
    }
    qsizetype at = 0;
    // After 第 the kind has to follow the number: 第2卷 parses, while 第卷2 meets 卷 where a digit must
    // stand and gives nothing.
    const bool ordinal = parts.startsWith(QChar(0x7B2C)); // 第
    at += ordinal;
    std::optional<Divisions::Kind> kind;
    if (!ordinal && at < parts.size())
        kind = kindOf(parts.at(at));
    const bool kindFirst = kind.has_value();
    at += kindFirst;
    // Capped at the int maximum after each digit, so a long row of digits cannot overflow or wrap
    // round to a valid number.
    qint64 number = 0;
    const qsizetype firstDigit = at;
    for (; at < parts.size() && parts.at(at).isDigit(); ++at)
        number = qMin<qint64>(number * 10 + parts.at(at).digitValue(),
                              std::numeric_limits<int>::max());
    if (at == firstDigit)
        return std::nullopt;
    if (!kindFirst) {
        if (at == parts.size() || !(kind = kindOf(parts.at(at))))
            return std::nullopt;
        ++at;
    }
    if (at != parts.size())
        return std::nullopt;
    return DivisionReference{*kind, int(number)};
}

DivisionReference::Problem DivisionReference::check(const Divisions &divisions) const
{
    if (!divisions.has(kind))
        return NotInFile;
    return number >= 1 && number <= divisions.count(kind) ? Fine : NoSuchDivision;
}
