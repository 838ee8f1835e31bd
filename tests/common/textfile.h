#ifndef TEXTFILE_H
#define TEXTFILE_H

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

// A text as the document view writes it: in the encoding given (the locale's
// by default, as the view's own), with the platform's line ends, which are
// CR LF on Windows.
inline QByteArray asWritten(const QString &text,
                            QStringConverter::Encoding encoding = QStringConverter::System)
{
    QString lines = text;
#ifdef Q_OS_WIN
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
#endif
    return QStringEncoder(encoding).encode(lines);
}

// A text as another program saves it in the locale's encoding, line ends untouched.
inline QByteArray inLocaleEncoding(const QString &text)
{
    return QStringEncoder(QStringConverter::System).encode(text);
}

#endif // TEXTFILE_H
