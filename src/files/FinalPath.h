#pragma once

#include <QString>
#include <optional>

class QFileDevice;

// Where the system says a file really is: its path through every link, mount point and
// reparse point on the way, as Qt writes paths ("/" between the parts). This sees what the
// look of an entry does not show: Wine shows a Linux link as a plain file, and Windows has
// reparse points of kinds that Qt does not know.
namespace KorvaleAddin::FinalPath {

/// The final path of the file or folder at path; nothing when it cannot be opened or the
/// system cannot tell.
std::optional<QString> Of(const QString &path);
/// The final path of the file that file has open; nothing where the system cannot tell.
std::optional<QString> OfOpen(const QFileDevice &file);

} // namespace KorvaleAddin::FinalPath
