#pragma once

#include "support/UserSettings.h"

#include <KorvaleAddin/TaLmIrE.h>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace KorvaleAddin::Testing {

/// A fresh add-in in a temporary game folder (the current folder, as a launcher's is) with
/// an empty settings store of its own.
class AddinTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_game.isValid() && settings.IsValid());
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_game.path());
        QDir().mkdir(QStringLiteral("Talmire"));
        addin = std::make_unique<TaLmIrE>();
    }
    void TearDown() override
    {
        addin.reset();
        QDir::setCurrent(m_previousFolder);
    }

    template <typename Child> Child *child(const char *name) const
    {
        Child *found = addin->findChild<Child *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    UserSettings settings;
    std::unique_ptr<TaLmIrE> addin;

private:
    QTemporaryDir m_game;
    QString m_previousFolder;
};

} // namespace KorvaleAddin::Testing
