#include "files/PlainFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

bool Write(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("Ashgrove\n") == 9;
}

} // namespace

// The system ends a path at a NUL, so what stands before it would pass for the file: such a
// name is refused, whatever stands there.
TEST(PlainFileTest, ANameHoldingANulIsRefused)
{
    QTemporaryDir game;
    const QString notes = QDir(game.path()).filePath("notes.txt");
    ASSERT_TRUE(Write(notes));
    const QString nul(QChar(0));
    for (const QString &path : {notes + nul + "x/botnames.cfg", notes + nul,
                                QDir(game.path()).filePath("missing") + nul + "x"})
        EXPECT_EQ(PlainFile::Refusal(path), "its name holds a NUL character");
    EXPECT_EQ(PlainFile::Refusal(notes), "");
}

#ifdef Q_OS_UNIX // the links are made here; under Wine, tests/windows/links.sh makes them

// What an open file decides is where the system says it is, after it was opened: a link
// out of the folder is named, one that stays in it is not, nor anything in a folder that is
// itself a link.
TEST(PlainFileTest, AnOpenFileOutsideItsFolderIsRefused)
{
    QTemporaryDir game;
    const QDir root(game.path());
    ASSERT_TRUE(root.mkpath("mod/bots") && root.mkpath("home") && root.mkpath("disk2/mod"));
    const QString outside = root.filePath("home/.bashrc");
    ASSERT_TRUE(Write(outside) && Write(root.filePath("mod/bots/main.cfg")) &&
                Write(root.filePath("mod/plain.cfg")) &&
                Write(root.filePath("disk2/mod/kept.cfg")));
    ASSERT_TRUE(QFile::link(outside, root.filePath("mod/out.cfg")));
    ASSERT_TRUE(QFile::link("bots/main.cfg", root.filePath("mod/in.cfg")));
    ASSERT_TRUE(QFile::link(root.filePath("disk2/mod"), root.filePath("linked")));
    const QString leadsOut =
        "it leads to '" + QFileInfo(outside).canonicalFilePath() + "', outside its folder";
    const struct
    {
        const char *file;
        QString refusal;
    } cases[] = {
        {"mod/plain.cfg", ""},
        {"mod/in.cfg", ""},
        {"mod/out.cfg", leadsOut},
        {"linked/kept.cfg", ""},
    };
    for (const auto &c : cases) {
        QFile file(root.filePath(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_EQ(PlainFile::OpenedRefusal(file), c.refusal) << c.file;
    }
}

#endif
