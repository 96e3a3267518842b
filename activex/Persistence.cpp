#include "Persistence.h"

#include "Automation.h"
#include "Failures.h"
#include "SavedStream.h"
#include "Variants.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/PropertyBag.h>

#include <QMetaProperty>
#include <algorithm>
#include <climits>

namespace KorvaleAddin::ActiveX::Persistence {

namespace {

LPCOLESTR Chars(const QString &text)
{
    return reinterpret_cast<LPCOLESTR>(text.utf16());
}

// A stream can report success and still take fewer bytes than it was given, so the count is
// compared as well.
bool WriteAll(IStream &stream, const void *bytes, ULONG size)
{
    ULONG written = 0;
    return SUCCEEDED(stream.Write(bytes, size, &written)) && written == size;
}

QByteArray Saved(const HostedControl &control)
{
    PropertyBag saved;
    control.WriteProperties(saved);
    return SavedStream::Framed(saved);
}

/// The saved property that a control's refusal names ("the saved "Min" does not fit"), or
/// none.
QString NamedIn(const Error &error, const QStringList &names)
{
    // The quotes are part of the search, so that "Min" is not found in a message about "MinWidth".
    for (const QString &name : names) {
        if (error.description().contains(u'"' + name + u'"', Qt::CaseInsensitive))
            return name;
    }
    return QString();
}

/// Tells log that the value of property name was refused with error.
void Tell(IErrorLog &log, const QString &name, const Error &error)
{
    EXCEPINFO exception = {};
    exception.scode = ResultOf(error);
    exception.bstrSource = SysAllocString(L"KorvaleAddin");
    exception.bstrDescription =
        SysAllocStringLen(Chars(error.description()), UINT(error.description().size()));
    // The log gets the strings for the length of this call; they are freed here afterwards.
    log.AddError(Chars(name), &exception);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
}

} // namespace

QStringList SavedNames(const QObject &control)
{
    const QMetaObject *meta = control.metaObject();
    QStringList names;
    // Starting at propertyOffset leaves out what the base classes declare, such as objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isWritable())
            names.append(QLatin1String(property.name()));
    }
    return names;
}

void Load(HostedControl &control, IPropertyBag &bag, IErrorLog *log, const Automation &automation)
{
    const QStringList names = SavedNames(control);
    QString reading;
    const std::optional<Error> refused = Raised([&] {
        PropertyBag saved;
        for (const QString &name : names) {
            reading = name;
            OwnedVariant value;
            if (FAILED(bag.Read(Chars(name), &value.value, log)))
                continue;
            QVariant read = ArgumentValue(value.value, VT_VARIANT);
            // A form keeps a colour as automation passes it, its 32 bits in a signed number.
            if (read.metaType().id() == QMetaType::Int && automation.WrittenType(name) == VT_UI4)
                read = quint32(read.toInt());
            if (read.isValid())
                saved.WriteProperty(name, read);
        }
        reading = QString();
        control.ReadProperties(saved);
    });
    if (!refused)
        return;
    if (log)
        Tell(*log, reading.isEmpty() ? NamedIn(*refused, names) : reading, *refused);
    throw *refused;
}

HRESULT Save(const HostedControl &control, IPropertyBag &bag)
{
    PropertyBag saved;
    control.WriteProperties(saved);
    for (const QString &name : saved.Names()) {
        OwnedVariant value;
        value.value = ToVariant(saved.ReadProperty(name));
        const HRESULT written = bag.Write(Chars(name), &value.value);
        // The first failure ends the loop; properties written before it stay in the container's
        // bag.
        if (FAILED(written))
            return written;
    }
    return S_OK;
}

void Load(HostedControl &control, IStream &stream)
{
    // What the stream holds from here on, where it tells.
    qint64 left = -1;
    // A stream of 100 bytes at position 40 gives 60. One that cannot tell its size or position
    // leaves left at -1, and the LLONG_MAX limit keeps a huge size from turning negative.
    STATSTG status = {};
    ULARGE_INTEGER position = {};
    if (SUCCEEDED(stream.Stat(&status, STATFLAG_NONAME)) &&
        SUCCEEDED(stream.Seek(LARGE_INTEGER(), STREAM_SEEK_CUR, &position)) &&
        status.cbSize.QuadPart >= position.QuadPart)
        left = qint64(std::min<ULONGLONG>(status.cbSize.QuadPart - position.QuadPart, LLONG_MAX));
    const PropertyBag saved = SavedStream::Read(
        [&stream](char *into, qint64 most) -> qint64 {
            ULONG read = 0;
            // IStream takes a 32-bit count, so a larger request is cut to ULONG_MAX. A short read
            // passes its true count on, and -1 reports a failure.
            if (FAILED(stream.Read(into, ULONG(std::min<qint64>(most, ULONG_MAX)), &read)))
                return -1;
            return read;
        },
        left);
    control.ReadProperties(saved);
}

HRESULT Save(const HostedControl &control, IStream &stream)
{
    const QByteArray bytes = Saved(control);
    return WriteAll(stream, bytes.constData(), ULONG(bytes.size())) ? S_OK : STG_E_WRITEFAULT;
}

ULARGE_INTEGER SizeMax(const HostedControl &control)
{
    // Builds the same bytes that Save would write and counts them, so the size is exact for the
    // control's present state.
    ULARGE_INTEGER size;
    size.QuadPart = quint64(Saved(control).size());
    return size;
}

} // namespace KorvaleAddin::ActiveX::Persistence
