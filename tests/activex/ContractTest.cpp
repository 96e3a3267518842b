// Each control's C++ face against its contract, the members that the type library publishes
// (made from the IDL at build time): every member is reached by name in C++ with its kind,
// its arguments and its result's type, and each description the control publishes
// is the contract's, word for word. A member renamed, dropped or given another form in the
// IDL or in the control fails here.

#include "ControlContract.h"
#include "support/UserSettings.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>

#include <QDir>
#include <QFont>
#include <QMetaClassInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

using namespace KorvaleAddin;

namespace KorvaleAddin::Contract {
void PrintTo(const Control &control, std::ostream *out)
{
    *out << control.name;
}
} // namespace KorvaleAddin::Contract

namespace {

CallType CallTypeOf(Contract::Kind kind)
{
    switch (kind) {
    case Contract::Kind::Get:
        return CallType::Get;
    case Contract::Kind::Let:
    case Contract::Kind::Set:
        return CallType::Let;
    default:
        return CallType::Method;
    }
}

/// An argument of type that changes nothing the member keeps: a mod folder left empty, so
/// that the page's methods write nothing.
QVariant ArgumentOf(Contract::Type type)
{
    switch (type) {
    case Contract::Type::Text:
        return QStringLiteral("Quillon");
    case Contract::Type::Flag:
        return false;
    case Contract::Type::Any:
        return 0;
    default:
        return QVariant();
    }
}

/// The type in which a call by name gives a result of type.
QMetaType ResultType(Contract::Type type)
{
    switch (type) {
    case Contract::Type::Text:
        return QMetaType::fromType<QString>();
    case Contract::Type::Flag:
        return QMetaType::fromType<bool>();
    case Contract::Type::Short:
        return QMetaType::fromType<short>();
    case Contract::Type::Double:
        return QMetaType::fromType<double>();
    case Contract::Type::Colour:
        return QMetaType::fromType<quint32>();
    case Contract::Type::Font:
        return QMetaType::fromType<QFont>();
    default:
        return QMetaType();
    }
}

/// The error number of the call, or none where it succeeded; its result into result.
std::optional<int> Called(QObject &control, const Contract::Member &member, QVariantList args,
                          CallType type, QVariant *result = nullptr)
{
    try {
        const QVariant value = CallByName(control, QString::fromUtf8(member.name), type, args);
        if (result)
            *result = value;
        return std::nullopt;
    } catch (const Error &error) {
        return error.number();
    }
}

class ControlContract : public testing::TestWithParam<Contract::Control>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_game.isValid() && m_settings.IsValid());
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_game.path());
        SetMessageAnswering(MessageAnswering::Unattended);
        control.reset(CreateControl(QStringLiteral("KorvaleAddin.") + GetParam().name));
        ASSERT_TRUE(control);
        control->InitProperties();
    }
    void TearDown() override
    {
        control.reset();
        SetMessageAnswering(MessageAnswering::ByUser);
        QDir::setCurrent(m_previousFolder);
    }

    std::unique_ptr<HostedControl> control;

private:
    Testing::UserSettings m_settings;
    QTemporaryDir m_game;
    QString m_previousFolder;
};

TEST_P(ControlContract, EveryMemberIsReachedByNameWithItsKindAndArguments)
{
    const auto refusals = {ErrorNumber::ObjectDoesntSupportProperty,
                           ErrorNumber::InvalidProcedureCall};
    for (const Contract::Member &member : GetParam().members) {
        SCOPED_TRACE(member.name);
        const CallType type = CallTypeOf(member.kind);
        QVariantList args;
        if (type == CallType::Let) {
            // The value the property holds, so that the write changes nothing.
            QVariant current;
            ASSERT_EQ(Called(*control, member, {}, CallType::Get, &current), std::nullopt);
            args.append(current);
        } else {
            for (const Contract::Parameter &parameter : member.parameters)
                args.append(ArgumentOf(parameter.type));
        }
        // Each form that leaves optional arguments out is reached too.
        for (qsizetype given = args.size();; --given) {
            QVariant result;
            const std::optional<int> error =
                Called(*control, member, args.first(given), type, &result);
            for (const int refused : refusals)
                EXPECT_NE(error, refused) << "with " << given << " arguments";
            if (!error) {
                EXPECT_EQ(result.metaType(), ResultType(member.result));
            }
            if (given == 0 || !member.parameters[size_t(given - 1)].optional)
                break;
        }
        // A property is no method, and a method no property to write.
        const CallType other = type == CallType::Method ? CallType::Let : CallType::Method;
        EXPECT_EQ(Called(*control, member, args, other), ErrorNumber::ObjectDoesntSupportProperty);
    }
}

TEST_P(ControlContract, EachDescriptionIsTheContracts)
{
    for (const auto &members : {GetParam().members, GetParam().events}) {
        for (const Contract::Member &member : members)
            EXPECT_EQ(MemberDescription(*control, QString::fromUtf8(member.name)),
                      QString::fromUtf8(member.description))
                << member.name;
    }
    // The control describes no member that the contract lacks.
    const QMetaObject &meta = *control->metaObject();
    for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i) {
        const QString key = QString::fromUtf8(meta.classInfo(i).name());
        if (!key.startsWith(QStringLiteral("Description:")))
            continue;
        const QString described = key.mid(key.indexOf(u':') + 1);
        bool known = false;
        for (const auto &members : {GetParam().members, GetParam().events}) {
            for (const Contract::Member &member : members)
                known = known || described == QString::fromUtf8(member.name);
        }
        EXPECT_TRUE(known) << "the control describes " << described.toStdString()
                           << ", which its contract does not have";
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlContract, testing::ValuesIn(Contract::kControls),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
