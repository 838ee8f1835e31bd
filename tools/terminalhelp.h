#ifndef TERMINALHELP_H
#define TERMINALHELP_H

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

// A command line's help laid out for a terminal by display width, where a
// Chinese character takes two columns: the toolkit's own help counts it as
// one, so that Chinese lines ran far past the terminal's edge. Plain values.
class TerminalHelp
{
public:
    // Columns a text takes in a terminal: two for each wide East Asian character.
    static int columns(QStringView text);
    // Lines of at most width columns: broken at blanks, and between two
    // Chinese characters, never before closing or after opening punctuation.
    // A word wider than the line stands alone.
    static QStringList wrap(const QString &text, int width);
    // Usage, description (paragraphs at line breaks), then the options, each
    // as "  --file <路径>" with its description in a column of its own.
    static QString format(const QString &usage, const QString &description,
                          const QList<QCommandLineOption> &options, int width = 80);
};

#endif // TERMINALHELP_H
