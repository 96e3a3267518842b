#include <KorvaleAddin/PropertyBag.h>

#include <KorvaleAddin/Error.h>

#include <QDataStream>
#include <QIODevice>

namespace KorvaleAddin {

namespace {

// Marks the bytes as a property bag, so that other bytes are refused rather than misread.
constexpr quint32 BagMagic = 0x4B504231; // "KPB1"
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

Error NotAPropertyBag()
{
    return Error(ErrorNumber::InvalidPropertyValue,
                 QStringLiteral("The saved properties are damaged or of another kind"));
}

} // namespace

qsizetype PropertyBag::IndexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    const qsizetype index = IndexOf(name);
    return index < 0 ? defaultValue : m_entries[index].second;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value,
                                const QVariant &defaultValue)
{
    const qsizetype index = IndexOf(name);
    if (value == defaultValue) {
        if (index >= 0)
            m_entries.removeAt(index);
    } else if (index >= 0) {
        m_entries[index].second = value;
    } else {
        m_entries.append({name, value});
    }
}

QStringList PropertyBag::Names() const
{
    QStringList names;
    for (const auto &entry : m_entries)
        names.append(entry.first);
    return names;
}

QByteArray PropertyBag::ToByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << BagMagic << quint32(m_entries.size());
    for (const auto &[name, value] : m_entries)
        out << name << value;
    return bytes;
}

PropertyBag PropertyBag::FromByteArray(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic >> count;
    if (in.status() != QDataStream::Ok || magic != BagMagic)
        throw NotAPropertyBag();
    PropertyBag bag;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QVariant value;
        in >> name >> value;
        if (in.status() != QDataStream::Ok || bag.IndexOf(name) >= 0)
            throw NotAPropertyBag();
        bag.m_entries.append({name, value});
    }
    if (!in.atEnd())
        throw NotAPropertyBag();
    return bag;
}

} // namespace KorvaleAddin
