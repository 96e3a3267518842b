#include "Registration.h"

#include "KorvaleAddin_h.h"
#include "ServerClasses.h"
#include "ServerState.h"

#include <QDir>
#include <QString>
#include <comcat.h>
#include <olectl.h>

namespace KorvaleAddin::ActiveX::Registration {

namespace {

const QString kVersion = QStringLiteral("1.0");

const wchar_t *Wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

QString Braced(REFGUID id)
{
    wchar_t text[40] = {};
    StringFromGUID2(id, text, int(std::size(text)));
    return QString::fromWCharArray(text);
}

HKEY Root(Scope scope)
{
    return scope == Scope::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

QString UnderClasses(const QString &key)
{
    return QStringLiteral("Software\\Classes\\") + key;
}

/// Sets the value name (the key's own value when empty) of key under the scope's classes.
LSTATUS SetValue(Scope scope, const QString &key, const QString &name, const QString &value)
{
    return RegSetKeyValueW(Root(scope), Wide(UnderClasses(key)),
                           name.isEmpty() ? nullptr : Wide(name), REG_SZ, value.utf16(),
                           DWORD((value.size() + 1) * sizeof(wchar_t)));
}

// The type library for one user: oleaut32 has it since Windows Vista, MinGW's headers do not
// declare it.
template <typename Function> Function FromOleAutomation(const char *name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), name)));
}

HRESULT RegisterTypeLibraryForUser(ITypeLib *library, OLECHAR *path)
{
    const auto call = FromOleAutomation<HRESULT(WINAPI *)(ITypeLib *, OLECHAR *, OLECHAR *)>(
        "RegisterTypeLibForUser");
    return call ? call(library, path, nullptr) : E_NOTIMPL;
}

HRESULT UnregisterTypeLibraryForUser(REFGUID id, WORD major, WORD minor, SYSKIND width)
{
    const auto call = FromOleAutomation<HRESULT(WINAPI *)(REFGUID, WORD, WORD, LCID, SYSKIND)>(
        "UnRegisterTypeLibForUser");
    return call ? call(id, major, minor, LOCALE_NEUTRAL, width) : E_NOTIMPL;
}

SYSKIND Width()
{
    return sizeof(void *) == 8 ? SYS_WIN64 : SYS_WIN32;
}

HRESULT FromStatus(LSTATUS status)
{
    return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

QString ClassKey(const ServerClass &kind)
{
    return QStringLiteral("CLSID\\") + Braced(kind.id);
}

/// Whether the server of the other width is registered in the scope. Each width has a view
/// of its own of the class keys, while ProgIDs and the type library's key are shared by both.
bool OtherWidthRegistered(Scope scope)
{
    // Ignored on 32-bit Windows, where a 32-bit process sees the one view there is.
    const REGSAM otherView = Width() == SYS_WIN64 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
    const QString server =
        UnderClasses(ClassKey(Classes().front()) + QStringLiteral("\\InprocServer32"));
    HKEY key = nullptr;
    if (RegOpenKeyExW(Root(scope), Wide(server), 0, KEY_QUERY_VALUE | otherView, &key) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

HRESULT RegisterClass(Scope scope, const ServerClass &kind, const QString &server)
{
    const QString progId = QStringLiteral("KorvaleAddin.") + QLatin1String(kind.name);
    const QString versioned = progId + QStringLiteral(".1");
    const QString description = QString::fromWCharArray(kind.description);
    const QString clsid = ClassKey(kind);
    // Each key, the name of a value in it (empty for the key's own) and the value.
    struct Value
    {
        QString key;
        QString name;
        QString value;
    };
    QList<Value> values = {
        {clsid, {}, description},
        {clsid + QStringLiteral("\\InprocServer32"), {}, server},
        {clsid + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
         QStringLiteral("Apartment")},
        {clsid + QStringLiteral("\\ProgID"), {}, versioned},
        {clsid + QStringLiteral("\\VersionIndependentProgID"), {}, progId},
        {clsid + QStringLiteral("\\TypeLib"), {}, Braced(LIBID_KorvaleAddin)},
        {clsid + QStringLiteral("\\Version"), {}, kVersion},
        {progId, {}, description},
        {progId + QStringLiteral("\\CLSID"), {}, Braced(kind.id)},
        {progId + QStringLiteral("\\CurVer"), {}, versioned},
        {versioned, {}, description},
        {versioned + QStringLiteral("\\CLSID"), {}, Braced(kind.id)},
    };
    if (kind.control) {
        values += {
            {clsid + QStringLiteral("\\Control"), {}, {}},
            {clsid + QStringLiteral("\\MiscStatus"), {}, QStringLiteral("0")},
            {clsid + QStringLiteral("\\MiscStatus\\1"), {}, QString::number(kControlMiscStatus)},
            {clsid + QStringLiteral("\\ToolboxBitmap32"),
             {},
             server + QStringLiteral(", ") + QString::number(kind.toolboxBitmap)},
            // Where form designers that list insertable controls by category look.
            {clsid + QStringLiteral("\\Implemented Categories\\") + Braced(CATID_Control), {}, {}},
        };
    }
    // Never in the categories of controls safe for scripting or initialisation: the
    // controls write files in a folder that their caller names, which no web page may drive.
    for (const Value &value : values) {
        const LSTATUS status = SetValue(scope, value.key, value.name, value.value);
        if (status != ERROR_SUCCESS)
            return FromStatus(status);
    }
    return S_OK;
}

} // namespace

HRESULT Register(Scope scope)
{
    const QString server = QDir::toNativeSeparators(ServerState::Path());
    for (const ServerClass &kind : Classes()) {
        const HRESULT result = RegisterClass(scope, kind, server);
        if (FAILED(result)) {
            Unregister(scope);
            return SELFREG_E_CLASS;
        }
    }
    ITypeLib *library = ServerState::TypeLibrary();
    if (!library) {
        Unregister(scope);
        return SELFREG_E_TYPELIB;
    }
    auto *path = const_cast<wchar_t *>(Wide(server));
    const HRESULT result = scope == Scope::Machine ? RegisterTypeLib(library, path, nullptr)
                                                   : RegisterTypeLibraryForUser(library, path);
    library->Release();
    if (FAILED(result)) {
        Unregister(scope);
        return SELFREG_E_TYPELIB;
    }
    return S_OK;
}

HRESULT Unregister(Scope scope)
{
    for (const ServerClass &kind : Classes())
        RegDeleteTreeW(Root(scope), Wide(UnderClasses(ClassKey(kind))));
    if (scope == Scope::Machine)
        UnRegisterTypeLib(LIBID_KorvaleAddin, 1, 0, LOCALE_NEUTRAL, Width());
    else
        UnregisterTypeLibraryForUser(LIBID_KorvaleAddin, 1, 0, Width());
    // The shared keys go with the last of the two widths, so that the other one keeps working.
    if (OtherWidthRegistered(scope))
        return S_OK;
    for (const ServerClass &kind : Classes()) {
        const QString progId = QStringLiteral("KorvaleAddin.") + QLatin1String(kind.name);
        for (const QString &key : {progId, progId + QStringLiteral(".1")})
            RegDeleteTreeW(Root(scope), Wide(UnderClasses(key)));
    }
    // The type library's own key, where the system leaves it empty.
    RegDeleteKeyW(Root(scope),
                  Wide(UnderClasses(QStringLiteral("TypeLib\\") + Braced(LIBID_KorvaleAddin))));
    return S_OK;
}

} // namespace KorvaleAddin::ActiveX::Registration
