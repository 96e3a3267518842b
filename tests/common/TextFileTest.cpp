#include "common/TextFile.h"

#include <KorvaleAddin/Error.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(TextFile, ReadLinesAcceptsEveryLineEnd)
{
    const struct
    {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    QTemporaryDir dir;
    for (const auto &c : cases)
        EXPECT_EQ(TextFile::ReadLines(writeFile(dir, c.bytes)), c.lines) << c.bytes.toStdString();
}

TEST(TextFile, Windows1252RoundTrip)
{
    QByteArray every(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        every[i] = static_cast<char>(i);
    const QString text = TextFile::DecodeWindows1252(every);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0xE9], QChar(0xE9));
    EXPECT_EQ(TextFile::EncodeWindows1252(text), every);
    EXPECT_EQ(TextFile::EncodeWindows1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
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
        TextFile::ReadLines(dir.filePath(QStringLiteral("missing.cfg")));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::FileNotFound);
    }
}
