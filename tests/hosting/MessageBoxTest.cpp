#include "hosting/MessageBox.h"

#include "support/ModalAnswerer.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

TEST(ShowMessageBox, ShowsARealBoxAndReturnsTheButtonPressed)
{
    const struct
    {
        MsgBoxButtons buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton pressed;
        MsgBoxResult result;
    } cases[] = {
        {MsgBoxButtons::Ok, QMessageBox::Ok, QMessageBox::Ok, MsgBoxResult::Ok},
        {MsgBoxButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
         MsgBoxResult::Ok},
        {MsgBoxButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
         MsgBoxResult::Cancel},
        {MsgBoxButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
         MsgBoxResult::Yes},
        {MsgBoxButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         MsgBoxResult::No},
    };
    for (const auto &c : cases) {
        MessageBoxAnswerer answer(c.pressed);
        EXPECT_EQ(ShowMessageBox(nullptr, QStringLiteral("Remove bot 'Bot0'\r\nAre you sure?"),
                                 c.buttons, MsgBoxIcon::Question, QStringLiteral("Remove Bot?")),
                  c.result);
        EXPECT_EQ(answer.Seen().text, QStringLiteral("Remove bot 'Bot0'\r\nAre you sure?"));
        EXPECT_EQ(answer.Seen().title, QStringLiteral("Remove Bot?"));
        EXPECT_EQ(answer.Seen().icon, QMessageBox::Question);
        EXPECT_EQ(answer.Seen().buttons, c.shown);
    }
}

TEST(ShowMessageBox, WithoutATitleShowsTheLibrarysTitle)
{
    MessageBoxAnswerer answer(QMessageBox::Ok);
    ShowMessageBox(nullptr, QStringLiteral("Error writing 'botnames.cfg'"), MsgBoxButtons::Ok,
                   MsgBoxIcon::Information);
    EXPECT_EQ(answer.Seen().title, QStringLiteral("KorvaleAddin"));
    EXPECT_EQ(answer.Seen().icon, QMessageBox::Information);
}

TEST(ShowMessageBox, EscapeAnswersNoOrCancel)
{
    const struct
    {
        MsgBoxButtons buttons;
        MsgBoxResult result;
    } cases[] = {{MsgBoxButtons::YesNo, MsgBoxResult::No},
                 {MsgBoxButtons::OkCancel, MsgBoxResult::Cancel},
                 {MsgBoxButtons::Ok, MsgBoxResult::Ok}};
    for (const auto &c : cases) {
        ModalAnswerer answer([](QWidget &box) { QTest::keyClick(&box, Qt::Key_Escape); });
        EXPECT_EQ(ShowMessageBox(nullptr, QStringLiteral("?"), c.buttons, MsgBoxIcon::Question),
                  c.result);
    }
}

TEST(ShowModal, ReturnsWhenTheDialogHasClosedAndAnswersGoInOrder)
{
    // The dialog asks a question of its own while it is open, as the Edit Bot dialog does.
    QDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    MsgBoxResult asked = MsgBoxResult::Cancel;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        asked = ShowMessageBox(&dialog, QStringLiteral("Spaces are not allowed"),
                               MsgBoxButtons::OkCancel, MsgBoxIcon::Information);
        dialog.accept();
    });

    ModalAnswerer pressOk([&](QWidget &modal) {
        EXPECT_EQ(&modal, &dialog);
        ok->click();
    });
    MessageBoxAnswerer answerQuestion(QMessageBox::Ok);
    ShowModal(dialog);

    EXPECT_TRUE(pressOk.Answered());
    EXPECT_EQ(answerQuestion.Seen().text, QStringLiteral("Spaces are not allowed"));
    EXPECT_EQ(asked, MsgBoxResult::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}
