#pragma once

#include <QString>
#include <QStringList>

namespace KorvaleAddin {

/// The entries of a folder that the last part of path names, like a directory search: "*"
/// and "?" in that part are wildcards, hidden and system entries count, "." and ".." do
/// not. A path that ends with a separator, or that holds a NUL character, names nothing.
/// Sorted by name, case ignored.
QStringList FolderEntries(const QString &path);

} // namespace KorvaleAddin
