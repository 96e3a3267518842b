#include "hosting/SettingsStore.h"

#include "ThrownError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

const QString Application = QStringLiteral("Korvale\\Addin\\Talmire");
const QString Section = QStringLiteral("Settings");

// Each test gets a configuration folder of its own.
class SettingsStoreTest : public testing::Test
{
protected:
    SettingsStoreTest() : previousHome(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }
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
    EXPECT_EQ(Get(QStringLiteral("skill ")), QStringLiteral("default"));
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
    EXPECT_TRUE(content.startsWith("[Settings]")) << content.constData();
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsAnErrorAndKeepsWhatItHeld)
{
    // Something where the folder "Korvale" belongs, or where the file "Talmire.ini" does
    // (the tests may run as root, so permissions alone would not stop the writing).
    const std::function<void()> blockers[] = {
        [&] {
            QFile file(configHome.filePath(QStringLiteral("Korvale")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        },
        [&] {
            ASSERT_TRUE(
                QDir(configHome.path()).mkpath(QStringLiteral("Korvale/Addin/Talmire.ini")));
        },
    };
    for (const auto &block : blockers) {
        block();
        EXPECT_EQ(ThrownErrorNumber([&] {
                      store.SaveSetting(Application, Section, QStringLiteral("Skill"),
                                        QStringLiteral("9"));
                  }),
                  ErrorNumber::PathFileAccess);
        EXPECT_EQ(Get(QStringLiteral("Skill")), QStringLiteral("default"));

        // Once the store can be written again, the refused value does not come along.
        ASSERT_TRUE(QDir(configHome.path()).removeRecursively());
        store.SaveSetting(Application, Section, QStringLiteral("Arena"), QStringLiteral("1"));
        EXPECT_EQ(Get(QStringLiteral("Skill")), QStringLiteral("default"));
        EXPECT_EQ(Get(QStringLiteral("Arena")), QStringLiteral("1"));
        ASSERT_TRUE(QDir(configHome.path()).removeRecursively());
    }
}

TEST_F(SettingsStoreTest, NamesThatLeaveTheStoreOrAreEmptyAreRefused)
{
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
        EXPECT_EQ(ThrownErrorNumber([&] { store.GetSetting(application, section, key, "1"); }),
                  ErrorNumber::InvalidProcedureCall)
            << c.application << " / " << c.section << " / " << c.key;
    }
}
