#ifndef TOOLKITTRANSLATIONS_H
#define TOOLKITTRANSLATIONS_H

#include <QLocale>

QT_BEGIN_NAMESPACE
class QTranslator;
QT_END_NAMESPACE

// The toolkit's own texts (text boxes' context menus, the file dialog,
// standard buttons, the reasons a file cannot be read) in the reader's
// language, from Qt's translations.
namespace ToolkitTranslations {

// Installs Qt's translation for locale into the application, which owns it;
// returns it, or null when Qt has none for that language (its texts stay
// English, as for the C locale).
QTranslator *install(const QLocale &locale = QLocale::system());

} // namespace ToolkitTranslations

#endif // TOOLKITTRANSLATIONS_H
