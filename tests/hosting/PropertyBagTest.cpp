/*
 * Exercises a property bag from single values up to its saved bytes. The first tests fix the rules
 * for defaults, name matching and order. The later ones save and reload a bag, then feed it
 * hand-made bytes that a bag would not write itself, to see them refused. The last test reads each
 * kind of value back as text through SavedProperties.
 */
#include <KorvaleAddin/PropertyBag.h>

#include "ThrownError.h"
#include "hosting/SavedProperties.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QPolygonF>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

TEST(PropertyBag, ReadGivesTheStoredValueOrTheDefault)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("MODDir"), QStringLiteral("Arena"), QStringLiteral("Talmire"));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("MODDir"), QStringLiteral("Talmire")),
              QStringLiteral("Arena"));
    // "Value" was never written, so the caller's default comes back.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Value"), QStringLiteral("0")), QStringLiteral("0"));
}

TEST(PropertyBag, AValueEqualToItsDefaultIsNotStoredAndRemovesAStoredOne)
{
    const struct
    {
        // The qint16 0 against the int 0 shows that equality goes by value and not by type:
        // QVariant compares numbers after converting them to a common type.
        QVariant value;
        QVariant defaultValue;
    } cases[] = {
        {QStringLiteral("Talmire"), QStringLiteral("Talmire")},
        {QVariant::fromValue<qint16>(0), 0},
        {false, false},
        {QFont(QStringLiteral("Serif"), 8), QFont(QStringLiteral("Serif"), 8)},
        {QVariant(), QVariant()},
    };
    for (const auto &c : cases) {
        PropertyBag bag;
        // "stored" differs from each default here, so this write is kept and the next one has
        // something to remove.
        bag.WriteProperty(QStringLiteral("P"), QStringLiteral("stored"), c.defaultValue);
        bag.WriteProperty(QStringLiteral("P"), c.value, c.defaultValue);
        EXPECT_TRUE(bag.Names().isEmpty()) << c.value.typeName();
    }
}

TEST(PropertyBag, NamesMatchWithoutRegardToCase)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("min"), 5, 32767);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Min"), 32767), 5);
    // A different spelling overwrites the entry made as "min" instead of adding a second one, so
    // the count stays at 1 and the value goes from 5 to 7.
    bag.WriteProperty(QStringLiteral("MIN"), 7, 32767);
    EXPECT_EQ(bag.Names().size(), 1);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("mIn"), 32767), 7);
}

TEST(PropertyBag, NamesKeepTheOrderOfTheirFirstWriting)
{
    PropertyBag bag;
    for (const char *name : {"Min", "Max", "Value"})
        bag.WriteProperty(QString::fromLatin1(name), 1, 0);
    // Overwriting a value that is still stored leaves its place alone, so "Min" stays first.
    bag.WriteProperty(QStringLiteral("Min"), 2, 0);
    EXPECT_EQ(bag.Names(), (QStringList{"Min", "Max", "Value"}));
    // Writing the default removes "Min", so the next write counts as a first one and puts it after
    // "Value".
    bag.WriteProperty(QStringLiteral("Min"), 0, 0);
    bag.WriteProperty(QStringLiteral("Min"), 3, 0);
    EXPECT_EQ(bag.Names(), (QStringList{"Max", "Value", "Min"}));
}

TEST(PropertyBag, BytesGiveBackTheSameBagWithItsTypes)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Font"), QFont(QStringLiteral("Serif"), 8), QFont());
    bag.WriteProperty(QStringLiteral("Min"), QVariant::fromValue<qint16>(255), 32767);
    bag.WriteProperty(QStringLiteral("Value"), QStringLiteral("4"), QStringLiteral("0"));

    const PropertyBag again = PropertyBag::FromByteArray(bag.ToByteArray());
    EXPECT_EQ(again, bag);
    // The type is checked on its own because QVariant finds a qint16 255 equal to an int 255, so
    // comparing values would not show a type lost on the way.
    EXPECT_EQ(again.ReadProperty(QStringLiteral("Min")).metaType(), QMetaType::fromType<qint16>());
    // An empty bag has a byte form too, and it is accepted, unlike the empty byte array refused
    // further down.
    EXPECT_EQ(PropertyBag::FromByteArray(PropertyBag().ToByteArray()), PropertyBag());
}

namespace {

// Bytes as a bag holding value would be, whatever kind value is.
QByteArray BagHolding(const QVariant &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version decides how a QFont is laid out, and FontWithFamilyCount measures its
    // offset from the end of that layout.
    out.setVersion(QDataStream::Qt_6_4);
    // Streams the value directly and not through WriteProperty, so the bytes can hold a kind that
    // WriteProperty would refuse.
    out << quint32(0x4B504231) << quint32(1) << QStringLiteral("P") << value;
    return bytes;
}

// A saved font whose list of family names claims four thousand million of them.
// A saved font whose family list claims count names.
QByteArray FontWithFamilyCount(quint32 count)
{
    QByteArray bytes = BagHolding(QFont(QStringLiteral("Serif"), 8));
    // Counts back from the end, where the family list stands: 4 bytes for the number of names, 4
    // for the length of the one name and 2 * 5 for "Serif" in UTF-16, 18 bytes in all. Another
    // family name or stream version would move this position.
    const qsizetype familyList = bytes.size() - qsizetype(sizeof(quint32) * 2 + 2 * 5);
    QByteArray bigEndian;
    QDataStream(&bigEndian, QIODevice::WriteOnly) << count;
    // Overwrites just the 4 bytes of the count, in QDataStream's default big-endian order, so the
    // length and the rest of the bytes stay as they were.
    bytes.replace(familyList, 4, bigEndian);
    return bytes;
}

} // namespace

TEST(PropertyBag, OnlyTheKindsOfAControlsPropertiesAreKept)
{
    PropertyBag bag;
    EXPECT_EQ(ThrownErrorNumber([&] {
                  bag.WriteProperty(QStringLiteral("P"), QPolygonF({{1, 2}}), QVariant());
              }),
              ErrorNumber::InvalidPropertyValue);
    // The refused write must leave no entry behind.
    EXPECT_TRUE(bag.Names().isEmpty());
    // A font's own count: the damaged ones below differ from it in the count alone.
    EXPECT_EQ(PropertyBag::FromByteArray(FontWithFamilyCount(1)).ReadProperty(QStringLiteral("P")),
              QFont(QStringLiteral("Serif"), 8));
}

TEST(PropertyBag, OtherBytesAreRefused)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("MODDir"), QStringLiteral("Arena"), QStringLiteral("Talmire"));
    const QByteArray good = bag.ToByteArray();
    // Covers no bytes, plain text, a bag cut 3 bytes short, one with a byte too many, a kind that
    // bags do not keep, and two wrong family counts. The count 0xffffffff claims far more names
    // than there are bytes for; the count 0 leaves the 14 bytes of the one name unread at the end.
    const QByteArray cases[] = {
        QByteArray(),           QByteArray("MODDir=Arena"),      good.left(good.size() - 3),
        good + QByteArray("x"), BagHolding(QPolygonF({{1, 2}})), FontWithFamilyCount(0xffffffff),
        FontWithFamilyCount(0),
    };
    for (const QByteArray &bytes : cases)
        EXPECT_EQ(ThrownErrorNumber([&] { PropertyBag::FromByteArray(bytes); }),
                  ErrorNumber::InvalidPropertyValue)
            << bytes.toHex().constData();
}

// Every kind that a bag keeps reads as text, so a text property never refuses a bag.
TEST(SavedProperties, EveryKindABagKeepsReadsAsText)
{
    const QVariant values[] = {true,
                               QVariant::fromValue<short>(-3),
                               QVariant::fromValue<ushort>(3),
                               7,
                               7u,
                               qlonglong(-7),
                               qulonglong(7),
                               2.5f,
                               2.5,
                               QStringLiteral("Arena"),
                               QFont(QStringLiteral("Serif"), 8)};
    for (const QVariant &value : values) {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("MODDir"), value);
        // The fallback "Talmire" must not appear, since a value is stored: 2.5 has to read as
        // "2.5" and true as "true".
        EXPECT_EQ(SavedProperties::ReadText(bag, {"MODDir", QStringLiteral("Talmire")}),
                  value.toString())
            << value.typeName();
    }
}
