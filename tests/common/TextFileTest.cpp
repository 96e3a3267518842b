#include "common/TextFile.h"

#include <KorvaleAddin/Error.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

TEST(TextFile, EveryLineEndEndsALine)
{
    const struct
    {
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto &c : cases) {
        QList<QByteArray> lines;
        TextFile::ForEachLine(c.bytes,
                              [&lines](QByteArrayView line) { lines.append(line.toByteArray()); });
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
    }
}

// The file is read a piece at a time: lines and line ends that straddle two pieces, and lines
// longer than a piece, come out as from the whole.
TEST(TextFile, AFileGivesTheLinesOfItsWholeBytes)
{
    constexpr qsizetype kPiece = 256 * 1024;
    const QByteArray beforeTheEnd(kPiece - 1, 'a');
    const QByteArray cases[] = {
        beforeTheEnd + "\r\nb\r\n",
        beforeTheEnd + "\rb\r",
        beforeTheEnd + "\n\rb",
        QByteArray(kPiece - 2, 'a') + "\r\n\r\n",
        QByteArray(3 * kPiece, 'x') + "\r\ny" + QByteArray(kPiece, 'z'),
        QByteArray(3 * kPiece + 1, '\r'),
    };
    const auto linesOf = [](auto forEach) {
        QList<QByteArray> lines;
        forEach([&lines](QByteArrayView line) { lines.append(line.toByteArray()); });
        return lines;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    for (const QByteArray &bytes : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        const auto fromFile = linesOf([&](auto take) { TextFile::ForEachLineOf(path, take); });
        EXPECT_EQ(fromFile, linesOf([&](auto take) { TextFile::ForEachLine(bytes, take); }))
            << bytes.size() << " bytes";
    }
}

// Every byte comes back as it was, whatever the code page; the letters are checked for the
// pages the tests run under: Windows-1252, and Windows-1251 in the Windows code page check.
TEST(TextFile, EveryByteOfTheCodePageRoundTrips)
{
    QByteArray every(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        every[i] = static_cast<char>(i);
    const QString text = TextFile::Decode(every);
    EXPECT_EQ(TextFile::Encode(text), every);
    const struct
    {
        int codePage;
        int byte;
        char16_t letter;
    } letters[] = {
        {1252, 0x80, u'€'}, {1252, 0xE9, u'é'}, {1252, 0x81, 0x81}, // unused: its C1 control
        {1251, 0x88, u'€'}, {1251, 0xC6, u'Ж'}, {1251, 0xFF, u'я'},
    };
    for (const auto &l : letters) {
        if (l.codePage == TextFile::CodePage()) {
            EXPECT_EQ(text[l.byte], QChar(l.letter)) << l.codePage << " " << l.byte;
        }
    }
    EXPECT_EQ(TextFile::Encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}

TEST(TextFile, EncodeLinesEndsEveryLineWithCrLf)
{
    EXPECT_EQ(TextFile::EncodeLines({QStringLiteral("a\tb"), QString()}),
              QByteArray("a\tb\r\n\r\n"));
    EXPECT_EQ(TextFile::EncodeLines({}), QByteArray());
}

TEST(TextFile, MissingFileIsAnError)
{
    QTemporaryDir dir;
    try {
        TextFile::ForEachLineOf(dir.filePath(QStringLiteral("missing.cfg")), [](QByteArrayView) {});
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::FileNotFound);
    }
}
