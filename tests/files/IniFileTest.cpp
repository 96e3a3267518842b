/*
 * Checks IniFile against QSettings in both directions. One helper lets QSettings write a value and
 * returns the raw bytes for IniFile::Parse; the other stores the text from IniFile::Format and
 * lets QSettings read it. Both use the same file in the fixture's temporary folder.
 */
#include "files/IniFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

// QSettings reads and writes the same files: other launchers of the family, and earlier
// releases, keep their settings with it.
class IniFileTest : public testing::Test
{
protected:
    QString File() const { return folder.filePath(QStringLiteral("settings.ini")); }

    QByteArray WrittenByQSettings(const QString &key, const QVariant &value) const
    {
        {
            // QSettings may hold changes back until it is destroyed, so the block has to end
            // before the file is read.
            QSettings settings(File(), QSettings::IniFormat);
            settings.clear();
            settings.setValue(key, value);
        }
        QFile file(File());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QVariant ReadByQSettings(const QByteArray &text, const QString &key) const
    {
        QFile file(File());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        // Closing flushes the text to disk; QSettings opens the file by its path and would
        // otherwise miss what is still buffered.
        file.close();
        return QSettings(File(), QSettings::IniFormat).value(key);
    }

    QTemporaryDir folder;
};

// The last of the 256 bytes is 0xFF, directly followed by "0f": a reader that takes too many
// digits for an escape would swallow them.
QByteArray EveryByte()
{
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += char(byte);
    return bytes + "0f"; // hexadecimal digits after an escape
}

} // namespace

TEST_F(IniFileTest, BytesAndTextsComeBackThroughQSettings)
{
    // The same "@ByteArray(x)" appears as bytes and as text, so the type is compared along with
    // the value.
    const QVariant values[] = {EveryByte(), QByteArray(), QByteArray("@ByteArray(x)"),
                               QStringLiteral("@ByteArray(x)"), QStringLiteral("Ærø ☃; a, b")};
    for (const QVariant &value : values) {
        SCOPED_TRACE(value.toString().toStdString());
        const IniFile::Parsed parsed =
            IniFile::Parse(WrittenByQSettings(QStringLiteral("Addin/Properties"), value));
        EXPECT_EQ(parsed.damagedLine, 0);
        EXPECT_EQ(parsed.sections.value("Addin").value("Properties"), value);
        EXPECT_EQ(parsed.sections.value("Addin").value("Properties").typeId(), value.typeId());

        const QVariant read = ReadByQSettings(IniFile::Format({{"Addin", {{"Properties", value}}}}),
                                              QStringLiteral("Addin/Properties"));
        EXPECT_EQ(read, value);
        EXPECT_EQ(read.typeId(), value.typeId());
    }
}

// A backslash in a key separates its parts, as QSettings writes a "/" of a name.
TEST_F(IniFileTest, KeysWithPartsReadAsQSettingsWritesThem)
{
    const IniFile::Parsed parsed =
        IniFile::Parse(WrittenByQSettings(QStringLiteral("Game/Mods/Last"), QStringLiteral("1")));
    EXPECT_EQ(parsed.sections.value("Game").value("Mods/Last"), QStringLiteral("1"));
    EXPECT_EQ(ReadByQSettings(IniFile::Format({{"Game", {{"Mods/Last", QStringLiteral("2")}}}}),
                              QStringLiteral("Game/Mods/Last")),
              QStringLiteral("2"));
}
