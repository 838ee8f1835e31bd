#ifndef DECLAREDENCODING_H
#define DECLAREDENCODING_H

#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

// The encodings an XML file may declare that Qt cannot decode by itself but
// the system can. Qt on Linux decodes GBK, GB2312 and GB18030 through ICU;
// Qt for Windows is built without ICU, so there the Chinese code pages go
// through Windows' own conversion. Any thread.
namespace DeclaredEncoding {

// The whole text of an XML file whose declaration names such an encoding,
// decoded; nothing when the XML reader can read the file as it is (the
// device then stands where it stood).
std::optional<QString> decodeWithSystem(QIODevice &device);

} // namespace DeclaredEncoding

#endif // DECLAREDENCODING_H
