// The installed Designer plugin as Qt Designer loads it: this program does not link the
// library, so the plugin must find it by itself, and sees the controls only as Qt does.
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QSet>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The plugins are loaded once, before the first test, and the tests share the static lists. They
// only read them, so they can run in any order.
class DesignerPluginTest : public testing::Test
{
protected:
    // Every plugin in the folder, as Designer scans it; exactly one must be ours.
    static void SetUpTestSuite()
    {
        const QDir folder(qEnvironmentVariable("KORVALE_DESIGNER_PLUGINS"));
        for (const QString &file : folder.entryList(QDir::Files)) {
            auto loader = std::make_unique<QPluginLoader>(folder.filePath(file));
            // instance() loads the library and gives null on failure, which qobject_cast passes
            // on. A file that does not load and a plugin without this interface therefore both end
            // in the failure below.
            if (auto *collection =
                    qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader->instance())) {
                controls += collection->customWidgets();
                // Only accepted plugins are kept, so the size of this list tells how many the
                // folder holds.
                loaders.push_back(std::move(loader));
            } else {
                ADD_FAILURE() << file.toStdString() << ": " << loader->errorString().toStdString();
            }
        }
    }

    // The name includes the namespace. An unknown name gives null, so callers assert on the result
    // before using it.
    static QDesignerCustomWidgetInterface *Control(const QString &name)
    {
        // as_const keeps the loop from detaching the shared list.
        for (QDesignerCustomWidgetInterface *control : std::as_const(controls)) {
            if (control->name() == name)
                return control;
        }
        return nullptr;
    }

    static inline std::vector<std::unique_ptr<QPluginLoader>> loaders;
    static inline QList<QDesignerCustomWidgetInterface *> controls;
};

constexpr const char *kNames[] = {"KorvaleAddin::TaLmIrE", "KorvaleAddin::KorvaleNumberBox"};

TEST_F(DesignerPluginTest, OffersBothControlsInTheKorvaleGroup)
{
    // Both counts are asserted before any lookup: one plugin file has to offer the two controls,
    // with nothing else beside them.
    ASSERT_EQ(loaders.size(), 1u);
    ASSERT_EQ(controls.size(), 2);
    const struct
    {
        const char *name;
        const char *includeFile;
        const char *textProperty; // data, never translated
    } cases[] = {
        {kNames[0], "KorvaleAddin/TaLmIrE.h", "MODDir"},
        {kNames[1], "KorvaleAddin/KorvaleNumberBox.h", "Value"},
    };
    for (const auto &c : cases) {
        QDesignerCustomWidgetInterface *control = Control(QLatin1String(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->includeFile(), QLatin1String(c.includeFile));
        EXPECT_EQ(control->group(), "Korvale");
        EXPECT_FALSE(control->isContainer()) << c.name;
        const QString domXml = control->domXml();
        EXPECT_TRUE(domXml.contains(QStringLiteral("class=\"%1\"").arg(c.name))) << c.name;
        EXPECT_TRUE(domXml.contains(
            QStringLiteral("name=\"%1\" notr=\"true\"").arg(QLatin1String(c.textProperty))))
            << c.name;

        // The tips are the control's own description.
        const std::unique_ptr<QWidget> widget(control->createWidget(nullptr));
        // The class is known here only through its meta-object, since its header is not included.
        const QMetaObject &meta = *widget->metaObject();
        const QString description =
            QString::fromUtf8(meta.classInfo(meta.indexOfClassInfo("Description")).value());
        // A class without a Description gives an empty text here. Without this check, empty tips
        // would equal it and pass.
        EXPECT_FALSE(description.isEmpty()) << c.name;
        EXPECT_EQ(control->toolTip(), description) << c.name;
        EXPECT_EQ(control->whatsThis(), description) << c.name;
    }
}

TEST_F(DesignerPluginTest, ToolboxPicturesAreSixteenByFifteenInSixteenColours)
{
    QSet<QByteArray> pictures;
    for (const char *name : kNames) {
        const QDesignerCustomWidgetInterface *control = Control(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        const QIcon icon = control->icon();
        // With exactly one size on offer, the picture taken below at that size is not scaled, and
        // its colours are those of the file.
        ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 15)}) << name;
        const QImage picture = icon.pixmap(QSize(16, 15)).toImage();
        // QRgb includes alpha, so a transparent pixel counts as a colour of its own.
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y));
        }
        EXPECT_LE(colours.size(), 16) << name;
        // QByteArray copies the pixels, which it must, as the image is gone at the end of this
        // pass. Equal pictures would fall together in the set and leave one entry.
        pictures.insert(
            QByteArray(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 2); // one of its own for each control
}

// The saved properties, as Designer's property editor shows them: designable, of a type it
// edits, with a new instance's values.
TEST_F(DesignerPluginTest, CreatesNewInstancesWithTheirSavedPropertiesDesignable)
{
    QWidget page;
    // An unusual size, so that the Font case below shows a new box taking its font from the
    // container rather than from the application.
    page.setFont(QFont(QStringLiteral("Serif"), 13)); // the container's ambient font
    const struct
    {
        const char *control;
        const char *property;
        // Also fixes the expected type: 0u asks for an unsigned property, 0 for a signed one. A
        // new box starts with Min 100 above Max 0.
        QVariant newValue;
    } cases[] = {
        {kNames[0], "MODDir", QStringLiteral("Talmire")},
        {kNames[1], "BackColor", 0u},
        {kNames[1], "ForeColor", 0u},
        {kNames[1], "Enabled", false},
        {kNames[1], "Font", page.font()},
        {kNames[1], "BackStyle", 0},
        {kNames[1], "BorderStyle", 0},
        {kNames[1], "Min", 100},
        {kNames[1], "Max", 0},
        {kNames[1], "Value", QStringLiteral("0")},
    };
    for (const auto &c : cases) {
        QDesignerCustomWidgetInterface *control = Control(QLatin1String(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        // The page is the parent, but the widget is deleted first, at the end of each pass, and
        // takes itself off the page, so it is not deleted twice.
        const std::unique_ptr<QWidget> widget(control->createWidget(&page));
        const QMetaObject &meta = *widget->metaObject();
        ASSERT_EQ(meta.className(), QByteArray(c.control));
        // An unknown name gives index -1 and with it an invalid property, which the next line
        // catches.
        const QMetaProperty property = meta.property(meta.indexOfProperty(c.property));
        ASSERT_TRUE(property.isValid()) << c.property;
        EXPECT_TRUE(property.isDesignable()) << c.property;
        // Compared apart from the value, because QVariant finds numbers of different types equal:
        // a signed 0 would pass for 0u.
        EXPECT_EQ(property.metaType(), c.newValue.metaType()) << c.property;
        EXPECT_EQ(property.read(widget.get()), c.newValue) << c.property;
    }
}

} // namespace
