#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QFileDevice;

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
/// Writes all of bytes to a file opened Unbuffered; false, with the file's error set, when
/// any byte could not be written. A buffered file would take the bytes now and could fail
/// at its close, which QSaveFile::commit() does not notice.
bool WriteAll(QFileDevice &file, QByteArrayView bytes);

} // namespace KorvaleAddin::TextFile
