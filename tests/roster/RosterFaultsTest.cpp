#include "common/TextFile.h"
#include "hosting/ListBox.h"
#include "roster/RosterCommands.h"
#include "support/FileFaults.h"
#include "support/ModalAnswerer.h"

#include <KorvaleAddin/Error.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

#ifdef Q_OS_LINUX

namespace {

const QString kRoster = QStringLiteral("Talmire/botnames.cfg");
const QStringList kOldRoster = {QStringLiteral("Ashgrove\tpl_blade.def\tblade_biker\t7"),
                                QStringLiteral("Quillon\tpl_jc.def\tjc_base3\t5")};
const QStringList kNewRoster = kOldRoster + QStringList{QStringLiteral("Marrow\tpl_elexis.def")};

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void Remove(const QString &path)
{
    QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
}

// Every file and folder under the current folder, with each file's bytes.
QMap<QString, QByteArray> FolderContents()
{
    QMap<QString, QByteArray> contents;
    QDirIterator entries(QStringLiteral("."),
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        QFile file(entry.filePath());
        contents[entry.filePath()] = entry.isDir()                    ? QByteArray("<folder>")
                                     : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                      : QByteArray("<unreadable>");
    }
    return contents;
}

// The files and folders that differ between two looks at the folder.
QStringList Changed(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList changed;
    for (auto entry = after.cbegin(); entry != after.cend(); ++entry) {
        if (before.value(entry.key(), QByteArray("<none>")) != entry.value())
            changed.append(entry.key());
    }
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
        if (!after.contains(entry.key()))
            changed.append(entry.key());
    }
    return changed;
}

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

// How the fault refuses the program's access to the files, while the roster is loaded and
// written; the names say which fault of the table each stands for.
enum Refusal : unsigned {
    None = 0,
    AsAUser = 1,       // permission bits count (the tests run as root)
    ReadOnlyMount = 2, // the game folder is read-only
    DiskFull = 4,      // a file may not grow past the old roster's size
};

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
        WriteFile(kRoster, TextFile::EncodeLines(kOldRoster));
        fault.make();
        const QMap<QString, QByteArray> before = FolderContents();

        std::optional<ActingAsAUser> user;
        std::optional<ReadOnlyFolder> readOnly;
        if (fault.refusal & AsAUser)
            user.emplace(m_game.path());
        if (fault.refusal & ReadOnlyMount)
            readOnly.emplace(m_game.path());
        if ((user && !user->Active()) || (readOnly && !readOnly->Active())) {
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
        readOnly.reset();
        user.reset();
        const QMap<QString, QByteArray> after = FolderContents();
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

QByteArray RandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(75);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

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
        {"missing file", [] { Remove(kRoster); }, None, 0, nullptr, true},
        {"missing mod folder", [] { Remove(QStringLiteral("Talmire")); }, None, 0, nullptr, false},
        {"folder where the file should be",
         [] {
             Remove(kRoster);
             QDir().mkdir(kRoster);
         },
         None, 0, "it is a folder, not a file", false},
        {"file where the mod folder should be",
         [] {
             Remove(QStringLiteral("Talmire"));
             WriteFile(QStringLiteral("Talmire"), "not a folder");
         },
         None, 0, nullptr, false},
        {"random bytes", [] { WriteFile(kRoster, RandomBytes(64 * 1024)); }, None, -1, nullptr,
         true},
        {"NUL bytes", [] { WriteFile(kRoster, QByteArray(4096, '\0')); }, None, 1, nullptr, true},
        {"a line of 10 MB", [] { WriteFile(kRoster, QByteArray(10 << 20, 'x')); }, None, 1, nullptr,
         true},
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

#endif
