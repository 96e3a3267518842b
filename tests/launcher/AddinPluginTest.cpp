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
using KorvaleAddin::AddinPlugin;
using KorvaleAddin::CallType;

class AddinPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        plugin = qobject_cast<AddinPlugin *>(loader.instance());
        ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
    }

    std::unique_ptr<QWidget> Create(const QString &name)
    {
        AddinError error;
        std::unique_ptr<QWidget> control(plugin->CreateControl(name, nullptr, error));
        EXPECT_EQ(error.number, 0) << error.description.toStdString();
        return control;
    }

    QPluginLoader loader{QStringLiteral(KORVALE_PLUGIN_FILE)};
    AddinPlugin *plugin = nullptr;
};

TEST_F(AddinPluginTest, TheMetadataListsTheControlsItCreates)
{
    QStringList listed;
    for (const QJsonValue &name :
         loader.metaData().value("MetaData").toObject().value("Controls").toArray())
        listed << name.toString();

    listed.sort();
    EXPECT_EQ(listed, plugin->ControlNames());
    for (const QString &name : listed)
        EXPECT_NE(Create(name), nullptr) << name.toStdString();
}

TEST_F(AddinPluginTest, FailuresComeBackAsErrors)
{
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

    const std::unique_ptr<QWidget> second = Create("KorvaleAddin.TaLmIrE");
    EXPECT_TRUE(plugin->ReadProperties(*second, saved, error));
    QVariantList none;
    EXPECT_EQ(plugin->CallByName(*second, "MODDir", CallType::Get, none, error), "Skirmish");
    EXPECT_TRUE(plugin->ReadProperties(*second, QByteArray(), error)); // placed anew
    EXPECT_EQ(error.number, 0);
}

} // namespace

} // namespace KorvaleLauncher
