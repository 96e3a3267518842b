#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>

// The text of an INI settings file: "[section]" lines, each followed by "key=value" lines,
// in UTF-8. Keys and values are escaped as QSettings escapes them, so that either reads
// back what the other wrote.
namespace KorvaleAddin::IniFile {

/// Section → key → value, written in the order of the names. A value is a QString, or a
/// QByteArray for bytes that need not be text ("@ByteArray(...)" in the file). Hashes
/// rather than maps: a map's instantiations of the standard library would be exported from
/// the library, as the standard library gives them default visibility.
using Keys = QHash<QString, QVariant>;
using Sections = QHash<QString, Keys>;

struct Parsed
{
    Sections sections;
    /// The first line (from 1) that is none of: blank, a ";" or "#" comment, "[section]",
    /// "key=text"; or that holds a NUL or bytes that are not UTF-8. 0 when there is none.
    int damagedLine = 0;
};

Parsed Parse(QByteArrayView text);
QByteArray Format(const Sections &sections);

} // namespace KorvaleAddin::IniFile
