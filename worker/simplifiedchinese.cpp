#include "worker/simplifiedchinese.h"

#ifdef KETROVA_WITH_OPENCC

#include <opencc/opencc.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <mutex>

namespace SimplifiedChinese {

namespace {

// Loading the dictionaries takes tens of milliseconds: once, on first use.
class Converter
{
public:
    explicit Converter(const char *name)
        : handle(opencc_open(configuration(name).constData()))
    { }
    ~Converter()
    {
        if (loaded())
            opencc_close(handle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    QString convert(const QString &text)
    {
        if (!loaded() || text.isEmpty())
            return text;
        // OpenCC reads C strings and would end the text at a zero character:
        // the parts between them are converted one by one.
        if (text.contains(QChar(0))) {
            QStringList parts = text.split(QChar(0));
            for (QString &part : parts)
                part = convert(part);
            return parts.join(QChar(0));
        }
        const QByteArray utf8 = text.toUtf8();
        // OpenCC promises nothing about sharing one converter between threads.
        std::lock_guard<std::mutex> locker(lock);
        char *converted = opencc_convert_utf8(handle, utf8.constData(), size_t(utf8.size()));
        if (!converted)
            return text;
        const QString result = QString::fromUtf8(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

private:
    // The system's tables on Linux; on Windows those the program carries in
    // opencc\ beside it.
    static QByteArray configuration(const char *name)
    {
#ifdef Q_OS_WIN
        return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()
                                        + QStringLiteral("/opencc/") + QLatin1String(name))
                .toUtf8();
#else
        return QByteArray(name);
#endif
    }

    bool loaded() const { return handle != reinterpret_cast<opencc_t>(-1); }

    opencc_t handle;
    std::mutex lock;
};

} // namespace

QString fromTraditional(const QString &text)
{
    static Converter converter(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP);
    return converter.convert(text);
}

QString toTraditional(const QString &text)
{
    static Converter converter("s2twp.json");
    return converter.convert(text);
}

bool isAvailable()
{
    return true;
}

} // namespace SimplifiedChinese

#else

namespace SimplifiedChinese {

QString fromTraditional(const QString &text)
{
    return text;
}

QString toTraditional(const QString &text)
{
    return text;
}

bool isAvailable()
{
    return false;
}

} // namespace SimplifiedChinese

#endif
