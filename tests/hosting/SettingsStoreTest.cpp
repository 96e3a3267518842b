/*
 * Saves and reads settings through the platform store, with XDG_CONFIG_HOME pointed at a temporary
 * folder so that the user's own configuration stays untouched. The tests follow a text to the file
 * and back, check the file's place and its group, and compare the format with QSettings in both
 * directions. The last one checks that names unfit for a path, a section or a key are refused on
 * saving and on reading alike.
 */
#include "hosting/SettingsStore.h"

#include "ThrownError.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

// The backslashes separate parts: the first two become folders and the last becomes the file
// Talmire.ini.
const QString Application = QStringLiteral("Korvale\\Addin\\Talmire");
const QString Section = QStringLiteral("Settings");

// Each test gets a configuration folder of its own.
class SettingsStoreTest : public testing::Test
{
protected:
    // The old value has to be taken in the initializer list, before the body overwrites the
    // variable.
    SettingsStoreTest() : previousHome(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }
    // The body runs before the members are destroyed, so the variable stops naming the temporary
    // folder before that folder is deleted.
    ~SettingsStoreTest() override { qputenv("XDG_CONFIG_HOME", previousHome); }

    QString Get(const QString &key, const QString &defaultValue = QStringLiteral("default"))
    {
        return store.GetSetting(Application, Section, key, defaultValue);
    }

    const QByteArray previousHome;
    QTemporaryDir configHome;
    PlatformSettingsStore store;
};

} // namespace

TEST_F(SettingsStoreTest, TextsComeBackAsTheyWereStored)
{
    // Chosen for what INI text could change: blanks at the ends, commas that could split a list,
    // quotes, backslashes, semicolons, line breaks, letters outside ASCII, and the "@Variant("
    // prefix with which QSettings marks encoded values.
    const char *values[] = {"1",           "",
                            " 5 ",         "Talmire",
                            "a, b",        "\"quoted\"",
                            "@Variant(x)", "c:\\games\\mod",
                            "semi;colon=", "line\r\nbreak",
                            "Ærø ☃"};
    for (const char *value : values) {
        // The same key is used each time, so each save must also replace the text before it.
        store.SaveSetting(Application, Section, QStringLiteral("Use Mod"),
                          QString::fromUtf8(value));
        EXPECT_EQ(Get(QStringLiteral("Use Mod")), QString::fromUtf8(value)) << value;
    }
}

TEST_F(SettingsStoreTest, AKeyNotStoredGivesTheDefault)
{
    EXPECT_EQ(Get(QStringLiteral("Skill"), QStringLiteral("1")), QStringLiteral("1"));
    store.SaveSetting(Application, Section, QStringLiteral("Skill"), QStringLiteral("5"));
    // With a small letter and a trailing blank this is another key, so the stored "5" must not be
    // found.
    EXPECT_EQ(Get(QStringLiteral("skill ")), QStringLiteral("default"));
    // The same key in another section is not found either.
    EXPECT_EQ(store.GetSetting(Application, QStringLiteral("Other"), QStringLiteral("Skill"),
                               QStringLiteral("1")),
              QStringLiteral("1"));
}

TEST_F(SettingsStoreTest, TheApplicationNameBecomesFoldersAndTheSectionAGroup)
{
    store.SaveSetting(Application, Section, QStringLiteral("Use Mod"), QStringLiteral("1"));
    QFile file(configHome.filePath(QStringLiteral("Korvale/Addin/Talmire.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Looks at the raw bytes, since reading back through the store would not show that the section
    // is written as a group header.
    EXPECT_TRUE(content.startsWith("[Settings]")) << content.constData();
}

// The file is INI text as QSettings reads and writes it: a file that QSettings wrote, as
// an earlier release of the store did, reads back the same, and so does the other way.
TEST_F(SettingsStoreTest, TheFileIsTheIniTextThatQSettingsReadsAndWrites)
{
    // Keys need escaping as well: '=', ';', ',' and '%' must not end the key or change its
    // meaning. With 4 keys and 10 texts the loops make 40 rounds.
    const QStringList keys = {QStringLiteral("Use Mod"), QStringLiteral("Skill"),
                              QStringLiteral("key=with;all,of %them"), QStringLiteral("Ærø ☃")};
    const QStringList texts = {QString(),
                               QStringLiteral(" 5 "),
                               QStringLiteral("a, b; c=d"),
                               QStringLiteral("\"quoted\" \\ back"),
                               QStringLiteral("@Variant(x)"),
                               QStringLiteral("@@twice"),
                               QStringLiteral("line\r\nbreak\tand\x01 1f"),
                               QStringLiteral("\x7f\u0000after NUL"),
                               QStringLiteral("Ærø ☃ 𝄞"),
                               QStringLiteral("c:\\games\\mod")};
    int files = 0;
    for (const QString &key : keys) {
        for (const QString &text : texts) {
            SCOPED_TRACE(key.toStdString() + " = " + text.toStdString());
            // A folder of its own each time: QSettings keeps what it read of a file and
            // might not notice that the store rewrote it within the same millisecond.
            const QString home = configHome.filePath(QString::number(++files));
            // The one store object lives through all rounds, so it has to look the variable up on
            // each call; a folder remembered from its construction would make the reads below miss
            // the file.
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
            const QString path = home + QStringLiteral("/Korvale/Addin/Talmire.ini");
            {
                // The block destroys this QSettings before the store reads, because its destructor
                // writes pending changes to the file.
                QSettings written(path, QSettings::IniFormat);
                written.setValue(Section + QLatin1Char('/') + key, text);
            }
            EXPECT_EQ(Get(key), text);

            // The added "!" makes the new text differ from the one QSettings wrote, so the check
            // below cannot pass on a file that the store left unchanged.
            store.SaveSetting(Application, Section, key, text + QStringLiteral("!"));
            QSettings read(path, QSettings::IniFormat);
            EXPECT_EQ(read.status(), QSettings::NoError);
            EXPECT_EQ(read.value(Section + QLatin1Char('/') + key).toString(),
                      text + QStringLiteral("!"));
        }
    }
}

TEST_F(SettingsStoreTest, NamesThatLeaveTheStoreOrAreEmptyAreRefused)
{
    // Besides the empty names, each application here has an empty, "." or ".." part once it is
    // split at either slash: "Korvale\\\\Addin" is an empty part between two backslashes, and
    // "Korvale\\Addin\\" ends in one.
    const struct
    {
        const char *application;
        const char *section;
        const char *key;
    } cases[] = {
        {"", "Settings", "Skill"},
        {"Korvale\\..\\..\\etc", "Settings", "Skill"},
        {"..", "Settings", "Skill"},
        {"Korvale\\\\Addin", "Settings", "Skill"},
        {"Korvale/./Addin", "Settings", "Skill"},
        {"Korvale\\Addin\\", "Settings", "Skill"},
        {"Korvale", "", "Skill"},
        {"Korvale", "Settings", ""},
    };
    for (const auto &c : cases) {
        const QString application = QString::fromLatin1(c.application);
        const QString section = QString::fromLatin1(c.section);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(ThrownErrorNumber([&] { store.SaveSetting(application, section, key, "1"); }),
                  ErrorNumber::InvalidProcedureCall)
            << c.application << " / " << c.section << " / " << c.key;
        // Reading must refuse the name too, and not answer with the default "1" as it does for a
        // key that is merely absent.
        EXPECT_EQ(ThrownErrorNumber([&] { store.GetSetting(application, section, key, "1"); }),
                  ErrorNumber::InvalidProcedureCall)
            << c.application << " / " << c.section << " / " << c.key;
    }
}
