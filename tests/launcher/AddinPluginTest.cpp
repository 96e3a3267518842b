// The plugin as a launcher sees it: loaded by file, used through its interface alone.
#include <KorvaleAddin/AddinPlugin.h>

#include <QJsonArray>
#include <QPluginLoader>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace KorvaleLauncher {

namespace {

using KorvaleAddin::AddinError;
using KorvaleAddin::AddinPageAccess;
using KorvaleAddin::AddinPlugin;
using KorvaleAddin::CallType;

// Loads the plugin for each test and reaches its one root object through two interfaces: plugin
// for the controls and their members, access for what a launcher needs of the page. A failed
// assertion in SetUp keeps the test body from running, so the tests use both pointers without
// checking them.
class AddinPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        plugin = qobject_cast<AddinPlugin *>(loader.instance());
        ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
        access = qobject_cast<AddinPageAccess *>(loader.instance());
        ASSERT_NE(access, nullptr);
    }

    // Makes a control that must succeed and hands its ownership to the caller. A failure is
    // recorded without ending the test, because gtest's ASSERT macros need a function that returns
    // void.
    std::unique_ptr<QWidget> Create(const QString &name)
    {
        AddinError error;
        std::unique_ptr<QWidget> control(plugin->CreateControl(name, nullptr, error));
        EXPECT_EQ(error.number, 0) << error.description.toStdString();
        return control;
    }

    QPluginLoader loader{QStringLiteral(KORVALE_PLUGIN_FILE)};
    // Neither pointer owns anything: both point to the root object that belongs to the loader, so
    // a test must not delete them.
    AddinPlugin *plugin = nullptr;
    AddinPageAccess *access = nullptr;
};

TEST_F(AddinPluginTest, TheMetadataListsTheControlsItCreates)
{
    QStringList listed;
    // Qt puts the plugin's own JSON under the key MetaData, beside entries such as the interface
    // id, hence the two steps down to Controls.
    for (const QJsonValue &name :
         loader.metaData().value("MetaData").toObject().value("Controls").toArray())
        listed << name.toString();

    // The order in the metadata is free, but ControlNames must return its names sorted, or the
    // comparison fails.
    listed.sort();
    EXPECT_EQ(listed, plugin->ControlNames());
    for (const QString &name : listed)
        EXPECT_NE(Create(name), nullptr) << name.toStdString();
}

TEST_F(AddinPluginTest, FailuresComeBackAsErrors)
{
    // One error serves all the calls, so each number has to be checked before the next call
    // replaces it.
    AddinError error;
    EXPECT_EQ(plugin->CreateControl("KorvaleAddin.Nothing", nullptr, error), nullptr);
    EXPECT_EQ(error.number, 429);

    const std::unique_ptr<QWidget> addin = Create("KorvaleAddin.TaLmIrE");
    QVariantList args{QStringLiteral("Arena"), 5};
    EXPECT_FALSE(plugin->CallByName(*addin, "AddItem", CallType::Method, args, error).isValid());
    EXPECT_NE(error.number, 0);
    QVariantList none;
    plugin->CallByName(*addin, "NoSuchMember", CallType::Method, none, error);
    EXPECT_EQ(error.number, 438);

    EXPECT_FALSE(plugin->ReadProperties(*addin, "not a property bag", error));
    EXPECT_EQ(error.number, 380);
    // A widget that the plugin did not make has no properties to save: the result is empty bytes
    // and an error.
    QWidget plain;
    EXPECT_EQ(plugin->WriteProperties(plain, error), QByteArray());
    EXPECT_NE(error.number, 0);

    // A call that succeeds clears the error of the last one.
    EXPECT_EQ(plugin->CallByName(*addin, "MODDir", CallType::Get, none, error), "Talmire");
    EXPECT_EQ(error.number, 0);
}

TEST_F(AddinPluginTest, SavedPropertiesComeBackInANewInstance)
{
    AddinError error;
    const std::unique_ptr<QWidget> first = Create("KorvaleAddin.TaLmIrE");
    QVariantList mod{QStringLiteral("Skirmish")};
    plugin->CallByName(*first, "MODDir", CallType::Let, mod, error);
    const QByteArray saved = plugin->WriteProperties(*first, error);

    // The second instance is made after the first was saved, and only the saved bytes are handed
    // from one to the other.
    const std::unique_ptr<QWidget> second = Create("KorvaleAddin.TaLmIrE");
    EXPECT_TRUE(plugin->ReadProperties(*second, saved, error));
    QVariantList none;
    EXPECT_EQ(plugin->CallByName(*second, "MODDir", CallType::Get, none, error), "Skirmish");
    // Empty bytes count as success, unlike bytes that are not a property bag, which give error 380
    // above.
    EXPECT_TRUE(plugin->ReadProperties(*second, QByteArray(), error)); // placed anew
    EXPECT_EQ(error.number, 0);
}

// The command line's options reach the page by the keys of its settings, taken as from the
// store: the same conversions, the same errors, nothing stored.
TEST_F(AddinPluginTest, ThePageTakesOptionsByTheirSettingsKeys)
{
    // Each row sets one option, expects an error number, then reads a member that shows the value
    // the page now holds. Text is converted first: "12abc" gives 12 and "2.5" gives 2. Where the
    // option is refused, as "abc" or 11 for Skill, the member must still show the 1 it had before.
    const struct
    {
        const char *key;
        const char *text;
        int number;
        const char *member;
        const char *contains;
    } cases[] = {
        {"Skill", "7", 0, "ComLineBeforeMap", "+set b_skill  7"},
        {"NumBots", "12abc", 0, "ServerCFGFileBeforeMap", "set b_number 12\r\n"},
        {"Arena", "1", 0, "ServerCFGFileBeforeMap", "set b_arena 1\r\n"},
        {"ModDir", "Skirmish", 0, "MODDir", "Skirmish"},
        {"Skill", "abc", 13, "ComLineBeforeMap", "+set b_skill  1"},
        {"Skill", "11", 380, "ComLineBeforeMap", "+set b_skill  1"},
        {"Arena", "2.5", 0, "ServerCFGFileBeforeMap", "set b_arena 2\r\n"},
        {"Nothing", "1", 5, "ComLineBeforeMap", "+set b_skill  1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // A new page for each row, so that the 7 set by the first row cannot turn up where a
        // refused row expects 1.
        const std::unique_ptr<QWidget> page = Create("KorvaleAddin.TaLmIrE");
        AddinError error;
        // The return value and the number must agree: true exactly when the number is 0.
        EXPECT_EQ(access->SetOption(*page, c.key, c.text, error), c.number == 0);
        EXPECT_EQ(error.number, c.number) << error.description.toStdString();
        QVariantList none;
        // The member's text can hold other settings too, so only the part that the option changes
        // is looked for.
        EXPECT_TRUE(plugin->CallByName(*page, c.member, CallType::Get, none, error)
                        .toString()
                        .contains(QLatin1String(c.contains)));
    }
}

TEST_F(AddinPluginTest, ThePageListsAndClearsItsRoster)
{
    const std::unique_ptr<QWidget> page = Create("KorvaleAddin.TaLmIrE");
    AddinError error;
    QVariantList bot{QStringLiteral("Vesper  pl_jc.def jc_base3 6")};
    plugin->CallByName(*page, "AddBot", CallType::Method, bot, error);

    // AddBot took the fields with blanks between them, two after the name; the roster gives them
    // back with a single tab between each. This line therefore checks the adding as well as the
    // listing.
    EXPECT_EQ(access->Roster(*page, error), QStringList("Vesper\tpl_jc.def\tjc_base3\t6"));
    EXPECT_TRUE(access->ClearRoster(*page, error));
    EXPECT_TRUE(access->Roster(*page, error).isEmpty());
    EXPECT_EQ(access->DamagedSettingsFile(*page, error), QString());
    // A successful call clears the error, so this speaks for DamagedSettingsFile alone, whose
    // empty string means that no file is damaged.
    EXPECT_EQ(error.number, 0);
}

TEST_F(AddinPluginTest, OnlyThePageHasWhatLaunchersNeedBeyondItsMembers)
{
    const std::unique_ptr<QWidget> box = Create("KorvaleAddin.KorvaleNumberBox");
    QWidget plain;
    // Two ways of not being the page: another control of the same plugin, and a widget that the
    // plugin never made. Both must get the same refusal.
    for (QWidget *control : {box.get(), &plain}) {
        AddinError error;
        EXPECT_TRUE(access->Roster(*control, error).isEmpty());
        EXPECT_EQ(error.number, 438);
        EXPECT_FALSE(access->SetOption(*control, "Skill", "5", error));
        EXPECT_EQ(error.number, 438);
        EXPECT_FALSE(access->OnModDirChosen(*control, plain, [](const QString &) {}, error));
        EXPECT_EQ(error.number, 438);
    }
}

} // namespace

} // namespace KorvaleLauncher
