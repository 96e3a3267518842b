#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

// Text files of 8-bit characters as the game and its mods write them, CR LF written, CR LF,
// LF and CR accepted on reading. Their code page is the system's own ANSI code page on
// Windows where each of its letters takes one byte, as it does in the files; Windows-1252
// elsewhere, and for the pages of more bytes a letter (East Asian ones, UTF-8).
namespace KorvaleAddin::TextFile {

/// The number of the files' code page: 1252, or on Windows the system's (1251, 1250, ...).
int CodePage();
QString Decode(QByteArrayView bytes);
/// Characters outside the code page become "?".
QByteArray Encode(const QString &text);
/// The characters of text that the code page cannot hold, each once, in the order they come
/// (a character beyond 16 bits whole): what Encode would write as "?".
QStringList CharactersNotEncodable(QStringView text);
/// Calls take(QByteArrayView) with each line of bytes, without its line end (CR LF, LF or
/// CR); an unended last line counts, no bytes have no line. The lines are views into bytes.
template <typename Take> void ForEachLine(QByteArrayView bytes, Take take)
{
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        take(bytes.sliced(start, i - start));
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        take(bytes.sliced(start));
}

/// Calls take with each line of the file at path, as ForEachLine does. The file is read a
/// piece at a time, so no copy of all of it is made, and each line is still in the cache
/// when take gets it. Throws Error (FileNotFound / PathFileAccess) when the file cannot be
/// opened or read, and opens nothing but a plain file of its folder (PlainFile::Refusal).
void ForEachLineOf(const QString &path, const std::function<void(QByteArrayView)> &take);

/// The lines, each ended by CR LF, encoded as Encode does.
QByteArray EncodeLines(const QStringList &lines);

} // namespace KorvaleAddin::TextFile
