/*
 * Builds one form from a table of rows and checks how the last column, a row's reference to
 * another row, becomes a label's buddy or an accessible name. The references are tested pointing
 * forward, to a container and left out.
 */
#include "hosting/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

QString Untranslated(const char *source, const char *, int)
{
    return QString::fromUtf8(source);
}

} // namespace

// A box is named by the label that its row names, wherever the form lists the two, and not
// by the control listed before it.
TEST(FormLayout, ABoxIsNamedByTheLabelItsRowNames)
{
    QWidget form;
    // These start null and are dereferenced after BuildForm, which has to fill each one through
    // its Make entry.
    QComboBox *box = nullptr;
    QLabel *before = nullptr;
    QLabel *label = nullptr;
    QCheckBox *check = nullptr;
    QSlider *slider = nullptr;
    QGroupBox *frame = nullptr;
    QListWidget *list = nullptr;
    QListWidget *unnamed = nullptr;
    // clang-format off
    BuildForm(form, &Untranslated, {
        {Make(before),  "before",  nullptr, {0, 0, 300, 200},      "Before", nullptr, nullptr},
        {Make(box),     "box",     nullptr, {0, 300, 900, 300},    nullptr, nullptr, "label"},
        {Make(label),   "label",   nullptr, {0, 700, 300, 200},    "&Name", nullptr, nullptr},
        {Make(slider),  "slider",  nullptr, {0, 1000, 900, 300},   nullptr, nullptr, "check"},
        {Make(check),   "check",   nullptr, {0, 1400, 900, 200},   "&Accuracy", nullptr, nullptr},
        {Make(frame),   "frame",   nullptr, {0, 1700, 2000, 1000}, "Bots", nullptr, nullptr},
        {Make(unnamed), "unnamed", "frame", {100, 200, 900, 300},  nullptr, nullptr, nullptr},
        {Make(list),    "list",    "frame", {100, 600, 900, 300},  nullptr, nullptr, "frame"},
    });
    // clang-format on
    EXPECT_EQ(before->buddy(), nullptr);
    EXPECT_EQ(label->buddy(), box);
    // The slider names a check box, not a label, so the caption becomes its accessible name,
    // "&Accuracy" losing its mnemonic mark.
    EXPECT_EQ(slider->accessibleName(), QStringLiteral("Accuracy"));
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Bots"));
    // Lying inside the "Bots" frame gives no name; the row has to ask for it.
    EXPECT_EQ(unnamed->accessibleName(), QString());
}
