#ifndef FUZZINPUT_H
#define FUZZINPUT_H

// What every fuzz target shares: the input as text or parts, and a check that
// stops the run with the property that failed, so that libFuzzer keeps the input.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (false)

namespace FuzzInput {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Text as a reader's keyboard, clipboard or file gives it: UTF-8, what is not
// read as the replacement character.
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at each separator byte.
inline QList<QByteArray> parts(const uint8_t *data, size_t size, char separator)
{
    return bytes(data, size).split(separator);
}

// No character is half a surrogate pair.
inline bool isWellFormed(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate()) {
            if (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (text.at(i).isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

// Position lies between two characters, not inside a surrogate pair.
inline bool isBoundary(QStringView text, qsizetype position)
{
    return position <= 0 || position >= text.size() || !text.at(position).isLowSurrogate()
            || !text.at(position - 1).isHighSurrogate();
}

} // namespace FuzzInput

#endif // FUZZINPUT_H
