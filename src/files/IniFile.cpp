#include "IniFile.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace KorvaleAddin::IniFile {

using namespace Qt::StringLiterals;

namespace {

// QSettings's name for the keys that come before any section.
const QString kGeneral = QStringLiteral("General");

bool IsDigit(QChar c, int base)
{
    if (base == 8)
        return c >= u'0' && c <= u'7';
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Blanks and tabs around a line, a key or a text do not count; other spaces do, as they do
// for QSettings.
QStringView WithoutBlanksAtEnds(QStringView text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QString Hex(char16_t code, int width)
{
    return QString::number(code, 16).rightJustified(width, u'0').toUpper();
}

// Letters, digits and "_-." stay; any other character becomes %XX, or %UXXXX above 255.
QString EscapedKey(const QString &key)
{
    QString escaped;
    for (const QChar c : key) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            escaped += c;
        else if (c == u'_' || c == u'-' || c == u'.')
            escaped += c;
        else if (c.unicode() < 0x100)
            escaped += u'%' + Hex(c.unicode(), 2);
        else
            escaped += QStringLiteral("%U") + Hex(c.unicode(), 4);
    }
    return escaped;
}

QString UnescapedKey(QStringView key)
{
    QString unescaped;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const bool wide = key.sliced(i).startsWith(u"%U");
        const qsizetype start = i + (wide ? 2 : 1);
        const QStringView digits = key.mid(start, wide ? 4 : 2);
        if (key[i] == u'%' && digits.size() == (wide ? 4 : 2) &&
            std::all_of(digits.begin(), digits.end(), [](QChar c) { return IsDigit(c, 16); })) {
            unescaped += QChar(char16_t(digits.toUInt(nullptr, 16)));
            i = start + digits.size() - 1;
        } else {
            // A backslash separates the parts of a key, as "/" does in QSettings's names.
            unescaped += key[i] == u'\\' ? QChar(u'/') : key[i];
        }
    }
    return unescaped;
}

// Quotes, backslashes and control characters are escaped, and with bytes every character
// past ASCII; a hexadecimal escape runs on over every hexadecimal digit, so a digit that
// follows one is escaped too. Blanks at either end and the separators ";,=" are kept by
// quotes.
enum class Characters { Text, Bytes };

QString Escaped(const QString &text, Characters characters)
{
    QString escaped;
    bool digitFollowsHex = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (digitFollowsHex && IsDigit(c, 16)) {
            escaped += QStringLiteral("\\x") + QString::number(c.unicode(), 16);
            continue;
        }
        digitFollowsHex = false;
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            escaped += text.sliced(i++, 2);
        } else if (c == u'"' || c == u'\\') {
            escaped += u'\\';
            escaped += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate() ||
                   (characters == Characters::Bytes && c.unicode() > 0x7F)) {
            // Controls, and a half of a pair that UTF-8 cannot hold.
            escaped += QStringLiteral("\\x") + QString::number(c.unicode(), 16);
            digitFollowsHex = true;
        } else {
            escaped += c;
        }
    }
    const bool quoted = text.contains(u';') || text.contains(u',') || text.contains(u'=') ||
                        escaped.startsWith(u' ') || escaped.endsWith(u' ');
    return quoted ? u'"' + escaped + u'"' : escaped;
}

// A leading "@" of a text is doubled, as QSettings reads "@..." as a typed value.
QString EscapedValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray) {
        return Escaped(QStringLiteral("@ByteArray(") + QLatin1StringView(value.toByteArray()) +
                           u')',
                       Characters::Bytes);
    }
    const QString text = value.toString();
    return Escaped(text.startsWith(u'@') ? u'@' + text : text, Characters::Text);
}

QVariant UnescapedValue(QStringView text)
{
    // Blanks count only inside quotes; the quotes themselves are no part of the text.
    text = WithoutBlanksAtEnds(text);
    QString unescaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            continue;
        if (c != u'\\') {
            unescaped += c;
            continue;
        }
        if (++i == text.size())
            break; // a line continued: nothing of its own
        const QChar escape = text[i];
        static const QString kNamed = QStringLiteral("abfnrtv");
        static const QString kControls = QStringLiteral("\a\b\f\n\r\t\v");
        if (const qsizetype named = kNamed.indexOf(escape); named >= 0) {
            unescaped += kControls[named];
        } else if (escape == u'x' || IsDigit(escape, 8)) {
            // "\x" runs on over hexadecimal digits, "\0" to "\7" over octal ones.
            const int base = escape == u'x' ? 16 : 8;
            const qsizetype first = base == 16 ? i + 1 : i;
            qsizetype end = first;
            while (end < text.size() && IsDigit(text[end], base))
                ++end;
            unescaped += QChar(char16_t(text.sliced(first, end - first).toUInt(nullptr, base)));
            i = end - 1;
        } else {
            unescaped += escape;
        }
    }
    // "@@" stands for a leading "@"; QSettings writes a text that holds a NUL as
    // "@String(text)", and bytes as "@ByteArray(bytes)".
    const auto typed = [&unescaped](QLatin1StringView type) {
        return unescaped.startsWith(type) && unescaped.endsWith(u')');
    };
    if (unescaped.startsWith(QStringLiteral("@@")))
        return unescaped.sliced(1);
    if (typed("@String("_L1))
        return unescaped.sliced(8, unescaped.size() - 9);
    if (typed("@ByteArray("_L1))
        return unescaped.sliced(11, unescaped.size() - 12).toLatin1();
    return unescaped;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

Parsed Parse(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF")) // a byte order mark
        text = text.sliced(3);
    Parsed parsed;
    QString section = kGeneral;
    int number = 0;
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        QByteArrayView line = end < 0 ? text : text.first(end);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);

        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(line);
        const QStringView content = WithoutBlanksAtEnds(decoded);
        if (decoder.hasError() || line.contains('\0')) {
            parsed.damagedLine = number;
            return parsed;
        }
        if (content.isEmpty() || content.startsWith(u';') || content.startsWith(u'#'))
            continue;
        if (content.startsWith(u'[') && content.endsWith(u']')) {
            section = UnescapedKey(content.sliced(1, content.size() - 2));
            continue;
        }
        const qsizetype equals = content.indexOf(u'=');
        if (equals <= 0) {
            parsed.damagedLine = number;
            return parsed;
        }
        parsed.sections[section][UnescapedKey(WithoutBlanksAtEnds(content.first(equals)))] =
            UnescapedValue(content.sliced(equals + 1));
    }
    return parsed;
}

QByteArray Format(const Sections &sections)
{
    QString text;
    for (const QString &section : Sorted(sections.keys())) {
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + EscapedKey(section) + QStringLiteral("]\n");
        const Keys keys = sections.value(section);
        for (const QString &key : Sorted(keys.keys()))
            text += EscapedKey(key) + u'=' + EscapedValue(keys.value(key)) + u'\n';
    }
    return text.toUtf8();
}

} // namespace KorvaleAddin::IniFile
