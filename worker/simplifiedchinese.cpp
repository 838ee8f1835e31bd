#include "worker/simplifiedchinese.h"

#ifdef KETROVA_WITH_OPENCC

#include <opencc/opencc.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <mutex>
#include <utility>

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

// Words s2t gets wrong in these texts: its phrases cut the text across them
// (安拉面前 as 安拉 + 拉麪, 不出征 as 不出 + 徵) or pick a character's other
// form. Each as the translator wrote it, in traditional characters.
const std::pair<const char16_t *, const char16_t *> Words[] = {
    {u"面前", u"面前"},       // not 麪 (noodles)
    {u"面谕", u"面諭"},
    {u"面皮", u"面皮"},
    {u"参与", u"參與"},       // not 蔘 (ginseng)
    {u"违背", u"違背"},       // not 揹 (carry on the back)
    {u"出征", u"出征"},       // not 徵 (levy)
    {u"并为", u"並爲"},       // "and for", not 併 (merge)
    {u"荫蔽", u"蔭蔽"},       // not 廕庇, another word
    {u"汲干", u"汲乾"},       // dry, not 幹 (do)
    {u"干麦", u"乾麥"},
    {u"干曲", u"乾曲"},
    {u"干渴", u"乾渴"},
    {u"干涉", u"干涉"},
    {u"只以", u"只以"},       // "only", not the measure word 隻
    {u"只凭", u"只憑"},
    {u"只崇拜", u"只崇拜"},
    {u"只愿", u"只願"},
    {u"克夫", u"克夫"},       // a name (the letter kaf), not 剋夫
};

// The words above laid over what s2t made of the text, where they stand in
// it: s2t keeps every character's place, so a word's place is the same in both.
QString keepingWords(const QString &text, QString converted)
{
    if (converted.size() != text.size())
        return converted;
    for (const auto &[simplified, traditional] : Words) {
        const QString word = QString::fromUtf16(simplified);
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + word.size()))
            converted.replace(at, word.size(), QString::fromUtf16(traditional));
    }
    return converted;
}

} // namespace

QString fromTraditional(const QString &text)
{
    static Converter converter(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP);
    return converter.convert(text);
}

QString toTraditional(const QString &text)
{
    // Characters, and phrases only to choose among a character's forms:
    // s2twp's regional vocabulary would change the translator's words
    // (信道, believe, as 通道, a passage).
    static Converter converter("s2t.json");
    return keepingWords(text, converter.convert(text));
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
