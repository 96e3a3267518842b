/*
 * Drives the bot editing dialog through its controls and checks what it shows, asks and hands
 * back. The dialog takes a tab-separated record from Globals::EditBotLine when it is shown, and OK
 * writes the edited record back there; Globals::EditCancelled tells how it closed. Both outlive a
 * dialog, so the fixture resets them before each test. Tests that act from outside show the dialog
 * with Open or show(). Tests that need the modal run create a ModalAnswerer first and then call
 * ShowModal, and the answerer's callback plays the user and closes the dialog.
 */
#include "editbot/frmEditBot.h"
#include "hosting/MessageBox.h"
#include "hosting/Twips.h"
#include "support/ModalAnswerer.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/CommandButton.h"
#include "widgets/Slider.h"
#include "widgets/TextBox.h"

#include <KorvaleAddin/Globals.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace KorvaleAddin {
namespace {

using Testing::MessageBoxAnswerer;
using Testing::ModalAnswerer;

// Three fields and no accuracy, so the dialog opens with Accuracy unticked, and a save that leaves
// it so adds "\t-1" as the fourth field.
const QString kAddedBot = QStringLiteral("Bot0\tpl_blade.def\tstreet_blade");

// The skin lists are compared as whole lists, so the order of the names counts as well as the
// names themselves.
const QStringList kBladeSkins = {"blade_base",      "blade_base2",    "blade_base3",
                                 "blade_base4",     "blade_base5",    "blade_base6",
                                 "blade_biker",     "blade_chembase", "blade_chembase_ico",
                                 "blade_chembase2", "street_blade"};
const QStringList kJcSkins = {"jc_base",  "jc_base2", "jc_base3", "jc_base4",
                              "jc_base5", "jc_base6", "jc_base7"};
const QStringList kElexisSkins = {"elexis_base",  "elexis_base2", "elexis_base3", "elexis_base4",
                                  "elexis_base5", "elexis_base6", "elexis_bikini"};

// Copies the drop-down entries only, not the edit text, which may hold a value that is in no list.
QStringList Entries(const ComboBox &combo)
{
    QStringList entries;
    for (int i = 0; i < combo.ListCount(); ++i)
        entries.append(combo.List(i));
    return entries;
}

// The dialog's own control that holds the focus (a combo box rather than its line edit).
QString FocusedControl(const QWidget &dialog)
{
    // An editable combo box gives the focus to its inner line edit, so the walk climbs until it
    // reaches a direct child of the dialog. With no focus, or focus outside the dialog, it runs
    // out of parents and the name is empty.
    QWidget *widget = QApplication::focusWidget();
    while (widget && widget->parentWidget() != &dialog)
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QString();
}

// The widget must be the edit dialog itself: for any other type qobject_cast gives null, and there
// would be nothing to refer to.
frmEditBot &EditBot(QWidget &modal)
{
    return *qobject_cast<frmEditBot *>(&modal);
}

class EditBotTest : public testing::Test
{
protected:
    // The globals keep what the last test left in them, so without this the result of a test would
    // depend on which one ran before it.
    void SetUp() override
    {
        Globals::EditBotLine = kAddedBot;
        Globals::EditCancelled = false;
    }

    // Shows the dialog without blocking, active so that keys and focus behave as for a user.
    static void Open(frmEditBot &dialog)
    {
        dialog.show();
        // A failed ASSERT returns from Open only; the calling test still goes on with its next
        // statement.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

// The dialog is built but not shown here. That is why the name still reads "<Name>" although
// EditBotLine already holds Bot0: the record is loaded on showing, not in the constructor.
TEST_F(EditBotTest, ControlsStartFromTheirDesignValues)
{
    frmEditBot dialog;
    EXPECT_EQ(dialog.windowTitle(), "Edit Bot");
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // Expected sizes go through the same twips conversion as the dialog, so they hold at whatever
    // resolution the test runs. At 96 pixels per inch, 15 twips make a pixel, and 7335 by 1395
    // becomes 489 by 93.
    EXPECT_EQ(dialog.size(), TwipsRect(dialog, 0, 0, 7335, 1395).size());
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint));

    const struct
    {
        const char *name;
        QRect twips;
    } places[] = {
        {"txtName", {120, 360, 1575, 285}},     {"cboModel", {1920, 360, 1695, 315}},
        {"cboSkin", {3720, 360, 1815, 315}},    {"chkAccuracy", {5760, 120, 1335, 195}},
        {"slAccuracy", {5640, 360, 1575, 495}}, {"cmdOK", {5640, 960, 735, 375}},
        {"cmdCancel", {6480, 960, 735, 375}},
    };
    for (const auto &place : places) {
        const auto *control = dialog.findChild<QWidget *>(place.name);
        ASSERT_NE(control, nullptr) << place.name;
        const QRect &t = place.twips;
        EXPECT_EQ(control->geometry(), TwipsRect(dialog, t.x(), t.y(), t.width(), t.height()))
            << place.name;
    }

    // Only the position of a label is fixed. Its width depends on the font, so it is checked to be
    // at least as wide as its caption, which keeps the text from being cut off.
    const struct
    {
        QLabel *member;
        const char *name;
        const char *caption;
        int left;
    } labels[] = {
        {dialog.Label1, "Label1", "Name", 120},
        {dialog.Label2[0], "Label2_0", "Model", 1920},
        {dialog.Label2[1], "Label2_1", "Skin", 3720},
    };
    for (const auto &label : labels) {
        // Finding the label by name must give the very object the member points to; for the array
        // the index becomes part of the name, as in "Label2_1" for Label2[1].
        EXPECT_EQ(dialog.findChild<QLabel *>(label.name), label.member) << label.name;
        EXPECT_EQ(label.member->text(), label.caption);
        EXPECT_EQ(label.member->pos(), TwipsRect(dialog, label.left, 120, 0, 0).topLeft());
        EXPECT_GE(label.member->width(),
                  label.member->fontMetrics().horizontalAdvance(label.caption));
    }

    EXPECT_EQ(dialog.txtName->text(), "<Name>");
    EXPECT_EQ(dialog.cboModel->Text(), "<model>");
    EXPECT_EQ(dialog.cboSkin->Text(), "<skin>");
    EXPECT_EQ(dialog.chkAccuracy->text(), "Accuracy");
    // The design value is ticked, but loading a record without a usable accuracy unticks it, so
    // this holds only before the dialog is shown.
    EXPECT_EQ(dialog.chkAccuracy->Value(), 1);
    EXPECT_EQ(dialog.chkAccuracy->toolTip(), "Un-check this to use Bot Skill value");
    EXPECT_EQ(dialog.slAccuracy->minimum(), 0);
    EXPECT_EQ(dialog.slAccuracy->maximum(), 10);
    EXPECT_EQ(dialog.slAccuracy->Value(), 3);
    EXPECT_EQ(dialog.slAccuracy->singleStep(), 1);
    EXPECT_EQ(dialog.slAccuracy->pageStep(), 5);
    EXPECT_EQ(dialog.slAccuracy->tickInterval(), 1);
    EXPECT_EQ(dialog.slAccuracy->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(dialog.cmdOK->text(), "&OK");
    // QDialog presses a default or auto-default button on Enter. OK must be neither, since Enter
    // in a field is meant to move the focus on.
    EXPECT_FALSE(dialog.cmdOK->isDefault() || dialog.cmdOK->autoDefault());
    EXPECT_EQ(dialog.cmdCancel->text(), "&Cancel");
    EXPECT_TRUE(dialog.cmdCancel->Cancel());
}

TEST_F(EditBotTest, OpensCentredOnItsOwner)
{
    QWidget owner;
    owner.setGeometry(100, 100, 900, 700);
    owner.show();
    frmEditBot dialog(&owner);
    Open(dialog);
    // Manhattan length adds the horizontal and vertical distance, so two pixels in all are
    // allowed, enough for halving odd sizes. The frames are compared, title bars included.
    EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
              2);
}

// A launcher may give its page a font of its own; the dialog and its messages look like
// the page, not like the application around it.
TEST_F(EditBotTest, ShowsItsOwnersFont)
{
    QWidget window;
    auto *page = new QWidget(&window);
    QFont pageFont = page->font();
    pageFont.setPointSize(8);
    page->setFont(pageFont);
    // If the application's font were 8 points already, the checks below would pass without the
    // dialog taking anything from its owner.
    ASSERT_NE(QApplication::font().pointSize(), 8);
    window.show();

    frmEditBot dialog(page);
    Open(dialog);
    for (const QWidget *control : std::initializer_list<const QWidget *>{
             dialog.Label1, dialog.txtName, dialog.cboModel, dialog.chkAccuracy, dialog.cmdOK})
        EXPECT_EQ(control->font().pointSize(), 8) << control->objectName().toStdString();

    // An empty name is the quickest way to make OK raise a message. The answerer has to exist
    // before the click, because the click does not return until the message is closed.
    dialog.txtName->clear();
    MessageBoxAnswerer answer(QMessageBox::Ok);
    dialog.cmdOK->click();
    EXPECT_EQ(answer.Seen().font.pointSize(), 8);
}

TEST_F(EditBotTest, OpensInTheNameAndTabsInOrder)
{
    frmEditBot dialog;
    Open(dialog);
    QStringList visited = {FocusedControl(dialog)};
    // Seven presses visit each stop once and come back to the name, which proves that the order is
    // a closed ring. The slider comes before its check box, although the box stands above it.
    for (int i = 0; i < 7; ++i) {
        // The key goes to whatever holds the focus, which for a combo box is its line edit, just
        // as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(FocusedControl(dialog));
    }
    EXPECT_EQ(visited, QStringList({"txtName", "cboModel", "cboSkin", "cmdOK", "cmdCancel",
                                    "slAccuracy", "chkAccuracy", "txtName"}));
}

TEST_F(EditBotTest, EnterMovesTowardsOkWithoutPressingIt)
{
    frmEditBot dialog;
    Open(dialog);
    QStringList visited = {FocusedControl(dialog)};
    // Three presses go from the name to OK and no further; a fourth would land on the button
    // itself. The dialog still being visible and the record unchanged show that nothing was
    // pressed on the way.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited.append(FocusedControl(dialog));
    }
    EXPECT_EQ(visited, QStringList({"txtName", "cboModel", "cboSkin", "cmdOK"}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Globals::EditBotLine, kAddedBot);
}

// The fourth field decides the accuracy. Text that is no number, or a value that rounds to -1,
// leaves the box unticked, the slider at its design value 3 and the tip empty. Any other number
// ticks the box, is rounded with halves going to the even neighbour, and is then held within 0 to
// 10: "7.5" gives 8, "6.5" gives 6, "-0.5" gives 0 rather than -1, and "15" gives 10.
TEST_F(EditBotTest, OpensWithTheRecordsFields)
{
    const struct
    {
        const char *accuracyField; // nullptr: a record of three fields, as Add makes it
        int ticked;
        int slider;
        const char *tip;
    } cases[] = {
        // Field 3 of a three-field record is the skin, which is no number.
        {nullptr, 0, 3, ""},
        {"-1", 0, 3, ""},
        {"", 0, 3, ""},
        {"abc", 0, 3, ""},
        {"-1.4", 0, 3, ""}, // rounds to -1
        {"3", 1, 3, "Medium : 3"},
        {"15", 1, 10, "High : 10"},
        {"-3", 1, 0, "Low : 0"},
        {"7.5", 1, 8, "High : 8"},
        {"6.5", 1, 6, "Medium : 6"},
        {"-0.5", 1, 0, "Low : 0"},
        {"99999", 1, 10, "High : 10"},
        {"-99999", 1, 0, "Low : 0"},
        {"1e999", 1, 10, "High : 10"},
        {"-1e999", 1, 0, "Low : 0"},
    };
    for (const auto &c : cases) {
        const QString field = c.accuracyField ? QString::fromUtf8(c.accuracyField) : QString();
        Globals::EditBotLine = QStringLiteral("Vex\tpl_elexis.def\telexis_bikini");
        // A null field adds no tab, so the record really has three fields, while "" adds the tab
        // and makes an empty fourth one. Both must open alike, but they take different ways
        // through the record.
        if (c.accuracyField)
            Globals::EditBotLine += u'\t' + field;
        frmEditBot dialog;
        dialog.show();
        EXPECT_EQ(dialog.txtName->text(), "Vex");
        EXPECT_EQ(dialog.cboModel->Text(), "pl_elexis.def");
        EXPECT_EQ(dialog.cboSkin->Text(), "elexis_bikini");
        EXPECT_EQ(dialog.chkAccuracy->Value(), c.ticked) << field.toStdString();
        EXPECT_EQ(dialog.slAccuracy->Value(), c.slider) << field.toStdString();
        EXPECT_EQ(dialog.slAccuracy->toolTip(), c.tip) << field.toStdString();
    }
}

// The model is compared without regard to case but is not trimmed: "PL_JC.DEF" finds its skins,
// while " pl_jc.def" with its leading blank counts as unknown and gets an empty list. The skin's
// text is kept as the record has it, even when the list does not offer it.
TEST_F(EditBotTest, SkinListFollowsTheModel)
{
    const struct
    {
        const char *model;
        QStringList skins;
    } cases[] = {
        {"pl_blade.def", kBladeSkins}, {"PL_JC.DEF", kJcSkins}, {"Pl_Elexis.def", kElexisSkins},
        {"pl_other.def", {}},          {" pl_jc.def", {}},
    };
    for (const auto &c : cases) {
        Globals::EditBotLine = QStringLiteral("Bot0\t%1\tmy_skin").arg(c.model);
        frmEditBot dialog;
        dialog.show();
        EXPECT_EQ(Entries(*dialog.cboModel),
                  QStringList({"pl_blade.def", "pl_jc.def", "pl_elexis.def"}));
        EXPECT_EQ(dialog.cboModel->Text(), c.model);
        EXPECT_EQ(Entries(*dialog.cboSkin), c.skins) << c.model;
        EXPECT_EQ(dialog.cboSkin->Text(), "my_skin") << c.model;
    }
}

TEST_F(EditBotTest, LeavingTheModelRebuildsTheSkinsInTheCaseTyped)
{
    // The callback runs while ShowModal below is waiting, so everything the user does has to
    // happen in here, ending with a click that closes the dialog.
    ModalAnswerer answer([](QWidget &modal) {
        frmEditBot &dialog = EditBot(modal);
        dialog.cboModel->setFocus();
        // With the old text selected, the first key replaces it; otherwise the new name would be
        // added to "pl_blade.def".
        dialog.cboModel->lineEdit()->selectAll();
        QTest::keyClicks(dialog.cboModel, "PL_JC.DEF");
        EXPECT_EQ(Entries(*dialog.cboSkin), kBladeSkins); // not yet: the focus is still there
        QTest::keyClick(dialog.cboModel, Qt::Key_Tab);
        EXPECT_EQ(Entries(*dialog.cboSkin), kJcSkins);
        // Rebuilding the list must not touch the edit text, so the blade skin stays until the user
        // picks another, although the new list lacks it.
        EXPECT_EQ(dialog.cboSkin->Text(), "street_blade");
        dialog.cboSkin->SetText("jc_base3");
        dialog.cmdOK->click();
    });
    frmEditBot dialog;
    ShowModal(dialog);
    EXPECT_TRUE(answer.Answered());
    // The model is saved in the case typed, not in the spelling of the list, and the untouched
    // accuracy is written as -1.
    EXPECT_EQ(Globals::EditBotLine, "Bot0\tPL_JC.DEF\tjc_base3\t-1");
    EXPECT_FALSE(Globals::EditCancelled);
}

// The level names change between 2 and 3 and between 7 and 8: up to 2 is Low, 3 to 7 is Medium,
// and from 8 on it is High. The rows sit on both sides of each border.
TEST_F(EditBotTest, SliderChangeShowsTheLevelAndTicksAccuracy)
{
    Globals::EditBotLine = kAddedBot + QStringLiteral("\t-1");
    frmEditBot dialog;
    Open(dialog);
    // Each value differs from the one before it, starting from the 3 the dialog opens with, so
    // every row is a real change of the slider. A first row of 3 would change nothing.
    const struct
    {
        int value;
        const char *tip;
    } cases[] = {{2, "Low : 2"}, {3, "Medium : 3"}, {8, "High : 8"}, {7, "Medium : 7"}};
    for (const auto &c : cases) {
        // The box is cleared before each change, so that the tick seen afterwards can only come
        // from the slider.
        dialog.chkAccuracy->SetValue(0);
        dialog.slAccuracy->SetValue(c.value);
        EXPECT_EQ(dialog.slAccuracy->toolTip(), c.tip);
        EXPECT_EQ(dialog.chkAccuracy->Value(), 1) << c.value;
    }
    dialog.chkAccuracy->SetValue(0);
    dialog.slAccuracy->setFocus();
    // The slider stands at 7 from the last row, and one step to the left makes it 6: moving it by
    // key has to act like setting it from code.
    QTest::keyClick(dialog.slAccuracy, Qt::Key_Left);
    EXPECT_EQ(dialog.slAccuracy->toolTip(), "Medium : 6");
    EXPECT_EQ(dialog.chkAccuracy->Value(), 1);
}

// Blanks around a name or skin are dropped without a question; only those inside are asked about.
// An unticked box is written as -1, whereas a ticked one with the slider at 0 is written as 0, so
// the two stay apart when the record is read again.
TEST_F(EditBotTest, OkWritesTheTrimmedRecord)
{
    const struct
    {
        const char *name;
        const char *skin;
        int ticked;
        int slider;
        const char *record;
    } cases[] = {
        {"Bot0", "street_blade", 0, 3, "Bot0\tpl_blade.def\tstreet_blade\t-1"},
        {"  Ace  ", " blade_biker ", 1, 8, "Ace\tpl_blade.def\tblade_biker\t8"},
        {"Zero", "blade_base", 1, 0, "Zero\tpl_blade.def\tblade_base\t0"},
    };
    for (const auto &c : cases) {
        Globals::EditBotLine = kAddedBot;
        ModalAnswerer answer([&c](QWidget &modal) {
            frmEditBot &dialog = EditBot(modal);
            dialog.txtName->setText(c.name);
            dialog.cboSkin->SetText(c.skin);
            dialog.slAccuracy->SetValue(c.slider);
            // This has to come after the slider, since changing the slider ticks the box and would
            // override a row that wants it clear.
            dialog.chkAccuracy->SetValue(c.ticked);
            dialog.cmdOK->click();
        });
        frmEditBot dialog;
        ShowModal(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Globals::EditBotLine, c.record);
        EXPECT_FALSE(Globals::EditCancelled);
    }
}

// Each of the three texts is longer than the 32767 characters a signed 16-bit length can count.
// With three tabs and the one digit, the record is 120004 characters long and must come back
// without a cut.
TEST_F(EditBotTest, FieldsOfAnyLengthAreKeptWhole)
{
    const QString record = QStringList{QString(40000, u'n'), QString(40000, u'm'),
                                       QString(40000, u's'), QStringLiteral("5")}
                               .join(u'\t');
    Globals::EditBotLine = record;
    ModalAnswerer answer([](QWidget &modal) { EditBot(modal).cmdOK->click(); });
    frmEditBot dialog;
    ShowModal(dialog);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(Globals::EditBotLine.size(), record.size());
    EXPECT_EQ(Globals::EditBotLine, record);
}

TEST_F(EditBotTest, BlanksAreRemovedAfterAsking)
{
    ModalAnswerer answer([](QWidget &modal) {
        frmEditBot &dialog = EditBot(modal);
        dialog.txtName->setText("My Bot");
        dialog.cboSkin->SetText("street blade");
        dialog.cmdOK->click();
    });
    // Two answerers are at work: the one above presses OK in the dialog, and this one replies to
    // the question that OK raises. Both must be in place before ShowModal starts waiting.
    MessageBoxAnswerer question(QMessageBox::Ok);
    frmEditBot dialog;
    ShowModal(dialog);
    EXPECT_EQ(question.Seen().text, "Spaces are not allowed, all spaces will be removed");
    EXPECT_EQ(question.Seen().title, "Can't Have Spaces");
    EXPECT_EQ(question.Seen().icon, QMessageBox::Information);
    EXPECT_EQ(question.Seen().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // Blanks go from the skin as well as the name, so "street blade" becomes "streetblade", which
    // is joined and not matched to "street_blade".
    EXPECT_EQ(Globals::EditBotLine, "MyBot\tpl_blade.def\tstreetblade\t-1");
    EXPECT_FALSE(Globals::EditCancelled);
}

TEST_F(EditBotTest, CancellingTheBlankQuestionKeepsTheDialogOpen)
{
    const QString withBlank = QStringLiteral("My Bot\tpl_blade.def\tstreet_blade\t-1");
    ModalAnswerer answer([&withBlank](QWidget &modal) {
        frmEditBot &dialog = EditBot(modal);
        dialog.txtName->setText("My Bot");
        {
            // The inner block ends this answerer once the question is dealt with, so it plays no
            // part in the Cancel click that follows.
            MessageBoxAnswerer question(QMessageBox::Cancel);
            dialog.cmdOK->click();
        }
        EXPECT_TRUE(dialog.isVisible());
        // The record is already in the global, blank included, when the question is refused, and
        // closing with Cancel does not restore the old one. Whoever opened the dialog must
        // therefore look at EditCancelled before using the line.
        EXPECT_EQ(Globals::EditBotLine, withBlank);
        dialog.cmdCancel->click();
    });
    frmEditBot dialog;
    ShowModal(dialog);
    EXPECT_TRUE(Globals::EditCancelled);
    EXPECT_EQ(Globals::EditBotLine, withBlank);
}

// Only the first missing field is reported, in the order name, model, skin: the first row lacks a
// skin too but hears about the name. Blanks alone count as missing.
TEST_F(EditBotTest, MissingFieldsAreReportedInOrder)
{
    const struct
    {
        const char *name;
        const char *model;
        const char *skin;
        const char *message;
        const char *title;
    } cases[] = {
        {"  ", "<i>ce", "", "You need to enter a name", "No Name"},
        {"<b>Bold</b>", " ", "a & b", "You need to select a model", "No Model"},
        {"Q&lt;3", "pl_jc.def", "   ", "You need to select a skin", "No Skin"},
    };
    for (const auto &c : cases) {
        frmEditBot dialog;
        Open(dialog);
        dialog.txtName->setText(c.name);
        dialog.cboModel->SetText(c.model);
        dialog.cboSkin->SetText(c.skin);
        MessageBoxAnswerer answer(QMessageBox::Ok);
        dialog.cmdOK->click();
        EXPECT_EQ(answer.Seen().text, c.message);
        // Plain text keeps a message from being read as markup, which matters because the dialog
        // can quote typed letters in its messages.
        EXPECT_EQ(answer.Seen().textFormat, Qt::PlainText);
        EXPECT_EQ(answer.Seen().title, c.title);
        EXPECT_EQ(answer.Seen().icon, QMessageBox::Information);
        EXPECT_EQ(answer.Seen().buttons, QMessageBox::Ok);
        EXPECT_TRUE(dialog.isVisible()) << c.message;
        EXPECT_EQ(Globals::EditBotLine, kAddedBot);
    }
}

// The roster file is written in Windows-1252 (the tests' code page on Windows too): a letter
// beyond it would come back as "?".
TEST_F(EditBotTest, LettersTheRosterFileCannotKeepAreRefusedByName)
{
    // The expected letters are listed one by one with a blank between them. The skin is examined
    // like the name, and the last row shows that accented letters within the code page pass
    // without a message.
    const struct
    {
        const char *name;
        const char *skin;
        const char *notKept; // empty: accepted
    } cases[] = {
        {"Жук", "street_blade", "Ж у к"},
        {"Bot1", "blade_星", "星"},
        {"Ægir_Zoë", "blade_façade", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmEditBot dialog;
        Open(dialog);
        dialog.txtName->setText(QString::fromUtf8(c.name));
        dialog.cboSkin->SetText(QString::fromUtf8(c.skin));
        // An accepted record raises no message, so no answerer is made, and OK closes the dialog
        // directly.
        if (*c.notKept == '\0') {
            dialog.cmdOK->click();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(Globals::EditBotLine, QString::fromUtf8(c.name) + "\tpl_blade.def\t" +
                                                QString::fromUtf8(c.skin) + "\t-1");
            continue;
        }
        MessageBoxAnswerer answer(QMessageBox::Ok);
        dialog.cmdOK->click();
        EXPECT_EQ(answer.Seen().text, "The roster file keeps the letters of code page "
                                      "Windows-1252 only, so these would be lost: " +
                                          QString::fromUtf8(c.notKept) +
                                          "\nReplace them in the name, model or skin.");
        EXPECT_EQ(answer.Seen().title, "Letters Not Kept");
        EXPECT_TRUE(dialog.isVisible());
        // The refusal comes before anything is written, unlike the question about blanks, which
        // leaves the new record in the global.
        EXPECT_EQ(Globals::EditBotLine, kAddedBot);
    }
}

TEST_F(EditBotTest, EveryCloseButOkCancels)
{
    const struct
    {
        const char *how;
        std::function<void(frmEditBot &)> close;
    } cases[] = {
        {"Cancel", [](frmEditBot &dialog) { dialog.cmdCancel->click(); }},
        {"Escape", [](frmEditBot &dialog) { QTest::keyClick(dialog.txtName, Qt::Key_Escape); }},
        {"window", [](frmEditBot &dialog) { dialog.close(); }},
    };
    for (const auto &c : cases) {
        // Without this reset the true left by the first way of closing would satisfy the check for
        // the other two.
        Globals::EditCancelled = false;
        ModalAnswerer answer([&c](QWidget &modal) {
            frmEditBot &dialog = EditBot(modal);
            // An edit is pending when the dialog closes, so the unchanged record below proves that
            // it was dropped and not merely that there was nothing to save.
            dialog.txtName->setText("Changed");
            c.close(dialog);
        });
        frmEditBot dialog;
        ShowModal(dialog);
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(Globals::EditCancelled) << c.how;
        EXPECT_EQ(Globals::EditBotLine, kAddedBot) << c.how;
    }
}

} // namespace
} // namespace KorvaleAddin
