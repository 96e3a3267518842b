#pragma once

#include <QByteArray>
#include <QString>

namespace KorvaleLauncher {

/**
 * Puts bytes in place of the file at path, whole or not at all: they are written to a new
 * file beside it, each write checked, which is then renamed over it. Returns an empty text,
 * or why it failed (the system's reason, such as "File too large"); the old file is then
 * left as it was.
 */
QString ReplaceFile(const QString &path, const QByteArray &bytes);

} // namespace KorvaleLauncher
