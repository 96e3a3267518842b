/*
 * Checks calls to an object's members by name, with the name, the kind of access and the arguments
 * chosen at run time. Probe offers members of each needed shape and records what reached it in
 * public fields, so a test can compare both the returned value and the effect. FieldProbe covers a
 * property whose name differs from one of QWidget's only in case. Most tests use a fresh object
 * per case, because the fields keep what earlier calls did.
 */
#include <KorvaleAddin/ControlHosting.h>

#include "ThrownError.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

// A control's members as a container sees them: by-reference arguments, a member with an
// optional argument, properties, a getter with an argument, and members that fail.
class Probe : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("Description:SaveData", "Save's the data for this control")
    Q_CLASSINFO("Description:Server", "True: user selects server from the options.\r\n\r\n"
                                      "Fasle: User selects client from the main window.")
    Q_PROPERTY(QString MODDir READ MODDir WRITE setMODDir)
    Q_PROPERTY(qint16 Min READ Min WRITE setMin)
    // Edited as int by forms, 16 bits for callers by name.
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_CLASSINFO("Type:Max", "qint16")
    Q_PROPERTY(int Count READ Count)

public:
    Q_INVOKABLE void SaveData() { ++saves; }
    Q_INVOKABLE void AddItem(QString &item) { items.append(item); }
    // The index is overwritten with text on purpose: a caller can then see that a by-reference
    // argument comes back even when its type has changed.
    Q_INVOKABLE void AddItem(QString &item, QVariant &index)
    {
        items.insert(index.toInt(), item);
        index = QStringLiteral("used");
    }
    Q_INVOKABLE void Server(bool &server) { server = !server; }
    Q_INVOKABLE void AddBot(QString &bot) { bot.replace(QLatin1Char(' '), QLatin1Char('\t')); }
    // Takes its text by value, in contrast to AddBot, so nothing done to it here may show up in
    // the caller's list.
    Q_INVOKABLE void Shout(QString text) { items.append(text.toUpper()); }
    Q_INVOKABLE QString Join(const QString &first, const QString &separator = QStringLiteral("-"))
    {
        return first + separator + first;
    }
    Q_INVOKABLE double DMFlags() const { return 0; }
    Q_INVOKABLE QString Item(int index) const { return items.value(index); }
    Q_INVOKABLE void Fail() { throw Error(ErrorNumber::PathFileAccess, QStringLiteral("boom")); }

    QString MODDir() const { return modDir; }
    void setMODDir(const QString &text) { modDir = text; }
    qint16 Min() const { return min; }
    void setMin(qint16 value) { min = value; }
    int Max() const { return max; }
    void setMax(int value) { max = value; }
    int Count() const { return int(items.size()); }

    int saves = 0;
    QStringList items;
    QString modDir = QStringLiteral("Talmire");
    // Not zero, so that a conversion yielding 0 can be told from a call that never reached the
    // setter.
    qint16 min = 100;
    int max = 0;

Q_SIGNALS:
    // A signal is listed among an object's methods in Qt's meta-object, yet a caller by name must
    // not be able to call it.
    void changed();
};

// A widget whose own "Enabled" is a field apart from QWidget's "enabled".
class FieldProbe : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabledField)

public:
    bool Enabled() const { return field; }
    void SetEnabledField(bool value) { field = value; }

    // Starts false while QWidget's own "enabled" starts true, so the value read tells which of the
    // two properties was reached.
    bool field = false;
};

} // namespace

// A member without a result gives an invalid QVariant. Both spellings must reach the same method,
// which is why two saves are counted.
TEST(CallByName, MethodCallsTheMemberWhateverTheCaseOfItsName)
{
    Probe probe;
    EXPECT_FALSE(CallByName(probe, QStringLiteral("SaveData"), CallType::Method).isValid());
    CallByName(probe, QStringLiteral("savedata"), CallType::Method);
    EXPECT_EQ(probe.saves, 2);
    EXPECT_EQ(CallByName(probe, QStringLiteral("DMFlags"), CallType::Method), 0.0);
}

// The arguments are passed in named lists because the changed values are written back into them.
TEST(CallByName, ByReferenceArgumentsComeBackChanged)
{
    Probe probe;
    QVariantList bot{QStringLiteral("Bot1 pl_jc.def jc_base")};
    CallByName(probe, QStringLiteral("AddBot"), CallType::Method, bot);
    EXPECT_EQ(bot, QVariantList{QStringLiteral("Bot1\tpl_jc.def\tjc_base")});

    QVariantList flag{true};
    CallByName(probe, QStringLiteral("Server"), CallType::Method, flag);
    EXPECT_EQ(flag, QVariantList{false});

    // A by-value argument stays as the caller gave it, unconverted.
    QVariantList text{42};
    CallByName(probe, QStringLiteral("Shout"), CallType::Method, text);
    // The method received "42" as text, but the list still holds the number: the conversion is
    // made for the call and not stored.
    EXPECT_EQ(text, QVariantList{42});
    EXPECT_EQ(probe.items, QStringList{"42"});
}

// One argument appends "Arena"; two arguments choose the other AddItem, which inserts "Ctf" at
// index 0 and so ahead of it.
TEST(CallByName, TheNumberOfArgumentsChoosesTheForm)
{
    Probe probe;
    QVariantList item{QStringLiteral("Arena")};
    CallByName(probe, QStringLiteral("AddItem"), CallType::Method, item);
    QVariantList itemAndIndex{QStringLiteral("Ctf"), 0};
    CallByName(probe, QStringLiteral("AddItem"), CallType::Method, itemAndIndex);
    EXPECT_EQ(probe.items, (QStringList{"Ctf", "Arena"}));
    EXPECT_EQ(itemAndIndex[1], QStringLiteral("used"));

    // A default argument offers the shorter form.
    EXPECT_EQ(CallByName(probe, QStringLiteral("Join"), CallType::Method, {QStringLiteral("a")}),
              QStringLiteral("a-a"));
    EXPECT_EQ(CallByName(probe, QStringLiteral("Join"), CallType::Method,
                         {QStringLiteral("a"), QStringLiteral("+")}),
              QStringLiteral("a+a"));
}

TEST(CallByName, GetAndLetReachPropertiesAndGetters)
{
    Probe probe;
    EXPECT_EQ(CallByName(probe, QStringLiteral("moddir"), CallType::Get),
              QStringLiteral("Talmire"));
    CallByName(probe, QStringLiteral("MODDir"), CallType::Let, {QStringLiteral("Arena")});
    EXPECT_EQ(probe.modDir, QStringLiteral("Arena"));

    // Get is not limited to properties: Item is a method with an argument, and index 1 picks "b"
    // from the two entries.
    probe.items = QStringList{"a", "b"};
    EXPECT_EQ(CallByName(probe, QStringLiteral("Item"), CallType::Get, {1}), QStringLiteral("b"));
    EXPECT_EQ(CallByName(probe, QStringLiteral("Count"), CallType::Get), 2);

    // A property with a caller's type is given and taken in that type.
    CallByName(probe, QStringLiteral("Max"), CallType::Let, {QStringLiteral("32767")});
    // 32767 is the largest value the declared caller's type, qint16, can hold; the property itself
    // is an int and could take more.
    EXPECT_EQ(probe.max, 32767);
    EXPECT_EQ(CallByName(probe, QStringLiteral("Max"), CallType::Get).metaType(),
              QMetaType::fromType<qint16>());
}

// Halves are rounded to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. An empty value counts
// as 0, and -32768 is the lowest number that still fits.
TEST(CallByName, ArgumentsAreConvertedToTheParameterTypes)
{
    const struct
    {
        QVariant value;
        qint16 min;
    } cases[] = {{QStringLiteral("7"), 7}, {2.5, 2}, {3.5, 4}, {-32768, -32768}, {QVariant(), 0}};
    for (const auto &c : cases) {
        Probe probe;
        CallByName(probe, QStringLiteral("Min"), CallType::Let, {c.value});
        EXPECT_EQ(probe.min, c.min) << c.value.toString().toStdString();
    }
}

TEST(CallByName, AControlsOwnPropertyWinsOverQWidgetsInAnyCase)
{
    for (const char *name : {"Enabled", "enabled", "ENABLED"}) {
        FieldProbe probe; // the field is false, QWidget's "enabled" true
        EXPECT_EQ(CallByName(probe, QLatin1String(name), CallType::Get), false) << name;
        CallByName(probe, QLatin1String(name), CallType::Let, {true});
        EXPECT_TRUE(probe.field) << name;
        CallByName(probe, QLatin1String(name), CallType::Let, {false});
        EXPECT_FALSE(probe.field) << name;
        // Turning the field off must leave the widget itself enabled; if the name had led to
        // QWidget's property, this would be false.
        EXPECT_TRUE(probe.isEnabled()) << name;
    }
    // Qt's own properties are reached the same way.
    FieldProbe probe;
    CallByName(probe, QStringLiteral("ToolTip"), CallType::Let, {QStringLiteral("Easy : 1")});
    EXPECT_EQ(probe.toolTip(), QStringLiteral("Easy : 1"));
}

TEST(CallByName, FailuresAreErrorsAndChangeNothing)
{
    const struct
    {
        const char *member;
        CallType type;
        QVariantList args;
        int number;
    } cases[] = {
        {"Missing", CallType::Method, {}, ErrorNumber::ObjectDoesntSupportProperty},
        {"Missing", CallType::Get, {}, ErrorNumber::ObjectDoesntSupportProperty},
        {"Missing", CallType::Let, {1}, ErrorNumber::ObjectDoesntSupportProperty},
        {"changed", CallType::Method, {}, ErrorNumber::ObjectDoesntSupportProperty},
        {"Count", CallType::Let, {1}, ErrorNumber::ObjectDoesntSupportProperty},
        {"MODDir", CallType::Method, {}, ErrorNumber::ObjectDoesntSupportProperty},
        {"SaveData", CallType::Method, {1}, ErrorNumber::InvalidProcedureCall},
        {"AddItem", CallType::Method, {}, ErrorNumber::InvalidProcedureCall},
        {"MODDir", CallType::Let, {}, ErrorNumber::InvalidProcedureCall},
        {"Item", CallType::Get, {"two"}, ErrorNumber::TypeMismatch},
        {"Min", CallType::Let, {"abc"}, ErrorNumber::TypeMismatch},
        {"Min", CallType::Let, {QStringList{"1"}}, ErrorNumber::TypeMismatch},
        {"Min", CallType::Let, {40000}, ErrorNumber::Overflow},
        {"Min", CallType::Let, {-32768.6}, ErrorNumber::Overflow},
        {"Max", CallType::Let, {40000}, ErrorNumber::Overflow},
        {"Max", CallType::Let, {"abc"}, ErrorNumber::TypeMismatch},
        {"Fail", CallType::Method, {}, ErrorNumber::PathFileAccess},
    };
    // Each case is copied, which gives the call an argument list it may change while the table
    // stays constant.
    for (auto c : cases) {
        Probe probe;
        EXPECT_EQ(ThrownErrorNumber(
                      [&] { CallByName(probe, QString::fromLatin1(c.member), c.type, c.args); }),
                  c.number)
            << c.member;
        // These are the values a new Probe starts with, so any difference means that a failing
        // call still changed something.
        EXPECT_EQ(probe.min, 100) << c.member;
        EXPECT_EQ(probe.max, 0) << c.member;
        EXPECT_EQ(probe.modDir, QStringLiteral("Talmire")) << c.member;
        EXPECT_EQ(probe.saves, 0) << c.member;
    }
}

// The member's error must arrive as the same type with its own number and text, not wrapped in or
// replaced by an error about the call.
TEST(CallByName, AMembersOwnErrorReachesTheCallerUnchanged)
{
    Probe probe;
    try {
        CallByName(probe, QStringLiteral("Fail"), CallType::Method);
        // Reached only if nothing was thrown; without it a call that swallowed the error would
        // pass the test.
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::PathFileAccess);
        EXPECT_EQ(e.description(), QStringLiteral("boom"));
    }
    // The object is still usable after the error.
    CallByName(probe, QStringLiteral("SaveData"), CallType::Method);
    EXPECT_EQ(probe.saves, 1);
}

// The text comes from the class info entry named "Description:" plus the member, found in any case
// of the name, and is returned as it stands, line breaks included. A member without such an entry
// gives an empty text, not an error.
TEST(MemberDescription, GivesThePublishedTextOrNothing)
{
    Probe probe;
    EXPECT_EQ(MemberDescription(probe, QStringLiteral("SaveData")),
              QStringLiteral("Save's the data for this control"));
    EXPECT_EQ(MemberDescription(probe, QStringLiteral("server")),
              QStringLiteral("True: user selects server from the options.\r\n\r\n"
                             "Fasle: User selects client from the main window."));
    EXPECT_TRUE(MemberDescription(probe, QStringLiteral("AddBot")).isEmpty());
}

#include "CallByNameTest.moc"
