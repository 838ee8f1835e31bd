#ifndef SCRIPTUREFILES_H
#define SCRIPTUREFILES_H

#include <QString>

// Where the reader and the query tool find the scripture and its icon.
namespace ScriptureFiles {

// The file in the working directory, as the reader has always read it; when
// the working directory has none, the installed one beside the program
// (<prefix>/share/ketrova/NAME for <prefix>/bin/PROGRAM); failing both, the
// name itself, whose opening then fails with the system's reason.
QString locate(const QString &name);

} // namespace ScriptureFiles

#endif // SCRIPTUREFILES_H
