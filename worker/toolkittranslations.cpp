#include "worker/toolkittranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ToolkitTranslations {

QTranslator *install(const QLocale &locale)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // "qt" gathers the toolkit's modules for a language and loads only when
    // all of them are there; the Windows build ships qtbase's alone.
    for (const QString &catalog : {QStringLiteral("qt"), QStringLiteral("qtbase")}) {
        if (translator->load(locale, catalog, QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
            return translator;
        }
    }
    delete translator;
    return nullptr;
}

} // namespace ToolkitTranslations
