#ifndef CONSOLETEXT_H
#define CONSOLETEXT_H

#include <QString>

#include <cstdio>

// What the query tool writes to stdout and stderr. Into a pipe or a file it
// is UTF-8 with LF line ends on every platform, as grep and scripts read it;
// into a Windows console it goes through the console's wide-character
// interface, which shows it right at any code page (at the default 936 the
// console showed UTF-8 as "????"). Plain functions.
class ConsoleText
{
public:
    // On Windows, the C runtime's translation of LF into CR LF off.
    static void useBinaryStreams();
    // Whether the stream is a Windows console; never elsewhere.
    static bool isConsole(std::FILE *stream);
    static void write(std::FILE *stream, const QString &text);
};

#endif // CONSOLETEXT_H
