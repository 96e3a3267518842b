// The library as a host loads it: the catalogues are built into the shared library only.
#include "support/ModalAnswerer.h"
#include "support/UserSettings.h"

#include <KorvaleAddin/TaLmIrE.h>
#include <KorvaleAddin/Translations.h>

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaClassInfo>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KorvaleAddin;
using KorvaleAddin::Testing::MessageBoxAnswerer;
using KorvaleAddin::Testing::ModalAnswerer;

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);

// The text a person reads on a control: its caption, or its tip where it shows none.
QString Caption(const QWidget &control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(&control))
        return label->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(&control))
        return frame->title();
    if (auto *text = qobject_cast<const QLineEdit *>(&control))
        return text->text();
    return control.toolTip();
}

struct Shown
{
    const char *control;
    const char *english;
    const char *german;
};

// A representative set of the page's texts: captions of each kind, a tip, the skill tip.
const Shown kPageTexts[] = {
    {"chkUseMod", "When this mod is selected use these additonal options",
     "Zusatzoptionen nutzen, wenn diese Mod gewählt ist"},
    {"Frame2", "Bot Skill", "Bot-Stärke"},
    {"Label3", "Easy", "Leicht"},
    {"lblBotNum", "Number of Bots", "Bot-Anzahl"},
    {"nbBotNum", "Select the number of bots to spawn", "Anzahl der Bots auswählen, die erscheinen"},
    {"slBotSkill", "Easy : 1", "Leicht: 1"},
    {"cmdAddBot", "&Add", "&Neu"},
    {"cmdEditBot", "&Edit", "Än&dern"},
};

// Runs a test's body in a game folder (the current folder, as a launcher's is) and a settings
// store of its own.
class Sandbox
{
public:
    Sandbox()
    {
        EXPECT_TRUE(m_game.isValid() && m_settings.IsValid());
        QDir::setCurrent(m_game.path());
        QDir().mkdir(QStringLiteral("Talmire"));
    }
    ~Sandbox() { QDir::setCurrent(m_previousFolder); }
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    /// Every file of the game folder, by its path there, with its bytes, and every stored
    /// setting with its text.
    QStringList Files() const
    {
        QStringList files;
        QDirIterator it(m_game.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            files << QDir(m_game.path()).relativeFilePath(file.fileName())
                  << QString::fromLatin1(file.readAll().toHex());
        }
        for (const QString &key : m_settings.AddinKeys())
            files << key << m_settings.AddinSetting(key);
        return files;
    }

private:
    QString m_previousFolder = QDir::currentPath();
    QTemporaryDir m_game;
    KorvaleAddin::Testing::UserSettings m_settings;
};

/// Each test starts from English: the C locale and no catalogue of ours.
class TranslationsTest : public testing::Test
{
protected:
    void TearDown() override { UseLocale(QLocale::c()); }

    // Switches to locale and loads the library's catalogue for it.
    static bool UseLocale(const QLocale &locale)
    {
        QLocale::setDefault(locale);
        return installTranslations();
    }

    static QString Text(const QObject &page, const char *control)
    {
        const auto *found = page.findChild<QWidget *>(QLatin1String(control));
        return found ? Caption(*found) : QStringLiteral("<no %1>").arg(QLatin1String(control));
    }

    static void Click(const QObject &page, const char *button)
    {
        page.findChild<QAbstractButton *>(QLatin1String(button))->click();
    }

    // What the library hands to launchers, the game and the disk for the same use of a
    // page, with the page's members and descriptions as containers read them.
    static QStringList WhatProgramsReceive()
    {
        Sandbox sandbox;
        QStringList received;
        {
            TaLmIrE page;
            Click(page, "chkArena");
            QString bot = QStringLiteral("Bot0 pl_blade.def blade_base 5");
            page.AddBot(bot);
            page.SaveData();
            page.StartGame();
            received << page.ComLineBeforeMap() << page.ComLineAfterMap()
                     << page.ServerCFGFileBeforeMap() << page.ServerCFGFileAfterMap()
                     << QString::number(page.DMFlags()) << page.MODDir();
            const QMetaObject &meta = *page.metaObject();
            for (int i = 0; i < meta.classInfoCount(); ++i)
                received << QLatin1String(meta.classInfo(i).name()) +
                                QLatin1String(meta.classInfo(i).value());
            for (int i = 0; i < meta.propertyCount(); ++i)
                received << QLatin1String(meta.property(i).name());
            for (int i = 0; i < meta.methodCount(); ++i)
                received << QString::fromLatin1(meta.method(i).methodSignature());
        }
        return received + sandbox.Files();
    }
};

} // namespace

TEST_F(TranslationsTest, EnglishHasNoCatalogueAndShowsTheTextsAsWritten)
{
    Sandbox sandbox;
    for (const QLocale &english :
         {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        EXPECT_FALSE(UseLocale(english)) << english.name().toStdString();
        TaLmIrE page;
        for (const Shown &shown : kPageTexts)
            EXPECT_EQ(Text(page, shown.control), QString::fromUtf8(shown.english)) << shown.control;
    }
}

TEST_F(TranslationsTest, TheGermanCatalogueTranslatesThePage)
{
    ASSERT_TRUE(UseLocale(kGerman));
    Sandbox sandbox;
    TaLmIrE page;
    for (const Shown &shown : kPageTexts)
        EXPECT_EQ(Text(page, shown.control), QString::fromUtf8(shown.german)) << shown.control;
}

TEST_F(TranslationsTest, ASecondCallReplacesTheCatalogue)
{
    ASSERT_TRUE(UseLocale(kGerman));
    ASSERT_TRUE(installTranslations());
    EXPECT_FALSE(installTranslations(QLocale::c()));
    Sandbox sandbox;
    TaLmIrE page;
    EXPECT_EQ(Text(page, "Frame2"), QStringLiteral("Bot Skill"));
}

TEST_F(TranslationsTest, TheGermanCatalogueTranslatesTheDialogAndItsMessageBoxes)
{
    ASSERT_TRUE(UseLocale(kGerman));
    Sandbox sandbox;
    TaLmIrE page;
    QStringList dialogTexts;
    ModalAnswerer dialog([&](QWidget &editor) {
        dialogTexts << editor.windowTitle();
        for (const char *control : {"Label1", "Label2_0", "Label2_1", "chkAccuracy", "cmdCancel"})
            dialogTexts << Caption(*editor.findChild<QWidget *>(QLatin1String(control)));
        dialogTexts << editor.findChild<QWidget *>(QStringLiteral("chkAccuracy"))->toolTip();
        auto *accuracy = editor.findChild<QSlider *>(QStringLiteral("slAccuracy"));
        accuracy->setValue(9);
        dialogTexts << accuracy->toolTip();
        editor.findChild<QLineEdit *>(QStringLiteral("txtName"))->clear();
        editor.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
        editor.findChild<QAbstractButton *>(QStringLiteral("cmdCancel"))->click();
    });
    MessageBoxAnswerer noName(QMessageBox::Ok);
    Click(page, "cmdAddBot");

    ASSERT_TRUE(dialog.Answered() && noName.Answered());
    EXPECT_EQ(dialogTexts,
              QStringList({"Bot bearbeiten", "Name", "Modell", "Skin", "Präzision", "&Abbruch",
                           "Abwählen, um die Bot-Stärke zu verwenden", "Hoch: 9"}));
    EXPECT_EQ(noName.Seen().title, QStringLiteral("Kein Name"));
    EXPECT_EQ(noName.Seen().text, QStringLiteral("Du musst einen Namen eingeben"));

    // The roster's question keeps the bot's name as written, whatever it holds.
    QString bot = QStringLiteral("%1&<b>Bot\tpl_jc.def\tjc_base\t-1");
    page.AddBot(bot);
    page.findChild<QListWidget *>(QStringLiteral("lstBots"))->setCurrentRow(0);
    MessageBoxAnswerer remove(QMessageBox::No);
    Click(page, "cmdRemoveBot");
    ASSERT_TRUE(remove.Answered());
    EXPECT_EQ(remove.Seen().title, QStringLiteral("Bot entfernen?"));
    EXPECT_EQ(remove.Seen().text, QStringLiteral("Bot „%1&<b>Bot“ entfernen?\r\nBist du sicher?"));
}

TEST_F(TranslationsTest, WhatProgramsReceiveIsTheSameInGerman)
{
    const QStringList english = WhatProgramsReceive();
    ASSERT_TRUE(UseLocale(kGerman));
    EXPECT_EQ(WhatProgramsReceive(), english);
    // The runs compared the roster file and the settings store too.
    EXPECT_TRUE(english.contains(QStringLiteral("Talmire/botnames.cfg")));
    EXPECT_TRUE(english.contains(QStringLiteral("Use Mod"))) << english.join(u'\n').toStdString();
}
