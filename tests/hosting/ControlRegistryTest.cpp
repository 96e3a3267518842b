/*
 * Registers a probe control under a mixed-case name and checks three sides of the registry:
 * creation by name whatever its case, the list of names as first spelled, and the error for names
 * that aren't registered.
 */
#include "hosting/ControlRegistry.h"

#include "ThrownError.h"

#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

class RegisteredProbe : public HostedControl
{
    Q_OBJECT

public:
    using HostedControl::HostedControl;
    void ReadProperties(const PropertyBag &) override {}
    void WriteProperties(PropertyBag &) const override {}
};

// Constructed as a namespace-scope object, so the name is in place before a test runs.
const ControlRegistry::Registrar<RegisteredProbe> registrar("KorvaleAddin.RegisteredProbe");

} // namespace

TEST(CreateControl, MakesTheControlRegisteredUnderTheName)
{
    QWidget page;
    HostedControl *control = CreateControl(QStringLiteral("korvaleaddin.REGISTEREDPROBE"), &page);
    EXPECT_NE(qobject_cast<RegisteredProbe *>(control), nullptr);
    EXPECT_EQ(control->parentWidget(), &page);
}

TEST(ControlNames, ListTheNamesAsTheyWereRegistered)
{
    // Exact equality: another control registered in this test program would fail it.
    EXPECT_EQ(ControlNames(), QStringList{QStringLiteral("KorvaleAddin.RegisteredProbe")});
}

TEST(CreateControl, AnyOtherNameIsAnError)
{
    for (const char *name : {"", "KorvaleAddin.Missing", "RegisteredProbe", "KorvaleAddin."})
        EXPECT_EQ(ThrownErrorNumber([&] { CreateControl(QString::fromLatin1(name)); }),
                  ErrorNumber::CantCreateObject)
            << name;
}

#include "ControlRegistryTest.moc"
