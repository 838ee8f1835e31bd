#ifndef SIMPLIFIEDCHINESE_H
#define SIMPLIFIEDCHINESE_H

#include <QString>

// Traditional Chinese characters and phrases to simplified ones, by OpenCC's
// own t2s configuration, and back character for character (s2t, never
// another word). Safe from any thread; the conversion tables load
// on first use and stay for the process.
namespace SimplifiedChinese {

// The text in simplified characters; unchanged when OpenCC cannot be loaded
// or the program was built without it.
QString fromTraditional(const QString &text);
// The text in traditional characters; unchanged as above.
QString toTraditional(const QString &text);
// Whether the program was built with OpenCC.
bool isAvailable();

} // namespace SimplifiedChinese

#endif // SIMPLIFIEDCHINESE_H
