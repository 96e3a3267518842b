#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

// The text of an INI settings file: "[section]" lines, each followed by "key=text" lines,
// in UTF-8. Keys and texts are escaped as QSettings escapes them, so that either reads
// back what the other wrote.
namespace KorvaleAddin::IniFile {

/// Section → key → text, written in the order of the names. Hashes rather than maps: a
/// map's instantiations of the standard library would be exported from the library, as the
/// standard library gives them default visibility.
using Sections = QHash<QString, QHash<QString, QString>>;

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
