#include "addin/OptionsSettings.h"
#include "addin/BotOptions.h"
#include "store/SettingsStore.h"

#include <KorvaleAddin/Error.h>

#include <QMap>
#include <gtest/gtest.h>
#include <optional>

using namespace KorvaleAddin;

namespace {

const QString kApplication = QStringLiteral("Korvale\\Addin\\Talmire");
const QString kSection = QStringLiteral("Settings");

/// The options in memory, with the keys in the order they were read and saved.
class RecordingStore : public SettingsStore
{
public:
    QString GetSetting(const QString &application, const QString &section, const QString &key,
                       const QString &defaultValue) const override
    {
        EXPECT_EQ(application, kApplication);
        EXPECT_EQ(section, kSection);
        read.append(key);
        return texts.value(key, defaultValue);
    }
    void SaveSetting(const QString &application, const QString &section, const QString &key,
                     const QString &value) override
    {
        EXPECT_EQ(application, kApplication);
        EXPECT_EQ(section, kSection);
        saved.append(key + u'=' + value);
    }

    QMap<QString, QString> texts;
    mutable QStringList read;
    QStringList saved;
};

/// The error that ends loading store, if any.
std::optional<Error> Loaded(const RecordingStore &store)
{
    BotOptions options;
    return OptionsSettings::Load(store, options);
}

const QStringList kLoadOrder = {"ModDir",    "Use Mod", "Skill",  "NumBots",
                                "AutoSkill", "Arena",   "Random", "LastMan"};

} // namespace

TEST(OptionsSettings, SavesEveryOptionInItsOrder)
{
    RecordingStore store;
    OptionsSettings::Save(store, BotOptions());
    EXPECT_EQ(store.saved, QStringList({"ModDir=Talmire", "Use Mod=1", "Skill=1", "NumBots=4",
                                        "AutoSkill=0", "Arena=0", "LastMan=0", "Random=0"}));
}

// Check states are 16-bit numbers of 0 to 2, the skill a 32-bit number of 0 to 10; the mod
// folder takes any text, the number of bots any text whose number fits a double. The first
// value refused ends the load.
TEST(OptionsSettings, LoadsInItsOrderAndStopsAtTheFirstValueRefused)
{
    const struct
    {
        const char *key;
        const char *text;
        int number; // 0 for a value taken
        const char *description;
    } cases[] = {
        {"ModDir", "", 0, nullptr},
        {"Use Mod", "2", 0, nullptr},
        {"Skill", "2.5", 0, nullptr},
        {"NumBots", "abc", 0, nullptr},
        {"LastMan", " 1 ", 0, nullptr},
        {"Use Mod", "40000", ErrorNumber::Overflow, "Overflow"},
        {"Use Mod", "2.6", ErrorNumber::InvalidPropertyValue, "Invalid property value"},
        {"Skill", "40000", ErrorNumber::InvalidPropertyValue, "Invalid property value"},
        {"Skill", "3e9", ErrorNumber::Overflow, "Overflow"},
        {"Skill", "-1", ErrorNumber::InvalidPropertyValue, "Invalid property value"},
        {"AutoSkill", "abc", ErrorNumber::TypeMismatch, "Type mismatch"},
        {"Arena", "", ErrorNumber::TypeMismatch, "Type mismatch"},
        {"Random", "3", ErrorNumber::InvalidPropertyValue, "Invalid property value"},
        {"LastMan", "1e999", ErrorNumber::Overflow, "Overflow"},
        {"NumBots", "1e308", 0, nullptr},
        {"NumBots", "2e308", ErrorNumber::Overflow, "Overflow"},
    };
    for (const auto &c : cases) {
        const QString key = QLatin1String(c.key);
        const QString text = QLatin1String(c.text);
        SCOPED_TRACE(QStringLiteral("%1=%2").arg(key, text).toStdString());
        RecordingStore store;
        store.texts.insert(key, text);
        const std::optional<Error> error = Loaded(store);
        if (c.number == 0) {
            EXPECT_FALSE(error) << error->description().toStdString();
            EXPECT_EQ(store.read, kLoadOrder);
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), c.number);
        EXPECT_EQ(error->description(), QStringLiteral("%1: the stored setting \"%2\" is \"%3\"")
                                            .arg(QLatin1String(c.description), key, text));
        EXPECT_EQ(store.read, kLoadOrder.first(kLoadOrder.indexOf(key) + 1));
    }
}

// A number of bots too large for any number is an overflow, never the number the box had;
// an error names so long a text by its start and its length.
TEST(OptionsSettings, ANumberOfBotsBeyondAnyNumberStopsTheLoad)
{
    for (const int digits : {300, 310, 5000}) {
        SCOPED_TRACE(digits);
        RecordingStore store;
        store.texts.insert(QStringLiteral("NumBots"), QString(digits, u'9'));
        BotOptions options;
        const std::optional<Error> error = OptionsSettings::Load(store, options);
        if (digits == 300) {
            EXPECT_FALSE(error);
            EXPECT_EQ(options.botNumber, QString(digits, u'9'));
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), ErrorNumber::Overflow);
        EXPECT_EQ(error->description(),
                  QStringLiteral("Overflow: the stored setting \"NumBots\" is \"%1...\" (%2 "
                                 "characters)")
                      .arg(QString(40, u'9'))
                      .arg(digits));
        EXPECT_EQ(options.botNumber, BotOptions().botNumber);
    }
}
