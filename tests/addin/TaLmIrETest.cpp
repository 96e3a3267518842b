#include "AddinFixture.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/KorvaleNumberBox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace KorvaleAddin;
using KorvaleAddin::Testing::AddinTest;

namespace {

QVariant Call(QObject &control, const char *member, QVariantList args = {})
{
    return CallByName(control, QLatin1String(member), CallType::Method, args);
}

QStringList ListTexts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

} // namespace

TEST_F(AddinTest, IsCreatedByNameWithItsDefaults)
{
    std::unique_ptr<HostedControl> control(CreateControl(QStringLiteral("KorvaleAddin.TaLmIrE")));
    ASSERT_NE(qobject_cast<TaLmIrE *>(control.get()), nullptr);
    EXPECT_EQ(CallByName(*control, QStringLiteral("MODDir"), CallType::Get).toString(),
              QStringLiteral("Talmire"));
    EXPECT_EQ(Call(*control, "ComLineBeforeMap").toString(), QStringLiteral("+set b_skill  1"));
    EXPECT_EQ(Call(*control, "ServerCFGFileBeforeMap").toString(),
              QStringLiteral("set b_autoskill  0\r\nset b_number 4\r\nset b_arena 0\r\n"
                             "set b_random 0\r\n\r\n"));
    EXPECT_EQ(control->findChild<QCheckBox *>(QStringLiteral("chkUseMod"))->checkState(),
              Qt::Checked);
    EXPECT_EQ(CallByName(*control, QStringLiteral("tag"), CallType::Get).toString(),
              QStringLiteral("W: 6165 H: 4800"));
}

TEST_F(AddinTest, LaunchTextsFollowTheOptions)
{
    child<QSlider>("slBotSkill")->setValue(10);
    child<QCheckBox>("chkAutoSkill")->setChecked(true);
    child<QCheckBox>("chkLastManStanding")->setChecked(true);
    addin->findChild<KorvaleNumberBox *>(QStringLiteral("nbBotNum"))
        ->setValue(QStringLiteral("12abc"));
    EXPECT_EQ(addin->ComLineBeforeMap(), QStringLiteral("+set b_skill  10"));
    EXPECT_EQ(addin->ServerCFGFileBeforeMap(),
              QStringLiteral("set b_autoskill  1\r\nset b_number 12\r\nset b_arena 0\r\n"
                             "set b_random 0\r\n"
                             "//override deathmatch setting for last man standing mode\r\n"
                             "set deathmatch 5\r\n\r\n"));
    // These contribute nothing, whatever the options.
    EXPECT_EQ(Call(*addin, "ComLineAfterMap").toString(), QString());
    EXPECT_EQ(Call(*addin, "ServerCFGFileAfterMap").toString(), QString());
    EXPECT_EQ(Call(*addin, "DMFlags").toDouble(), 0.0);
}

TEST_F(AddinTest, ModFolderListAndText)
{
    auto *cboModDir = child<QComboBox>("cboModDir");
    Call(*addin, "Clear");
    EXPECT_EQ(addin->MODDir(), QString());
    Call(*addin, "AddItem", {QStringLiteral("Arena")});
    Call(*addin, "AddItem", {QStringLiteral("Ctf")});
    Call(*addin, "AddItem", {QStringLiteral("First"), 0});
    EXPECT_EQ(ListTexts(*cboModDir), QStringList({"First", "Arena", "Ctf"}));
    EXPECT_EQ(addin->MODDir(), QString()); // adding entries leaves the text alone

    for (const QVariant &index : {QVariant(4), QVariant(-1), QVariant(QStringLiteral("x"))}) {
        EXPECT_THROW(Call(*addin, "AddItem", {QStringLiteral("Late"), index}), Error);
        EXPECT_EQ(cboModDir->count(), 3);
    }

    QSignalSpy changed(addin.get(), &HostedControl::propertyChanged);
    CallByName(*addin, QStringLiteral("MODDir"), CallType::Let, {QStringLiteral("NotListed")});
    EXPECT_EQ(CallByName(*addin, QStringLiteral("MODDir"), CallType::Get).toString(),
              QStringLiteral("NotListed"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("MODDir"));
}

TEST_F(AddinTest, MODDirNotifiesEachNewTextOnce)
{
    QSignalSpy notified(addin.get(), &TaLmIrE::MODDirChanged);
    QSignalSpy marked(addin.get(), &HostedControl::propertyChanged);
    addin->setMODDir(QStringLiteral("Arena"));
    addin->setMODDir(QStringLiteral("Arena")); // marked again for the container all the same
    EXPECT_EQ(marked.count(), 2);

    // The text changes in other ways too; adding list entries leaves it alone.
    addin->Clear();
    QString entry = QStringLiteral("Ctf");
    addin->AddItem(entry);
    QTest::keyClicks(child<QComboBox>("cboModDir")->lineEdit(), QStringLiteral("X"));
    PropertyBag saved;
    saved.WriteProperty(QStringLiteral("MODDir"), QStringLiteral("Saved"));
    addin->ReadProperties(saved);

    QStringList texts;
    for (const QList<QVariant> &signal : notified)
        texts.append(signal.front().toString());
    EXPECT_EQ(texts, QStringList({"Arena", "", "X", "Saved"}));
}

TEST_F(AddinTest, AModFolderOfAnyLengthIsKeptWhole)
{
    const QString folder(40000, u'm');
    addin->setMODDir(folder);
    EXPECT_EQ(addin->MODDir(), folder);
    PropertyBag bag;
    addin->WriteProperties(bag);
    TaLmIrE restored;
    restored.ReadProperties(bag);
    EXPECT_EQ(restored.MODDir(), folder);
}

TEST_F(AddinTest, ByReferenceMembers)
{
    QVariantList bot{QStringLiteral("Bot1  pl_jc.def\t\tjc_base3 5")};
    CallByName(*addin, QStringLiteral("AddBot"), CallType::Method, bot);
    EXPECT_EQ(bot.at(0).toString(), QStringLiteral("Bot1\tpl_jc.def\tjc_base3\t5"));
    EXPECT_EQ(child<QListWidget>("lstBots")->item(0)->text(), bot.at(0).toString());

    QVariantList server{true};
    CallByName(*addin, QStringLiteral("Server"), CallType::Method, server);
    EXPECT_TRUE(server.at(0).toBool());
}

TEST_F(AddinTest, PublishesItsDescriptions)
{
    const struct
    {
        const char *member;
        const char *text;
    } cases[] = {
        {"SaveData", "Save's the data for this control"},
        {"Server", "True: user selects server from the options.\r\n\r\n"
                   "Fasle: User selects client from the main window."},
        {"ComLineAfterMap", "Commands to be placed after\"+map XXXX\" in the command line"},
        {"DMFlags", "Returns a value to be added to the normal DMflags value"},
        {"LoadData", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MemberDescription(*addin, QLatin1String(c.member)), QLatin1String(c.text));
}

TEST_F(AddinTest, SavesOnlyAModFolderOtherThanTheDefault)
{
    PropertyBag bag;
    addin->WriteProperties(bag);
    EXPECT_TRUE(bag.Names().isEmpty());

    addin->setMODDir(QStringLiteral("Arena"));
    addin->WriteProperties(bag);
    TaLmIrE restored;
    restored.ReadProperties(bag);
    EXPECT_EQ(restored.MODDir(), QStringLiteral("Arena"));
    restored.ReadProperties(PropertyBag());
    EXPECT_EQ(restored.MODDir(), QStringLiteral("Talmire"));
}

TEST_F(AddinTest, SettingsSurviveIntoANewControl)
{
    addin->setMODDir(QStringLiteral("NotListed"));
    child<QCheckBox>("chkUseMod")->setChecked(false);
    child<QSlider>("slBotSkill")->setValue(7);
    addin->findChild<KorvaleNumberBox *>(QStringLiteral("nbBotNum"))->setValue(QStringLiteral("9"));
    for (const char *box : {"chkAutoSkill", "chkArena", "chkLastManStanding", "chkRandomBots"})
        child<QCheckBox>(box)->setChecked(true);
    addin->SaveData();

    TaLmIrE loaded;
    loaded.LoadData();
    EXPECT_EQ(loaded.MODDir(), QStringLiteral("NotListed"));
    EXPECT_EQ(loaded.ComLineBeforeMap(), QStringLiteral("+set b_skill  7"));
    EXPECT_EQ(loaded.ServerCFGFileBeforeMap(), addin->ServerCFGFileBeforeMap());
    EXPECT_EQ(loaded.findChild<QCheckBox *>(QStringLiteral("chkUseMod"))->checkState(),
              Qt::Unchecked);

    EXPECT_EQ(settings.AddinKeys().size(), 8);
    EXPECT_EQ(settings.AddinSetting(QStringLiteral("Use Mod")), QStringLiteral("0"));
    EXPECT_EQ(settings.AddinSetting(QStringLiteral("NumBots")), QStringLiteral("9"));
}

TEST_F(AddinTest, EmptyStoreKeepsTheOptionsAndStillLoadsTheRoster)
{
    QFile roster(QStringLiteral("Talmire/botnames.cfg"));
    ASSERT_TRUE(roster.open(QIODevice::WriteOnly));
    roster.write("Bot0 pl_blade.def street_blade\r\n");
    roster.close();
    child<QSlider>("slBotSkill")->setValue(4);
    const QString before = addin->ServerCFGFileBeforeMap();

    addin->LoadData();
    EXPECT_EQ(addin->ComLineBeforeMap(), QStringLiteral("+set b_skill  4"));
    EXPECT_EQ(addin->ServerCFGFileBeforeMap(), before);
    EXPECT_EQ(child<QListWidget>("lstBots")->count(), 1);
    addin->LoadData(); // the roster is appended, not replaced
    EXPECT_EQ(child<QListWidget>("lstBots")->count(), 2);
}

TEST_F(AddinTest, ABadStoredValueStopsLoading)
{
    QFile roster(QStringLiteral("Talmire/botnames.cfg"));
    ASSERT_TRUE(roster.open(QIODevice::WriteOnly));
    roster.write("Bot0\r\n");
    roster.close();

    const struct
    {
        const char *skill;
        int number;
    } cases[] = {{"abc", ErrorNumber::TypeMismatch}, {"11", ErrorNumber::InvalidPropertyValue}};
    for (const auto &c : cases) {
        settings.SetAddinSetting(QStringLiteral("Use Mod"), QStringLiteral("0"));
        settings.SetAddinSetting(QStringLiteral("Skill"), QLatin1String(c.skill));
        settings.SetAddinSetting(QStringLiteral("Arena"), QStringLiteral("1"));
        TaLmIrE fresh;
        try {
            fresh.LoadData();
            ADD_FAILURE() << "no error for Skill " << c.skill;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(QStringLiteral("Skill")));
        }
        // "Use Mod" came before the bad key; "Arena" and the roster after it.
        EXPECT_EQ(fresh.findChild<QCheckBox *>(QStringLiteral("chkUseMod"))->checkState(),
                  Qt::Unchecked);
        EXPECT_EQ(fresh.findChild<QCheckBox *>(QStringLiteral("chkArena"))->checkState(),
                  Qt::Unchecked);
        EXPECT_EQ(fresh.findChild<QListWidget *>(QStringLiteral("lstBots"))->count(), 0);
    }
}

TEST_F(AddinTest, AStoredCheckStateOutsideItsRangeIsRefused)
{
    settings.SetAddinSetting(QStringLiteral("Skill"), QStringLiteral("2.5")); // rounds to 2
    settings.SetAddinSetting(QStringLiteral("AutoSkill"), QStringLiteral("3"));
    EXPECT_THROW(addin->LoadData(), Error);
    EXPECT_EQ(addin->ComLineBeforeMap(), QStringLiteral("+set b_skill  2"));
}

TEST_F(AddinTest, RandomBotsLoadBeforeLastManStanding)
{
    settings.SetAddinSetting(QStringLiteral("Random"), QStringLiteral("1"));
    settings.SetAddinSetting(QStringLiteral("LastMan"), QStringLiteral("3")); // refused
    EXPECT_THROW(addin->LoadData(), Error);
    EXPECT_EQ(child<QCheckBox>("chkRandomBots")->checkState(), Qt::Checked);
}
