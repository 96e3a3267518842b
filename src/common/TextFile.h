#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Text files of 8-bit characters as the game and its mods write them: Windows-1252
// on every platform, CR LF written, CR LF, LF and CR accepted on reading.
namespace KorvaleAddin::TextFile {

QString DecodeWindows1252(QByteArrayView bytes);
/// Characters outside the code page become "?".
QByteArray EncodeWindows1252(const QString &text);
/// The file's lines without their line ends; an unended last line counts, an empty file has none.
/// Throws Error (FileNotFound / PathFileAccess) when the file cannot be opened or read.
QStringList ReadLines(const QString &path);
/// The lines, each ended by CR LF, encoded as above.
QByteArray EncodeLines(const QStringList &lines);

} // namespace KorvaleAddin::TextFile
