#include "window/printedpdf.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <utility>
#include <vector>

namespace {

// What the CJK fonts' dash ligatures stand for: the engine maps the glyph
// of two em dashes to the two-em dash character, which has it too.
QString ligature(char16_t character)
{
    switch (character) {
    case 0x2E3A: // two-em dash
        return QString(2, QChar(0x2014));
    case 0x2E3B: // three-em dash
        return QString(3, QChar(0x2014));
    default:
        return QString();
    }
}

// What the characters of the PDF's maps stand for, from what was printed
// and the fonts it was printed in.
class Printed
{
public:
    Printed(const QString &text, const QList<QRawFont> &fonts)
        : fonts(fonts)
    {
        for (const QChar c : text)
            characters.insert(c.unicode());
        for (const QRawFont &font : fonts) {
            QHash<quint32, char16_t> &drawn = glyphs.emplace_back();
            for (const char16_t c : std::as_const(characters)) {
                const quint32 glyph = glyphOf(font, c);
                if (glyph != 0)
                    drawn.insert(glyph, c);
            }
        }
    }

    // The text a character of a map stands for; empty when it stands for itself.
    QString meant(char16_t character) const
    {
        if (characters.contains(character))
            return QString();
        if (const QString joined = ligature(character); !joined.isEmpty())
            return joined;
        for (qsizetype i = 0; i < fonts.size(); ++i) {
            const quint32 glyph = glyphOf(fonts.at(i), character);
            if (const auto found = glyphs.at(i).constFind(glyph); glyph != 0 && found != glyphs.at(i).cend())
                return QString(QChar(*found));
        }
        return QString();
    }

private:
    static quint32 glyphOf(const QRawFont &font, char16_t character)
    {
        const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(character)));
        return glyphs.size() == 1 ? glyphs.constFirst() : 0;
    }

    QList<QRawFont> fonts;
    QSet<char16_t> characters;
    std::vector<QHash<quint32, char16_t>> glyphs; // by font: a printed character by its glyph
};

QByteArray hex(const QString &text)
{
    QByteArray digits;
    for (const QChar c : text)
        digits += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return digits;
}

// One character map's text mended: the destinations of each bfrange line, of
// a range of one glyph and each of a list; a range of several glyphs onto
// following characters is left, as its destination names the first of them.
QByteArray mendedMap(const QByteArray &map, const Printed &printed, int *changed)
{
    static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]{4,})>"));
    QList<QByteArray> result;
    bool inRanges = false;
    for (const QByteArray &line : map.split('\n')) {
        if (line.endsWith("beginbfrange"))
            inRanges = true;
        else if (line == "endbfrange")
            inRanges = false;
        if (!inRanges) {
            result.append(line);
            continue;
        }
        const QString text = QString::fromLatin1(line);
        QList<QRegularExpressionMatch> codes;
        for (const QRegularExpressionMatch &match : token.globalMatch(text))
            codes.append(match);
        const bool list = text.contains(QLatin1Char('['));
        if (codes.size() < 3
            || (!list && (codes.size() != 3 || codes.at(0).captured(1) != codes.at(1).captured(1)))) {
            result.append(line);
            continue;
        }
        QString mended = text;
        for (qsizetype i = codes.size() - 1; i >= 2; --i) {
            const QString digits = codes.at(i).captured(1);
            if (digits.size() != 4)
                continue;
            const QString meant = printed.meant(char16_t(digits.toUShort(nullptr, 16)));
            if (meant.isEmpty())
                continue;
            mended.replace(codes.at(i).capturedStart(1), 4, QString::fromLatin1(hex(meant)));
            ++*changed;
        }
        result.append(mended.toLatin1());
    }
    return result.join('\n');
}

} // namespace

namespace PrintedPdf {

QByteArray mended(const QByteArray &pdf, const QString &printedText, const QList<QRawFont> &fonts,
                  int *changed)
{
    const Printed printed(printedText, fonts);
    // The engine writes each character map as a stream of its own,
    // uncompressed, with its length given directly.
    static const QRegularExpression mapStream(QStringLiteral(
            "<< /Length (\\d+) >>\nstream\n(?=/CIDInit /ProcSet findresource begin\n)"));
    int count = 0;
    QByteArray result;
    // Where each changed stream lay, and how much longer it is now.
    QList<std::pair<qsizetype, qsizetype>> growth;
    qsizetype copied = 0;
    const QString latin = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &match : mapStream.globalMatch(latin)) {
        const qsizetype start = match.capturedEnd();
        const qsizetype length = match.captured(1).toLongLong();
        if (start + length > pdf.size())
            break;
        int changedHere = 0;
        const QByteArray map = mendedMap(pdf.mid(start, length), printed, &changedHere);
        if (changedHere == 0)
            continue;
        count += changedHere;
        result += pdf.mid(copied, match.capturedStart() - copied);
        const QByteArray head = "<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n";
        result += head + map;
        growth.append({start + length, head.size() + map.size() - (match.capturedLength() + length)});
        copied = start + length;
    }
    if (changed)
        *changed = 0;
    if (count == 0)
        return pdf;
    result += pdf.mid(copied);

    // The objects after a longer stream have moved: the cross-reference
    // table's offsets (ten digits each) and where it begins follow them. A
    // file not laid out as the engine writes it is left as it is.
    const auto moved = [&growth](qsizetype offset) {
        qsizetype by = 0;
        for (const auto &[end, longer] : growth)
            by += offset >= end ? longer : 0;
        return offset + by;
    };
    static const QRegularExpression entry(QStringLiteral("^(\\d{10}) 00000 n \n"),
                                          QRegularExpression::MultilineOption);
    const qsizetype table = result.lastIndexOf("\nxref\n");
    if (table < 0)
        return pdf;
    const QString tail = QString::fromLatin1(result.mid(table));
    QString mendedTail = tail;
    for (const QRegularExpressionMatch &match : entry.globalMatch(tail)) {
        const QString offset = QStringLiteral("%1").arg(moved(match.captured(1).toLongLong()), 10,
                                                        10, QLatin1Char('0'));
        mendedTail.replace(match.capturedStart(1), 10, offset);
    }
    static const QRegularExpression start(QStringLiteral("startxref\n(\\d+)\\s"));
    const QRegularExpressionMatch startMatch = start.match(mendedTail);
    if (!startMatch.hasMatch())
        return pdf;
    mendedTail.replace(startMatch.capturedStart(1), startMatch.capturedLength(1),
                       QString::number(moved(startMatch.captured(1).toLongLong())));
    if (changed)
        *changed = count;
    return result.left(table) + mendedTail.toLatin1();
}

bool mendText(const QString &fileName, const QString &printed, const QList<QRawFont> &fonts,
              QString *problem)
{
    QFile input(fileName);
    if (!input.open(QIODevice::ReadOnly)) {
        *problem = input.errorString();
        return false;
    }
    const QByteArray pdf = input.readAll();
    input.close();
    int changed = 0;
    const QByteArray text = mended(pdf, printed, fonts, &changed);
    if (changed == 0)
        return true;
    QSaveFile output(fileName);
    if (!output.open(QIODevice::WriteOnly) || output.write(text) != text.size() || !output.commit()) {
        *problem = output.errorString();
        return false;
    }
    return true;
}

} // namespace PrintedPdf
