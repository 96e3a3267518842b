/*
 * Drives one add-in page through its options, its mod folder and its bot roster, and checks the
 * texts, errors, signals, stored settings and files that result. Members are called directly or by
 * name through CallByName, the way that also carries values back to the caller. Options travel by
 * two stores: a PropertyBag, which holds the mod folder, and the settings, which SaveData fills
 * and LoadData reads before it turns to the roster. The roster is botnames.cfg in the mod folder,
 * a path relative to the current folder, so the tests depend on which folder is current.
 */
#include "AddinFixture.h"

#include "support/Files.h"
#include "support/ModalAnswerer.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/KorvaleNumberBox.h>
#include <KorvaleAddin/MessageAnswering.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace KorvaleAddin;
using KorvaleAddin::Testing::AddinTest;

namespace {

// Takes args by value, so whatever a member writes back into them is lost here. A test that needs
// the changed arguments calls CallByName with a list of its own, as ByReferenceMembers does.
QVariant Call(QObject &control, const char *member, QVariantList args = {})
{
    return CallByName(control, QLatin1String(member), CallType::Method, args);
}

// Keeps the order of the box, so that a comparison checks where an entry was inserted as well as
// that it is there.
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
    // An ASSERT, since the lines below use the control: qobject_cast gives null both for no
    // control and for one of another class.
    ASSERT_NE(qobject_cast<TaLmIrE *>(control.get()), nullptr);
    EXPECT_EQ(CallByName(*control, QStringLiteral("MODDir"), CallType::Get).toString(),
              QStringLiteral("Talmire"));
    EXPECT_EQ(Call(*control, "ComLineBeforeMap").toString(), QStringLiteral("+set b_skill  1"));
    // The text is compared to the character, double space included. The empty line at its end
    // comes after whatever the options add.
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
    // 10 is taken as it stands, while a stored 11 is refused in ABadStoredValueStopsLoading.
    child<QSlider>("slBotSkill")->setValue(10);
    child<QCheckBox>("chkAutoSkill")->setChecked(true);
    child<QCheckBox>("chkLastManStanding")->setChecked(true);
    // The number box accepts text that is not wholly a number; the launch text uses the digits in
    // front, so "12abc" gives b_number 12.
    addin->findChild<KorvaleNumberBox *>(QStringLiteral("nbBotNum"))
        ->setValue(QStringLiteral("12abc"));
    EXPECT_EQ(addin->ComLineBeforeMap(), QStringLiteral("+set b_skill  10"));
    // Last man standing adds its two lines after b_random and before the closing empty line. They
    // are there only while the option is on, as the default text above shows.
    EXPECT_EQ(addin->ServerCFGFileBeforeMap(),
              QStringLiteral("set b_autoskill  1\r\nset b_number 12\r\nset b_arena 0\r\n"
                             "set b_random 0\r\n"
                             "//override deathmatch setting for last man standing mode\r\n"
                             "set deathmatch 5\r\n\r\n"));
    // These contribute nothing, whatever the options.
    EXPECT_EQ(Call(*addin, "ComLineAfterMap").toString(), QString());
    // A null QString equals an empty one, so this holds for either.
    EXPECT_EQ(Call(*addin, "ServerCFGFileAfterMap").toString(), QString());
    EXPECT_EQ(Call(*addin, "DMFlags").toDouble(), 0.0);
}

TEST_F(AddinTest, ModFolderListAndText)
{
    auto *cboModDir = child<QComboBox>("cboModDir");
    // Clear empties the text as well as the list. With the default text gone, an added entry that
    // slipped into the text would show in the MODDir check below.
    Call(*addin, "Clear");
    EXPECT_EQ(addin->MODDir(), QString());
    Call(*addin, "AddItem", {QStringLiteral("Arena")});
    Call(*addin, "AddItem", {QStringLiteral("Ctf")});
    Call(*addin, "AddItem", {QStringLiteral("First"), 0});
    EXPECT_EQ(ListTexts(*cboModDir), QStringList({"First", "Arena", "Ctf"}));
    EXPECT_EQ(addin->MODDir(), QString()); // adding entries leaves the text alone

    // With three entries in the list, 4 lies beyond even the place after the last, -1 lies before
    // the first, and "x" is no number. The unchanged count shows that the index is refused before
    // anything is inserted.
    for (const QVariant &index : {QVariant(4), QVariant(-1), QVariant(QStringLiteral("x"))}) {
        EXPECT_THROW(Call(*addin, "AddItem", {QStringLiteral("Late"), index}), Error);
        EXPECT_EQ(cboModDir->count(), 3);
    }

    QSignalSpy changed(addin.get(), &HostedControl::propertyChanged);
    // The text need not be one of the list's entries. The change is announced to the container
    // once, under the property's name.
    CallByName(*addin, QStringLiteral("MODDir"), CallType::Let, {QStringLiteral("NotListed")});
    EXPECT_EQ(CallByName(*addin, QStringLiteral("MODDir"), CallType::Get).toString(),
              QStringLiteral("NotListed"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("MODDir"));
}

TEST_F(AddinTest, MODDirNotifiesEachNewTextOnce)
{
    // The two signals follow different rules: MODDirChanged goes out when the text becomes another
    // one, propertyChanged at each setMODDir, even with the same text.
    QSignalSpy notified(addin.get(), &TaLmIrE::MODDirChanged);
    QSignalSpy marked(addin.get(), &HostedControl::propertyChanged);
    addin->setMODDir(QStringLiteral("Arena"));
    addin->setMODDir(QStringLiteral("Arena")); // marked again for the container all the same
    EXPECT_EQ(marked.count(), 2);

    // The text changes in other ways too; adding list entries leaves it alone.
    addin->Clear();
    QString entry = QStringLiteral("Ctf");
    addin->AddItem(entry);
    // The keys go to the box's line edit, so this change arrives as typing does and not through
    // setMODDir. Clear left the text empty, so one key makes it "X".
    QTest::keyClicks(child<QComboBox>("cboModDir")->lineEdit(), QStringLiteral("X"));
    PropertyBag saved;
    saved.WriteProperty(QStringLiteral("MODDir"), QStringLiteral("Saved"));
    addin->ReadProperties(saved);

    QStringList texts;
    for (const QList<QVariant> &signal : notified)
        texts.append(signal.front().toString());
    // "Arena" appears once although it was set twice, the empty text comes from Clear, and "Ctf"
    // is missing because AddItem changed only the list.
    EXPECT_EQ(texts, QStringList({"Arena", "", "X", "Saved"}));
}

TEST_F(AddinTest, AModFolderOfAnyLengthIsKeptWhole)
{
    // A QLineEdit holds 32,767 characters unless told otherwise, so 40,000 would come back
    // shortened if the box's limit applied.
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
    // The list is a variable because AddBot writes the tidied line back into it: each run of
    // spaces or tabs between the fields becomes a single tab. The list box shows that same text.
    QVariantList bot{QStringLiteral("Bot1  pl_jc.def\t\tjc_base3 5")};
    CallByName(*addin, QStringLiteral("AddBot"), CallType::Method, bot);
    EXPECT_EQ(bot.at(0).toString(), QStringLiteral("Bot1\tpl_jc.def\tjc_base3\t5"));
    EXPECT_EQ(child<QListWidget>("lstBots")->item(0)->text(), bot.at(0).toString());

    QVariantList server{true};
    CallByName(*addin, QStringLiteral("Server"), CallType::Method, server);
    EXPECT_TRUE(server.at(0).toBool());
}

TEST_F(AddinTest, SavesOnlyAModFolderOtherThanTheDefault)
{
    PropertyBag bag;
    addin->WriteProperties(bag);
    // The default is left out of the bag, which works only because reading a bag without the entry
    // sets the default again, as the last check shows on a control that held "Arena".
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
    // Each option is moved away from its default, so one that SaveData or LoadData skipped would
    // show up in the new control.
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
    // One comparison covers the number of bots and the four check boxes set in the loop, since
    // each of them changes this text.
    EXPECT_EQ(loaded.ServerCFGFileBeforeMap(), addin->ServerCFGFileBeforeMap());
    EXPECT_EQ(loaded.findChild<QCheckBox *>(QStringLiteral("chkUseMod"))->checkState(),
              Qt::Unchecked);

    // One key for each option changed above: mod folder, use of the mod, skill, number of bots and
    // the four check boxes. A check box is stored as a number, 0 for unchecked.
    EXPECT_EQ(settings.AddinKeys().size(), 8);
    EXPECT_EQ(settings.AddinSetting(QStringLiteral("Use Mod")), QStringLiteral("0"));
    EXPECT_EQ(settings.AddinSetting(QStringLiteral("NumBots")), QStringLiteral("9"));
}

TEST_F(AddinTest, EmptyStoreKeepsTheOptionsAndStillLoadsTheRoster)
{
    QFile roster(QStringLiteral("Talmire/botnames.cfg"));
    // Opening for writing creates the file but not its folder, so Talmire must already be in the
    // current folder.
    ASSERT_TRUE(roster.open(QIODevice::WriteOnly));
    roster.write("Bot0 pl_blade.def street_blade\r\n");
    roster.close();
    // A skill other than the default 1, so that an option reset by loading could not pass for one
    // that was kept.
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

    // "abc" cannot be turned into a number at all; "11" can, but lies outside the skill's range.
    // The two give different error numbers.
    const struct
    {
        const char *skill;
        int number;
    } cases[] = {{"abc", ErrorNumber::TypeMismatch}, {"11", ErrorNumber::InvalidPropertyValue}};
    for (const auto &c : cases) {
        settings.SetAddinSetting(QStringLiteral("Use Mod"), QStringLiteral("0"));
        settings.SetAddinSetting(QStringLiteral("Skill"), QLatin1String(c.skill));
        settings.SetAddinSetting(QStringLiteral("Arena"), QStringLiteral("1"));
        // A new control for each case, with Use Mod checked and Arena unchecked, so a change can
        // come only from this LoadData. What was loaded before the error stays; nothing is rolled
        // back.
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
    // Qt's check states run from 0 to 2, so 3 is the first value above them. The skill is loaded
    // earlier and keeps its new value despite the error.
    settings.SetAddinSetting(QStringLiteral("AutoSkill"), QStringLiteral("3"));
    EXPECT_THROW(addin->LoadData(), Error);
    EXPECT_EQ(addin->ComLineBeforeMap(), QStringLiteral("+set b_skill  2"));
}

TEST_F(AddinTest, RandomBotsLoadBeforeLastManStanding)
{
    // Were LastMan loaded first, its error would end the loading with Random still unchecked. A
    // stored 1 gives Qt::Checked, although that state's own value is 2.
    settings.SetAddinSetting(QStringLiteral("Random"), QStringLiteral("1"));
    settings.SetAddinSetting(QStringLiteral("LastMan"), QStringLiteral("3")); // refused
    EXPECT_THROW(addin->LoadData(), Error);
    EXPECT_EQ(child<QCheckBox>("chkRandomBots")->checkState(), Qt::Checked);
}

// The system ends a path at a NUL: with "victim/notes.txt" NUL "x" for the mod folder, the
// roster would be written over notes.txt. Every way in refuses such a mod folder and keeps
// the one there, unannounced.
TEST_F(AddinTest, AModFolderHoldingANulIsRefusedEveryWayIn)
{
    const QString withNul = QStringLiteral("victim/notes.txt") + QChar(0) + QStringLiteral("x");
    const QString refused =
        QStringLiteral("Invalid property value: the mod folder cannot hold a NUL character");
    // The message shows the NUL as a backslash and a zero, hence the doubled backslash here.
    const QString refusedStored =
        refused + QStringLiteral(": the stored setting \"ModDir\" is \"victim/notes.txt\\0x\"");
    // The bag takes the text with its NUL; the refusal comes when the control reads it.
    PropertyBag saved;
    saved.WriteProperty(QStringLiteral("MODDir"), withNul);
    const struct
    {
        const char *way;
        std::function<void()> call;
        QString description;
    } ways[] = {
        {"MODDir", [&] { addin->setMODDir(withNul); }, refused},
        {"MODDir by name",
         [&] { CallByName(*addin, QStringLiteral("MODDir"), CallType::Let, {withNul}); }, refused},
        {"AddItem",
         [&] {
             QString item = withNul;
             addin->AddItem(item);
         },
         refused},
        {"AddItem at an index",
         [&] {
             QString item = withNul;
             QVariant index(0);
             addin->AddItem(item, index);
         },
         refused},
        {"saved properties", [&] { addin->ReadProperties(saved); },
         QStringLiteral("Invalid property value: the saved \"MODDir\" holds a NUL character, "
                        "which no file or folder name can hold")},
        {"stored setting",
         [&] {
             settings.SetAddinSetting(QStringLiteral("ModDir"), withNul);
             addin->LoadData();
         },
         refusedStored},
        {"SetOption", [&] { addin->SetOption(QStringLiteral("ModDir"), withNul); }, refusedStored},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        // New spies for each way, so their counts start at zero. The control is shared, so each
        // way must leave it untouched for the next one's checks to hold.
        QSignalSpy changed(addin.get(), &TaLmIrE::MODDirChanged);
        QSignalSpy marked(addin.get(), &HostedControl::propertyChanged);
        try {
            way.call();
            ADD_FAILURE() << "taken";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::InvalidPropertyValue);
            EXPECT_EQ(e.description(), way.description);
        }
        EXPECT_EQ(addin->MODDir(), QStringLiteral("Talmire"));
        EXPECT_EQ(child<QComboBox>("cboModDir")->count(), 0);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(marked.count(), 0);
    }
}

// A NUL that reached the box's text with no member to refuse it (the user pasted it): the
// roster is written nowhere, least of all over the file that the text before the NUL names.
TEST_F(AddinTest, ARosterIsNeverWrittenThroughANulInTheModFolder)
{
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("victim")));
    ASSERT_TRUE(Testing::WriteFile(QStringLiteral("victim/notes.txt"), "Emberfall, day 3\n"));
    QString bot = QStringLiteral("Bot0 pl_blade.def street_blade 3");
    addin->AddBot(bot);
    // setEditText changes the box directly, passing by the check in setMODDir, so the refusal has
    // to come when the file is written.
    child<QComboBox>("cboModDir")
        ->setEditText(QStringLiteral("victim/notes.txt") + QChar(0) + QStringLiteral("x"));
    // Taken once the set-up is complete, so that any file added, changed or removed afterwards
    // comes from the two calls.
    const Testing::FolderSnapshot before = Testing::Snapshot(QDir::currentPath());

    for (const char *member : {"WriteBotNames", "StartGame"}) {
        SCOPED_TRACE(member);
        // Must exist before the call, because a modal box holds up the member that opened it until
        // it is answered. Here the failure is told to the user and the call returns without an
        // error.
        Testing::MessageBoxAnswerer told(QMessageBox::Ok);
        Call(*addin, member);
        EXPECT_EQ(told.Seen().text, QStringLiteral("Error writing 'botnames.cfg'"));
    }
    EXPECT_EQ(Testing::Snapshot(QDir::currentPath()), before);
}

namespace {

// Message boxes answered unattended while it lives: a box that a member called by name
// opens becomes its error (MessageUnanswered) rather than waiting for a user.
class UnattendedAnswering
{
public:
    UnattendedAnswering() { SetMessageAnswering(MessageAnswering::Unattended); }
    // Puts back ByUser, whatever was set before, so two of these must not overlap: the first to
    // end would switch answering back for both. Copying is ruled out for the same reason.
    ~UnattendedAnswering() { SetMessageAnswering(MessageAnswering::ByUser); }
    UnattendedAnswering(const UnattendedAnswering &) = delete;
    UnattendedAnswering &operator=(const UnattendedAnswering &) = delete;
};

} // namespace

// An empty mod folder would put the roster file in the root folder. Each roster member
// refuses it before reading or writing anything, and tells its caller rather than the user;
// LoadData first loads the options, its mod folder among them.
TEST_F(AddinTest, WithoutAModFolderTheRosterIsNeitherReadNorWritten)
{
    settings.SetAddinSetting(QStringLiteral("ModDir"), QString());
    settings.SetAddinSetting(QStringLiteral("Skill"), QStringLiteral("7"));
    QString bot = QStringLiteral("Bot0 pl_blade.def street_blade 3");
    addin->AddBot(bot);
    const QString game = QDir::currentPath();
    QTemporaryDir current; // nothing in it: whatever a member wrote would show
    QDir::setCurrent(current.path());
    const UnattendedAnswering unattended;

    // LoadData has to come first: it loads the empty mod folder over the default, and the three
    // members after it rely on that.
    for (const char *member : {"LoadData", "LoadBotNames", "StartGame", "WriteBotNames"}) {
        SCOPED_TRACE(member);
        try {
            Call(*addin, member);
            ADD_FAILURE() << "returned";
        } catch (const Error &e) {
            // A message box would have given MessageUnanswered here, so this number also shows
            // that the member raised its own error and opened no box.
            EXPECT_EQ(e.number(), ErrorNumber::PathFileAccess);
            EXPECT_EQ(e.description(),
                      QStringLiteral("No mod folder is set (MODDir is empty): the roster file "
                                     "'botnames.cfg' has no folder to be kept in"));
        }
    }
    EXPECT_EQ(addin->MODDir(), QString());
    EXPECT_EQ(addin->ComLineBeforeMap(), QStringLiteral("+set b_skill  7"));
    // Still the one bot added above: the refused loads neither appended to the roster nor emptied
    // it.
    EXPECT_EQ(addin->Roster(), QStringList{QStringLiteral("Bot0\tpl_blade.def\tstreet_blade\t3")});
    EXPECT_EQ(Testing::Snapshot(current.path()), Testing::FolderSnapshot());
    // Leaves the temporary folder before its object removes it at the end of the test; some
    // systems refuse to delete a folder that is current.
    QDir::setCurrent(game);
}
