#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The bot roster file "botnames.cfg" in the mod folder: 8-bit text, one bot record a line,
// every line ended by CR LF. The bot mod reads it when the game starts.
namespace KorvaleAddin::RosterFile {

/// The roster file of a mod folder, taken relative to the current folder. The mod folder
/// text may use "\" as a separator on every platform. Throws Error (PathFileAccess) for an
/// empty mod folder, which would put the file in the root folder; every function below
/// does too, before it reads or writes anything.
QString PathFor(const QString &modDir);

/// The file's records, each normalised; none when the file does not exist.
/// Throws Error when the file exists but cannot be read.
QStringList Read(const QString &modDir);
/// The first step of Read: the file's bytes as Write would write its records, each
/// normalised and ended by CR LF, without building a text of any of them; empty when the
/// file does not exist. Throws Error as Read does.
QByteArray ReadNormalised(const QString &modDir);

/// Replaces the file with the records in one step: the new roster is written beside the
/// old one and renamed over it, so a failure at any point leaves the old file whole. Where
/// the folder refuses the new file, the roster is rewritten in place instead, and the old
/// roster written back when that fails part way. Returns false when the file could not be
/// written, and at once, writing nothing, when it is not a plain file of the mod folder
/// (PlainFile::Refusal): a link out of it, a pipe, a device, a folder.
bool Write(const QString &modDir, const QStringList &records);

} // namespace KorvaleAddin::RosterFile
