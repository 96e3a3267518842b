/*
 * Round trips texts through PlatformSettingsStore and checks how it answers missing keys, values
 * of foreign types and unusable names. The fixture keeps a UserSettings beside the store, and one
 * test uses it as the other program that writes and reads the same settings. They live in the
 * registry on Windows and in an INI file elsewhere, so one test is compiled for Windows alone, one
 * for the other platforms, and the rest for both.
 */
#include "store/SettingsStore.h"

#include "hosting/ThrownError.h"
#include "support/UserSettings.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace KorvaleAddin;
using KorvaleAddin::Testing::UserSettings;

namespace {

// The backslashes part the name into levels: nested registry keys on Windows, elsewhere two
// folders and the INI file Talmire.ini.
const QString Application = QStringLiteral("Korvale\\Addin\\Talmire");
const QString Section = QStringLiteral("Settings");

// Each test starts from an empty store.
class SettingsStoreTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(settings->IsValid()); }

    // The default is a text that no test stores, so a failed lookup can be told from a stored
    // empty text.
    QString Get(const QString &key, const QString &defaultValue = QStringLiteral("default"))
    {
        return store.GetSetting(Application, Section, key, defaultValue);
    }

    // Optional, so that a test can drop the settings and build fresh ones halfway. Declared before
    // store, it is built first and outlives it.
    std::optional<UserSettings> settings{std::in_place};
    PlatformSettingsStore store;
};

} // namespace

TEST_F(SettingsStoreTest, TextsComeBackAsTheyWereStored)
{
    // Outer spaces, quotes, commas, semicolons, a leading @ and line breaks can all carry meaning
    // in an INI file, and the empty text must not turn into the default. All values go to one key,
    // so each save also has to overwrite the one before.
    const char *values[] = {"1",           "",
                            " 5 ",         "Talmire",
                            "a, b",        "\"quoted\"",
                            "@Variant(x)", "c:\\games\\mod",
                            "semi;colon=", "line\r\nbreak",
                            "Ærø ☃"};
    for (const char *value : values) {
        store.SaveSetting(Application, Section, QStringLiteral("Use Mod"),
                          QString::fromUtf8(value));
        EXPECT_EQ(Get(QStringLiteral("Use Mod")), QString::fromUtf8(value)) << value;
    }
}

TEST_F(SettingsStoreTest, AKeyNotStoredGivesTheDefault)
{
    EXPECT_EQ(Get(QStringLiteral("Skill"), QStringLiteral("1")), QStringLiteral("1"));
    store.SaveSetting(Application, Section, QStringLiteral("Skill"), QStringLiteral("5"));
    // The name differs from the stored "Skill" in its case and its trailing space. Registry value
    // names ignore case, so on Windows the space alone keeps the two apart.
    EXPECT_EQ(Get(QStringLiteral("skill ")), QStringLiteral("default"));
    // The same key in another section is a different setting, so the stored "5" must not show up
    // here.
    EXPECT_EQ(store.GetSetting(Application, QStringLiteral("Other"), QStringLiteral("Skill"),
                               QStringLiteral("1")),
              QStringLiteral("1"));
}

#ifdef Q_OS_WIN
// Other programs may store a value of any type: the whole numbers read as their decimal
// text, every other type is a type mismatch that names the value and its type, and stays.
TEST_F(SettingsStoreTest, ValuesOfOtherTypes)
{
    const wchar_t key[] =
        L"Software\\VB and VBA Program Settings\\Korvale\\Addin\\Talmire\\Settings";
    const quint32 seven = 7;
    // Too large for 32 bits: a reader that kept only the low half would give 705032704.
    const quint64 large = 5000000000;
    const quint16 shortNumber = 7;
    const struct
    {
        const char *what;
        DWORD type;
        // The bytes exactly as they go into the registry, where strings are UTF-16: "4\0" with
        // length 2 is the single character 4 and no terminator, and "5\0\0\0" with length 4 is a 5
        // with one.
        QByteArray data;
        const char *text; // nullptr: a type mismatch
    } cases[] = {
        {"REG_DWORD", REG_DWORD, QByteArray(reinterpret_cast<const char *>(&seven), 4), "7"},
        {"REG_QWORD", REG_QWORD, QByteArray(reinterpret_cast<const char *>(&large), 8),
         "5000000000"},
        {"REG_SZ without its NUL", REG_SZ, QByteArray("4\0", 2), "4"},
        {"REG_BINARY", REG_BINARY, "ABC", nullptr},
        {"REG_MULTI_SZ", REG_MULTI_SZ, QByteArray("5\0\0\0\0\0", 6), nullptr},
        {"REG_EXPAND_SZ", REG_EXPAND_SZ, QByteArray("5\0\0\0", 4), nullptr},
        {"REG_NONE", REG_NONE, "", nullptr},
        {"REG_DWORD", REG_DWORD, QByteArray(reinterpret_cast<const char *>(&shortNumber), 2),
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Writes past the store, creating the key if it is missing. Type and size are passed
        // separately, which lets the last case store a REG_DWORD of two bytes instead of four.
        // Every case overwrites the same value.
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, L"NumBots", c.type, c.data.constData(),
                                  DWORD(c.data.size())),
                  ERROR_SUCCESS);
        if (c.text) {
            EXPECT_EQ(Get(QStringLiteral("NumBots")), QLatin1String(c.text));
            continue;
        }
        try {
            Get(QStringLiteral("NumBots"));
            // Reached only when Get returned, so a mismatch that is silently read as some text or
            // as the default fails the test.
            ADD_FAILURE() << "read without error";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
            EXPECT_TRUE(e.description().contains(QStringLiteral("\"NumBots\"")) &&
                        e.description().contains(QString::fromLatin1(c.what).section(u' ', 0, 0)))
                << e.description().toStdString();
        }
        DWORD type = 0;
        DWORD size = 0;
        // With no buffer given, the call reports only type and size. RRF_NOEXPAND keeps the
        // REG_EXPAND_SZ case from being treated as an expanded string.
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, key, L"NumBots", RRF_RT_ANY | RRF_NOEXPAND, &type,
                               nullptr, &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, c.type) << "the value was changed";
    }
}
#else // Windows keeps the settings in the registry, read by reg.exe in tests/windows
TEST_F(SettingsStoreTest, TheApplicationNameBecomesFoldersAndTheSectionAGroup)
{
    store.SaveSetting(Application, Section, QStringLiteral("Use Mod"), QStringLiteral("1"));
    QFile file(settings->Folder() + QStringLiteral("/Korvale/Addin/Talmire.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The section must be the first thing in the file, as a group header.
    EXPECT_TRUE(content.startsWith("[Settings]")) << content.constData();
}
#endif

// What another program stored reads back the same, and so does the other way: the INI text
// as QSettings reads and writes it (an earlier release of the store wrote it so), on
// Windows the registry's plain strings as reg.exe and every other program see them.
TEST_F(SettingsStoreTest, TheStoreIsWhatOtherProgramsReadAndWrite)
{
    const QStringList keys = {QStringLiteral("Use Mod"), QStringLiteral("Skill"),
                              QStringLiteral("key=with;all,of %them"), QStringLiteral("Ærø ☃")};
    // The first text is a null QString, which compares equal to an empty one. The NUL in a later
    // text is part of it, as a QString carries its own length.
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
    for (const QString &key : keys) {
        for (const QString &text : texts) {
            SCOPED_TRACE(key.toStdString() + " = " + text.toStdString());
            // An empty store each time: QSettings keeps what it read of a file and might
            // not notice that the store rewrote it within the same millisecond.
            settings.reset();
            settings.emplace();
            // First direction: the other program writes and the store reads.
            settings->SetAddinSetting(key, text);
            EXPECT_EQ(Get(key), text);

            // Second direction. The added "!" makes the text differ from what is already stored,
            // so the check cannot pass on the value left by the first direction.
            store.SaveSetting(Application, Section, key, text + QStringLiteral("!"));
            EXPECT_EQ(settings->AddinSetting(key), text + QStringLiteral("!"));
        }
    }
}

TEST_F(SettingsStoreTest, NamesThatLeaveTheStoreOrAreEmptyAreRefused)
{
    // Each case spoils one name: an application that is empty, has a "." or ".." part, or has an
    // empty part from a doubled or trailing backslash, then an empty section and an empty key. The
    // slashes in "Korvale/./Addin" must part the name as backslashes do.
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
        // Reading is refused like writing: the default "1" must not be returned for a bad name.
        EXPECT_EQ(ThrownErrorNumber([&] { store.GetSetting(application, section, key, "1"); }),
                  ErrorNumber::InvalidProcedureCall)
            << c.application << " / " << c.section << " / " << c.key;
    }
}
