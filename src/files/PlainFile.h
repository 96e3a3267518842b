#pragma once

#include <QString>
#include <QStringView>

class QFileDevice;

// A mod folder is filled by whoever made the mod: it may hold links that lead out of the
// game, named pipes that a reader waits on forever, devices. Only a plain file that stays
// inside its folder is ever opened there, for reading or for writing.
namespace KorvaleAddin::PlainFile {

/// True when text holds a NUL character. No file's name can: the system ends a path at the
/// first one, so a check that saw the whole text would pass for a file it never looked at.
bool HoldsNul(QStringView text);

/**
 * Why path may not be opened as a plain file of the folder that holds it: empty when it
 * may, or when nothing stands there; otherwise what stands there, in words such as
 * "it is a link to '/home/ann/.bashrc', outside its folder", or "its name holds a NUL
 * character" (HoldsNul). A link counts as the file it leads to when that is a plain file
 * inside the real location of the link's folder, so a folder that is itself a link (mods
 * kept on another disk) works as any other.
 */
QString Refusal(const QString &path);

/**
 * After file has opened the path it names: why what it has open may not be used, as
 * Refusal words it ("it is a named pipe, not a file", "it leads to 'Z:/home/ann/.bashrc',
 * outside its folder"), or empty. What the system says the open file is and where it really
 * is (FinalPath) decide, so this also holds for a link that the system showed as a plain
 * file and for an entry replaced after it was looked at.
 */
QString OpenedRefusal(const QFileDevice &file);

} // namespace KorvaleAddin::PlainFile
