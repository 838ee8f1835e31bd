/*
 * Sends text out by one of two routes: a Windows console gets UTF-16 straight through
 * WriteConsoleW, anything else gets UTF-8 through stdio, flushed at once.
 */
#include "tools/consoletext.h"

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

void ConsoleText::useBinaryStreams()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

bool ConsoleText::isConsole(std::FILE *stream)
{
#ifdef Q_OS_WIN
    // A character device with a console mode: not NUL, not a serial port.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    // Needed only as an out parameter; the test is whether the call succeeds.
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR
            && GetConsoleMode(handle, &mode);
#else
    Q_UNUSED(stream);
    return false;
#endif
}

void ConsoleText::write(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    if (isConsole(stream)) {
        // Text still buffered in stdio must go out first, since WriteConsoleW bypasses that buffer
        // and would overtake it.
        std::fflush(stream);
        const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
        // A console line ends in CR LF.
        const QString lines = QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        const auto *wide = reinterpret_cast<const wchar_t *>(lines.utf16());
        DWORD left = DWORD(lines.size());
        // Advances by the UTF-16 units really written: 20000 go as 8192, 8192 and 3616 if each
        // call takes its full share. Stopping at zero written keeps the loop from spinning
        // forever.
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, wide, qMin<DWORD>(left, 8192), &written, nullptr) || written == 0)
                break;
            wide += written;
            left -= written;
        }
        return;
    }
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
