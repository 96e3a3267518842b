// Forms holding both controls, loaded as a launcher loads them: QUiLoader with the Designer
// plugin built here.
#include <KorvaleAddin/KorvaleNumberBox.h>
#include <KorvaleAddin/TaLmIrE.h>

#include "support/Warnings.h"

#include <QBuffer>
#include <QFile>
#include <QFormBuilder>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace KorvaleAddin {
namespace {

// Gives the caller ownership of the page, or null when the form does not load. The failure is
// recorded here, but the test goes on, so callers check for null before they use the page.
std::unique_ptr<QWidget> LoadForm(QIODevice &form)
{
    QUiLoader loader;
    // Drops the default search folders, so that a plugin installed elsewhere cannot supply the
    // controls instead of the one built here.
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(KORVALE_DESIGNER_PLUGIN_DIR));
    std::unique_ptr<QWidget> page(loader.load(&form));
    EXPECT_NE(page, nullptr) << loader.errorString().toStdString();
    return page;
}

std::unique_ptr<QWidget> LoadForm(const char *name)
{
    QFile form(QStringLiteral(KORVALE_FORMS_DIR "/%1").arg(QLatin1String(name)));
    // EXPECT, not ASSERT: a failed ASSERT returns without a value, which a function with a result
    // cannot do.
    EXPECT_TRUE(form.open(QIODevice::ReadOnly)) << name;
    return LoadForm(form);
}

// What forms/saved.ui holds; the number box's Value only where valueToo.
void ExpectSavedProperties(const QWidget &page, bool valueToo = true)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so both callers make
    // the call their last step.
    const auto *addin = page.findChild<TaLmIrE *>(QStringLiteral("modOptions"));
    ASSERT_NE(addin, nullptr);
    EXPECT_EQ(addin->MODDir(), "Arena");

    const auto *box = page.findChild<KorvaleNumberBox *>(QStringLiteral("nbBots"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->BackColor(), 0xFF8000u);
    EXPECT_EQ(box->ForeColor(), 0x8000000Fu);
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(box->Font().family(), "Serif");
    EXPECT_EQ(box->Font().pointSize(), 14);
    EXPECT_EQ(box->BackStyle(), 1);
    EXPECT_EQ(box->BorderStyle(), 1);
    EXPECT_EQ(box->Min(), -5);
    EXPECT_EQ(box->Max(), 255);
    if (valueToo) {
        EXPECT_EQ(box->Value(), "42");
    }
    // Enabled and Font are the box's own fields, not the widget's.
    EXPECT_TRUE(box->isEnabled());
    EXPECT_NE(box->font().pointSize(), 14);
}

// The properties that form gives widget, by name, in the order the form writes them.
QList<std::pair<QString, QString>> FormProperties(const QByteArray &form, const QString &widget)
{
    // Collects only what belongs to the named widget itself: a property counts when the innermost
    // open widget element bears that name, so those of nested widgets are left out.
    QList<std::pair<QString, QString>> properties;
    QXmlStreamReader xml(form);
    QStringList widgets; // the widget elements around the reader
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
            // The reader reports an end element only where it closes an open one, so the list is
            // never empty here.
            widgets.removeLast();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("widget")) {
            widgets.append(xml.attributes().value(QLatin1String("name")).toString());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("property") &&
                   !widgets.isEmpty() && widgets.last() == widget) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            // Steps to the element that holds the value, such as a number or string element; a
            // property without one is skipped.
            if (xml.readNextStartElement()) {
                // A font value is made of child elements, which readElementText by default treats
                // as an error; with this option their texts are joined instead.
                properties.append(
                    {name, xml.readElementText(QXmlStreamReader::IncludeChildElements)});
            }
        }
    }
    // atEnd is also true after an error, so without this check a damaged form would pass for one
    // with fewer properties.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return properties;
}

qsizetype IndexOf(const QList<std::pair<QString, QString>> &properties, const QString &name)
{
    const auto found = std::find_if(properties.begin(), properties.end(),
                                    [&](const auto &property) { return property.first == name; });
    // A name that is not there gives the size of the list, one past the last index.
    return found - properties.begin();
}

TEST(DesignerFormTest, SavedPropertiesReachTheControls)
{
    const std::unique_ptr<QWidget> page = LoadForm("saved.ui");
    ASSERT_NE(page, nullptr);
    ExpectSavedProperties(*page);
}

// Checks the saved text before loading it again, so that a property lost in saving is told apart
// from one lost in loading.
TEST(DesignerFormTest, AFormSavedBackLoadsWithTheSameProperties)
{
    const std::unique_ptr<QWidget> page = LoadForm("saved.ui");
    ASSERT_NE(page, nullptr);
    QBuffer saved;
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    QFormBuilder().save(&saved, page.get());
    // The buffer was opened for writing only; closing it lets it be opened again below and read
    // from its start.
    saved.close();

    const auto addin = FormProperties(saved.data(), QStringLiteral("modOptions"));
    EXPECT_TRUE(addin.contains(std::pair{QStringLiteral("MODDir"), QStringLiteral("Arena")}));
    const auto box = FormProperties(saved.data(), QStringLiteral("nbBots"));
    // Colours are written as unsigned decimals: 0xFF8000 is 16744448, and 0x8000000F is
    // 2147483663, more than a signed 32-bit number holds. The first pair is spelled out to give
    // the list its type.
    for (const auto &[name, value] : {std::pair{"BackColor", "16744448"},
                                      {"ForeColor", "2147483663"},
                                      {"Enabled", "true"},
                                      {"BackStyle", "1"},
                                      {"BorderStyle", "1"},
                                      {"Min", "-5"},
                                      {"Max", "255"},
                                      {"Value", "42"}}) {
        EXPECT_TRUE(box.contains(std::pair{QString::fromLatin1(name), QString::fromLatin1(value)}))
            << name;
    }

    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::unique_ptr<QWidget> again = LoadForm(saved);
    ASSERT_NE(again, nullptr);
    // QFormBuilder::save writes properties in no fixed order, and a range that arrives after
    // the value narrows it, as a spin box's does; Designer writes Value last.
    const qsizetype value = IndexOf(box, QStringLiteral("Value"));
    // Value is compared only if it was written after both bounds. In the order Min, Value, Max it
    // is left out, since Max was not yet set when the value arrived.
    ExpectSavedProperties(*again, value > IndexOf(box, QStringLiteral("Min")) &&
                                      value > IndexOf(box, QStringLiteral("Max")));
}

TEST(DesignerFormTest, PropertiesThatDoNotFitLeaveTheFormLoadingAndTheControlsValid)
{
    // Has to exist before the form is loaded, as the warning looked for below is given during
    // loading.
    Warnings warnings;
    const std::unique_ptr<QWidget> page = LoadForm("damaged.ui");
    ASSERT_NE(page, nullptr);

    const auto *addin = page->findChild<TaLmIrE *>(QStringLiteral("modOptions"));
    ASSERT_NE(addin, nullptr);
    EXPECT_EQ(addin->MODDir(), "Talmire"); // no text: the default stays

    const auto *box = page->findChild<KorvaleNumberBox *>(QStringLiteral("nbBots"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Min(), 100); // beyond 16 bits: refused, and said so
    EXPECT_EQ(warnings.Texts().filter(QStringLiteral("Min 99999 refused")).size(), 1)
        << warnings.Texts().join(u'\n').toStdString();
    // Max takes 50 although Min stands at 100, so neither bound is moved to fit the other.
    EXPECT_EQ(box->Max(), 50);
    EXPECT_EQ(box->BorderStyle(), 0); // no number: Qt refuses the write
    EXPECT_EQ(box->Value(), "0");     // no number: 0, as when typed
}

} // namespace
} // namespace KorvaleAddin
