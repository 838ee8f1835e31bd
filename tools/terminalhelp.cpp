/*
 * Lays out help text for a terminal where a Chinese character takes two columns. format builds the
 * page and leaves line breaking to wrap; both measure with columns, which counts columns and not
 * characters. wrap first cuts the text into pieces that must not be split, then fills lines with
 * them.
 */
#include "tools/terminalhelp.h"

#include <QCoreApplication>

namespace {

// Judges one UTF-16 unit at a time. A character outside the basic plane arrives as two surrogates,
// each counted as one column, which makes two together.
bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0x303E)
            || (u >= 0x3041 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
            || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F)
            || (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
}

// Such a mark must not begin a line, so wrap ties it to the character before it.
bool isClosing(QChar c)
{
    return QStringView(u"，。、；：？！）》」』”’,.;:?!)]").contains(c);
}

bool isOpening(QChar c)
{
    return QStringView(u"（《「『“‘([").contains(c);
}

} // namespace

int TerminalHelp::columns(QStringView text)
{
    int total = 0;
    for (const QChar c : text)
        total += isWide(c) ? 2 : 1;
    return total;
}

// Runs of blanks shrink to one, and blanks at the start or end of the text are dropped. A piece
// wider than width is not cut, so a line can be longer than width.
QStringList TerminalHelp::wrap(const QString &text, int width)
{
    // The pieces a line may break between, each with whether a blank came before it.
    struct Piece
    {
        QString text;
        bool blankBefore = false;
    };
    QList<Piece> pieces;
    bool blank = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            blank = true;
            continue;
        }
        // Narrow characters stay together as a word, while wide ones may part anywhere except
        // before a closing or after an opening mark. "读 PATH 文件。" gives the pieces "读", "PATH",
        // "文" and "件。".
        const bool joins = !pieces.isEmpty() && !blank
                && ((!isWide(c) && !isWide(pieces.constLast().text.back())) || isClosing(c)
                    || isOpening(pieces.constLast().text.back()));
        if (joins)
            pieces.last().text.append(c);
        else
            pieces.append({QString(c), blank});
        blank = false;
    }
    QStringList lines;
    QString line;
    for (const Piece &piece : pieces) {
        const QString next = line.isEmpty() || !piece.blankBefore ? piece.text
                                                                 : QLatin1Char(' ') + piece.text;
        // With width 10, a line of 8 columns and the next piece " hi" make 11, so the line ends
        // and "hi" starts a new one without its blank.
        if (!line.isEmpty() && columns(line) + columns(next) > width) {
            lines.append(line);
            line = piece.text;
        } else {
            line.append(next);
        }
    }
    // Empty text still gives one empty line, which keeps the blank lines between the paragraphs of
    // the description.
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

QString TerminalHelp::format(const QString &usage, const QString &description,
                             const QList<QCommandLineOption> &options, int width)
{
    QStringList out{usage};
    for (const QString &paragraph : description.split(QLatin1Char('\n')))
        out += wrap(paragraph, width);
    out.append(QString());
    out.append(QCoreApplication::translate("QCommandLineParser", "Options:"));
    // As the toolkit names them: "-h, --help", "--file <路径>".
    QStringList names;
    int nameColumns = 0;
    for (const QCommandLineOption &option : options) {
        QStringList dashed;
        for (const QString &name : option.names())
            dashed.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString shown = dashed.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            shown += QStringLiteral(" <%1>").arg(option.valueName());
        names.append(shown);
        nameColumns = qMax(nameColumns, columns(shown));
    }
    // Two blanks before the widest name and two after it. If that is "--file <PATH>", 13 columns,
    // descriptions start after 17.
    const int indent = 2 + nameColumns + 2;
    for (qsizetype i = 0; i < options.size(); ++i) {
        // On a narrow terminal the description still gets 20 columns, even if its lines then run
        // past width.
        const QStringList lines = wrap(options.at(i).description(), qMax(20, width - indent));
        const QString name = QStringLiteral("  ") + names.at(i);
        // The padding is counted in columns, so names holding Chinese characters line up too: with
        // an indent of 17, "  --all" takes 7 and gets 10 blanks.
        out.append(name + QString(indent - columns(name), QLatin1Char(' ')) + lines.value(0));
        for (qsizetype line = 1; line < lines.size(); ++line)
            out.append(QString(indent, QLatin1Char(' ')) + lines.at(line));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
