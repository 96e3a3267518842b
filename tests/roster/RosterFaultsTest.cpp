#include "common/TextFile.h"
#include "roster/RosterCommands.h"
#include "support/FileFaults.h"
#include "support/Files.h"
#include "support/ModalAnswerer.h"
#include "widgets/ListBox.h"

#include <KorvaleAddin/Error.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

#ifdef Q_OS_LINUX // permission bits, read-only mounts, full disks: Linux's refusals

namespace {

const QString kRoster = QStringLiteral("Talmire/botnames.cfg");
const QStringList kOldRoster = {QStringLiteral("Ashgrove\tpl_blade.def\tblade_biker\t7"),
                                QStringLiteral("Quillon\tpl_jc.def\tjc_base3\t5")};
const QStringList kNewRoster = kOldRoster + QStringList{QStringLiteral("Marrow\tpl_elexis.def")};

// A message where none is expected fails the case instead of waiting for an answer.
void FailOnAMessage(QTimer &timer)
{
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "an unexpected message";
            modal->close();
        }
    });
    timer.start(std::chrono::seconds(5));
}

struct RosterFault
{
    const char *name;
    std::function<void()> make; // in the game folder, whose mod Talmire holds the old roster
    unsigned refusal;
    // Loading: the records it gives, or any number when negative; or an error naming the
    // roster file and saying this.
    int loaded;
    const char *loadError;
    // Writing: the new roster replaces the file, or the user is told and nothing changes.
    bool written;
};

// The roster of a mod in a temporary game folder, loaded and written by the add-in's roster
// commands, as the add-in's LoadData and StartGame do.
class RosterFaults : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_game.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_game.path());
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    void Check(const RosterFault &fault)
    {
        SCOPED_TRACE(fault.name);
        for (const QFileInfo &entry : QDir().entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            Remove(entry.filePath());
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("Talmire")));
        ASSERT_TRUE(WriteFile(kRoster, TextFile::EncodeLines(kOldRoster)));
        fault.make();
        const FolderSnapshot before = Snapshot(QStringLiteral("."));

        std::optional<Refusals> refusals(std::in_place, fault.refusal, m_game.path());
        if (!refusals->Active()) {
            std::cout << "[ SKIPPED  ] " << fault.name << ": this machine cannot cause it\n";
            return;
        }

        list->clear();
        try {
            roster.Load(QStringLiteral("Talmire"));
            EXPECT_EQ(fault.loadError, nullptr) << "loaded with no error";
            if (fault.loaded >= 0) {
                EXPECT_EQ(list->ListCount(), fault.loaded);
            }
        } catch (const Error &error) {
            const std::string description = error.description().toStdString();
            ASSERT_NE(fault.loadError, nullptr) << description;
            EXPECT_EQ(error.number(), ErrorNumber::PathFileAccess);
            EXPECT_TRUE(error.description().contains(QFileInfo(kRoster).absoluteFilePath()))
                << description;
            EXPECT_TRUE(error.description().contains(QLatin1String(fault.loadError)))
                << description;
        }

        list->clear();
        for (const QString &record : kNewRoster)
            list->AddItem(record);
        std::optional<MessageBoxAnswerer> message;
        QTimer unexpectedMessage;
        if (fault.written)
            FailOnAMessage(unexpectedMessage);
        else
            message.emplace(QMessageBox::Ok);
        {
            std::optional<FileSizeLimit> diskFull;
            if (fault.refusal & DiskFull)
                diskFull.emplace(TextFile::EncodeLines(kOldRoster).size());
            roster.Write(QStringLiteral("Talmire"));
        }
        refusals.reset();
        const FolderSnapshot after = Snapshot(QStringLiteral("."));
        if (fault.written) {
            EXPECT_EQ(Changed(before, after), QStringList{QStringLiteral("./") + kRoster});
            EXPECT_EQ(after.value(QStringLiteral("./") + kRoster),
                      TextFile::EncodeLines(kNewRoster));
        } else {
            EXPECT_EQ(message->Seen().text, QStringLiteral("Error writing 'botnames.cfg'"));
            EXPECT_EQ(Changed(before, after), QStringList()) << "a failed write changed them";
        }
    }

    QWidget window;
    ListBox *list = new ListBox(&window);
    QPushButton *add = new QPushButton(&window);
    QPushButton *remove = new QPushButton(&window);
    QPushButton *edit = new QPushButton(&window);
    RosterCommands roster{window,  *list, *add,
                          *remove, *edit, [] { FAIL() << "no editor was expected"; }};

private:
    QTemporaryDir m_game;
    QString m_previous;
};

void Permit(const QString &path, QFile::Permissions permissions)
{
    QFile::setPermissions(path, permissions);
}

constexpr QFile::Permissions kReadOnly = QFile::ReadOwner;
constexpr QFile::Permissions kClosedFolder = QFile::ReadOwner | QFile::ExeOwner;

} // namespace

// One row of the fault table: what loading and writing the roster do under each fault, and
// that a failed write leaves every file as it was.
TEST_F(RosterFaults, EachFaultIsReportedAndLosesNothing)
{
    const RosterFault faults[] = {
        {"missing file", [] { Remove(kRoster); }, NoRefusal, 0, nullptr, true},
        {"missing mod folder", [] { Remove(QStringLiteral("Talmire")); }, NoRefusal, 0, nullptr,
         false},
        {"folder where the file should be",
         [] {
             Remove(kRoster);
             QDir().mkdir(kRoster);
         },
         NoRefusal, 0, "it is a folder, not a file", false},
        {"file where the mod folder should be",
         [] {
             Remove(QStringLiteral("Talmire"));
             ASSERT_TRUE(WriteFile(QStringLiteral("Talmire"), "not a folder"));
         },
         NoRefusal, 0, nullptr, false},
        {"random bytes", [] { ASSERT_TRUE(WriteFile(kRoster, RandomBytes(64 * 1024))); }, NoRefusal,
         -1, nullptr, true},
        {"NUL bytes", [] { ASSERT_TRUE(WriteFile(kRoster, QByteArray(4096, '\0'))); }, NoRefusal, 1,
         nullptr, true},
        {"a line of 10 MB", [] { ASSERT_TRUE(WriteFile(kRoster, QByteArray(10 << 20, 'x'))); },
         NoRefusal, 1, nullptr, true},
        {"unreadable file", [] { Permit(kRoster, {}); }, AsAUser, 0, "Permission denied", false},
        {"read-only file", [] { Permit(kRoster, kReadOnly); }, AsAUser, 2, nullptr, false},
        {"read-only file system", [] {}, ReadOnlyMount, 2, nullptr, false},
        {"disk full", [] {}, DiskFull, 2, nullptr, false},
        {"disk full, in a folder that refuses new files",
         [] { Permit(QStringLiteral("Talmire"), kClosedFolder); }, AsAUser | DiskFull, 2, nullptr,
         false},
    };
    for (const RosterFault &fault : faults) {
        Check(fault);
        Permit(QStringLiteral("Talmire"), kClosedFolder | QFile::WriteOwner);
    }
}

// The table's row for a roster of 200 MB, a longer check (see the README).
TEST_F(RosterFaults, DISABLED_AFileOf200MB)
{
    Check({"random bytes, 200 MB", [] { ASSERT_TRUE(WriteFile(kRoster, RandomBytes(200 << 20))); },
           NoRefusal, -1, nullptr, true});
}

#endif
