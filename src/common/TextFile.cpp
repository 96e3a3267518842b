#include "TextFile.h"

#include "StandardErrors.h"
#include "files/MomentaryRefusal.h"
#include "files/PlainFile.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstring>
#include <vector>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace KorvaleAddin::TextFile {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unused codes,
// which decode to the C1 control of the same value as Windows itself does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr int kWestern = 1252;

/// An 8-bit code page as two tables: every byte's character, and every 16-bit character's
/// byte, "?" for one the page does not hold.
class CodePageTables
{
public:
    CodePageTables() : m_number(kWestern), m_bytes(0x10000, '?')
    {
        for (int byte = 0; byte < 256; ++byte)
            m_characters[byte] = byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80]
                                     ? kHighControls[byte - 0x80]
                                     : char16_t(byte);
#ifdef Q_OS_WIN
        // The system's own page, where each of its letters is one byte as the files' are.
        CPINFO info = {};
        const UINT system = GetACP();
        if (GetCPInfo(system, &info) && info.MaxCharSize == 1) {
            m_number = int(system);
            for (int byte = 0x80; byte < 256; ++byte) {
                const char in = char(byte);
                wchar_t out = 0;
                if (MultiByteToWideChar(system, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) == 1)
                    m_characters[byte] = char16_t(out);
                else
                    m_characters[byte] = char16_t(byte); // unused: its C1 control
            }
        }
#endif
        for (int byte = 255; byte >= 0; --byte) // the lowest byte wins a character
            m_bytes[m_characters[byte]] = char(byte);
    }

    int Number() const
    {
        return m_number;
    }
    char16_t Decode(unsigned char byte) const
    {
        return m_characters[byte];
    }
    char Encode(char16_t c) const
    {
        return m_bytes[c];
    }

private:
    int m_number;
    std::array<char16_t, 256> m_characters{};
    std::vector<char> m_bytes;
};

const CodePageTables &Tables()
{
    static const CodePageTables tables;
    return tables;
}

/// Encodes text at out and returns the end of what it wrote.
char *encodeInto(QStringView text, char *out)
{
    const CodePageTables &tables = Tables();
    for (const QChar c : text)
        *out++ = tables.Encode(c.unicode());
    return out;
}

} // namespace

int CodePage()
{
    return Tables().Number();
}

QString Decode(QByteArrayView bytes)
{
    const CodePageTables &tables = Tables();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(tables.Decode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray Encode(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeInto(text, bytes.data());
    return bytes;
}

QStringList CharactersNotEncodable(QStringView text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'?' || Tables().Encode(c.unicode()) != '?')
            continue;
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.sliced(i, pair ? 2 : 1).toString();
        i += pair ? 1 : 0;
        if (!characters.contains(character))
            characters << character;
    }
    return characters;
}

void ForEachLineOf(const QString &path, const std::function<void(QByteArrayView)> &take)
{
    // Named in full: a relative path says nothing to a user who does not know the folder.
    const QFileInfo info(path);
    const auto cannotOpen = [&info](const QString &why) {
        return QStringLiteral("Cannot open '%1': %2").arg(info.absoluteFilePath(), why);
    };
    // A pipe or a device would keep the read waiting forever.
    const QString refusal = PlainFile::Refusal(path);
    if (!refusal.isEmpty())
        throw StandardErrors::PathFileAccess(cannotOpen(refusal));
    QFile file(path);
    // A roster that another launcher is replacing that moment is refused for a moment.
    const QString refused = MomentaryRefusal::Retried([&file] {
        return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? QString()
                                                                      : file.errorString();
    });
    if (!refused.isEmpty()) {
        throw file.exists() ? StandardErrors::PathFileAccess(cannotOpen(refused))
                            : StandardErrors::FileNotFound(cannotOpen(refused));
    }
    // What was opened decides, not what the entry looked like a moment before.
    const QString escaped = PlainFile::OpenedRefusal(file);
    if (!escaped.isEmpty())
        throw StandardErrors::PathFileAccess(cannotOpen(escaped));

    // Small enough to stay in the cache; it grows for a line that does not fit.
    QByteArray piece(256 * 1024, Qt::Uninitialized);
    qsizetype kept = 0; // the unfinished last line of the piece before, moved to the front
    for (;;) {
        if (kept == piece.size())
            piece.resize(2 * piece.size());
        const qint64 count = file.read(piece.data() + kept, piece.size() - kept);
        if (count < 0)
            throw StandardErrors::PathFileAccess(
                QStringLiteral("Cannot read '%1': %2")
                    .arg(info.absoluteFilePath(), file.errorString()));
        const qsizetype filled = kept + count;
        if (count == 0) {
            ForEachLine(QByteArrayView(piece).first(filled), take);
            return;
        }
        // The lines up to the last line end are whole; a CR at the very end may be the first
        // half of a CR LF, so it waits for the next piece.
        qsizetype whole = filled - 1;
        if (piece[whole] == '\r')
            --whole;
        while (whole >= 0 && piece[whole] != '\n' && piece[whole] != '\r')
            --whole;
        ++whole;
        ForEachLine(QByteArrayView(piece).first(whole), take);
        kept = filled - whole;
        std::memmove(piece.data(), piece.constData() + whole, kept);
    }
}

QByteArray EncodeLines(const QStringList &lines)
{
    // One buffer of the exact size, as every character takes one byte.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    for (const QString &line : lines) {
        out = encodeInto(line, out);
        *out++ = '\r';
        *out++ = '\n';
    }
    return bytes;
}

} // namespace KorvaleAddin::TextFile
