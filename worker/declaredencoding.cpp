#include "worker/declaredencoding.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QStringDecoder>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace DeclaredEncoding {

namespace {

// The encoding the XML declaration names, or empty. Read by hand: it runs
// once a load, and a regular expression would gain nothing.
QString declared(const QByteArray &start)
{
    const QByteArray head = start.trimmed();
    if (!head.startsWith("<?xml"))
        return QString();
    const QByteArray declaration = head.left(head.indexOf("?>"));
    const qsizetype name = declaration.indexOf("encoding");
    const qsizetype equals = name < 0 ? -1 : declaration.indexOf('=', name);
    if (equals < 0)
        return QString();
    const QByteArray value = declaration.mid(equals + 1).trimmed();
    const qsizetype close = value.isEmpty() ? -1 : value.indexOf(value.at(0), 1);
    if (close < 0 || (value.at(0) != '"' && value.at(0) != '\''))
        return QString();
    return QString::fromLatin1(value.mid(1, close - 1));
}

#ifdef Q_OS_WIN
// The Windows code pages that decode a Chinese encoding, best first; none
// for any other. Where GB18030's own code page is missing (Wine has none),
// GBK's decodes all but its four-byte characters.
QList<unsigned int> codePages(const QString &name)
{
    const QString upper = name.toUpper();
    if (upper == QLatin1String("GBK") || upper == QLatin1String("GB2312")
        || upper == QLatin1String("CP936") || upper == QLatin1String("GB_2312-80"))
        return {936};
    if (upper == QLatin1String("GB18030"))
        return {54936, 936};
    if (upper == QLatin1String("BIG5"))
        return {950};
    return {};
}
#endif

} // namespace

std::optional<QString> decodeWithSystem(QIODevice &device)
{
    const QString name = declared(device.peek(256));
    if (name.isEmpty() || QStringDecoder(name.toLatin1().constData()).isValid())
        return std::nullopt;
#ifdef Q_OS_WIN
    const QList<unsigned int> pages = codePages(name);
    if (pages.isEmpty())
        return std::nullopt;
    const QByteArray bytes = device.readAll();
    for (const unsigned int page : pages) {
        const int length
                = MultiByteToWideChar(page, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
        if (length <= 0 && !bytes.isEmpty())
            continue;
        QString text(length, Qt::Uninitialized);
        MultiByteToWideChar(page, 0, bytes.constData(), int(bytes.size()),
                            reinterpret_cast<wchar_t *>(text.data()), length);
        return text;
    }
    // The reader says what it makes of the file.
    device.seek(0);
    return std::nullopt;
#else
    return std::nullopt;
#endif
}

} // namespace DeclaredEncoding
