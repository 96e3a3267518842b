/*
 * Loads the server once per suite and makes its objects straight from its class factories,
 * bypassing COM's activation. A test gets an object from Make, or from Create when it wants the
 * bare HRESULT, then calls it through its vtable or through Invoke. Ref and Text release what they
 * hold at the end of scope, while a plain VARIANT stays the test's to clear. Bag and Notices live
 * on the test's stack and ignore reference counts, so each must outlive the server's use of it.
 */
#pragma once

// What the suites of the ActiveX server share: the server loaded by path with nothing
// registered, its classes made through DllGetClassObject, calls through IDispatch as a
// script makes them, and a container's property bag and change-notice sink.

#include <windows.h>

#include <ocidl.h>
#include <oleauto.h>
#include <olectl.h>

#include "ErrorInfo.h"
#include "KorvaleAddin_h.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ServerFixture {

struct Releaser
{
    void operator()(IUnknown *object) const { object->Release(); }
};
template <class T> using Ref = std::unique_ptr<T, Releaser>;

/// A string that frees itself.
struct Text
{
    // Without text, bstr starts null, so that &bstr can be handed to an [out] parameter with no
    // string lost.
    explicit Text(const wchar_t *text = nullptr) : bstr(text ? SysAllocString(text) : nullptr) {}
    Text(const Text &) = delete;
    ~Text() { SysFreeString(bstr); }
    // The stored length is used, not a terminator; a null bstr has length 0 and reads as empty.
    QString Read() const { return QString::fromWCharArray(bstr, SysStringLen(bstr)); }
    BSTR bstr;
};

class ActiveXServer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CoInitialize(nullptr);
        // LoadLibraryExW needs backslashes, and the altered search path needs a full path: the
        // DLLs the server depends on are then looked for beside it.
        const QString path = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                      QStringLiteral("/KorvaleAddin.ocx"));
        server = LoadLibraryExW(reinterpret_cast<const wchar_t *>(path.utf16()), nullptr,
                                LOAD_WITH_ALTERED_SEARCH_PATH);
    }

    template <class Interface> Ref<Interface> Make(REFCLSID id, REFIID iid)
    {
        void *object = nullptr;
        EXPECT_EQ(Create(id, iid, &object), S_OK);
        // The cast is unchecked: iid must name Interface or one derived from it, as IID__TaLmIrE
        // does for IDispatch. The Ref takes over the reference CreateInstance gave, and is null on
        // failure, so callers assert it.
        return Ref<Interface>(static_cast<Interface *>(object));
    }

    /// What the class factory of id answers when asked for an object as iid.
    static HRESULT Create(REFCLSID id, REFIID iid, void **object)
    {
        *object = nullptr;
        EXPECT_NE(server, nullptr);
        const auto getClassObject =
            reinterpret_cast<HRESULT(STDAPICALLTYPE *)(REFCLSID, REFIID, void **)>(
                reinterpret_cast<void (*)()>(GetProcAddress(server, "DllGetClassObject")));
        IClassFactory *factory = nullptr;
        const HRESULT got =
            getClassObject(id, IID_IClassFactory, reinterpret_cast<void **>(&factory));
        if (FAILED(got))
            return got;
        const HRESULT made = factory->CreateInstance(nullptr, iid, object);
        // The object holds its own reference, so the factory can go whether or not CreateInstance
        // succeeded.
        factory->Release();
        return made;
    }

    /// Calls member through IDispatch, by its name in any case, with args in their own order.
    HRESULT Invoke(IDispatch &object, const wchar_t *member, WORD flags, std::vector<VARIANT> args,
                   VARIANT *result = nullptr, EXCEPINFO *exception = nullptr)
    {
        DISPID id = DISPID_UNKNOWN;
        auto *name = const_cast<LPOLESTR>(member);
        const HRESULT found = object.GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(found))
            return found;
        // DISPPARAMS holds arguments last to first: AddItem's {arena, index} goes as {index,
        // arena}. The vector is a copy, but its variants still share the caller's strings, which
        // are not freed here.
        std::reverse(args.begin(), args.end());
        // A property write must name its new value DISPID_PROPERTYPUT. Named arguments come first
        // in the array, where the reversal has put the caller's last argument.
        DISPID put = DISPID_PROPERTYPUT;
        const bool write = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
        DISPPARAMS params = {args.data(), write ? &put : nullptr, UINT(args.size()),
                             write ? 1u : 0u};
        EXCEPINFO ignored = {};
        const HRESULT invoked = object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                              result, exception ? exception : &ignored, nullptr);
        // The strings of an EXCEPINFO belong to the caller of Invoke: a test that passes its own
        // must free them.
        if (!exception) {
            SysFreeString(ignored.bstrSource);
            SysFreeString(ignored.bstrDescription);
        }
        return invoked;
    }

    static inline HMODULE server = nullptr;
};

// The result only points at value, which must outlive the call; clearing the reference leaves
// value as it is.
inline VARIANT Reference(VARIANT &value)
{
    VARIANT reference;
    V_VT(&reference) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&reference) = &value;
    return reference;
}

// A 32-bit number can carry what a 16-bit property cannot hold, such as 40000 for Min.
inline VARIANT Number(LONG number)
{
    VARIANT variant;
    V_VT(&variant) = VT_I4;
    V_I4(&variant) = number;
    return variant;
}

/// A container's property bag: names and variants, names matched without regard to case.
class Bag final : public IPropertyBag
{
public:
    ~Bag()
    {
        for (auto &[name, value] : values)
            VariantClear(&value);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IPropertyBag ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT *value, IErrorLog *) override
    {
        for (auto &[stored, kept] : values) {
            if (stored.compare(QString::fromWCharArray(name), Qt::CaseInsensitive) == 0)
                return VariantCopy(value, &kept);
        }
        // How a bag says that a name was not saved, as happens for a property at its default.
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT *value) override
    {
        VARIANT kept;
        // VariantCopy clears its target first, so kept must be a valid variant before the copy.
        // The copy is the bag's own, since the writer may clear value after the call.
        VariantInit(&kept);
        VariantCopy(&kept, value);
        // Entries keep the order of writing, which tests compare; a name written twice gets two
        // entries, of which Read finds the first.
        values.append({QString::fromWCharArray(name), kept});
        return S_OK;
    }

    QList<std::pair<QString, VARIANT>> values;
};

/// Counts the change notices of each member id.
class Notices final : public IPropertyNotifySink
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IPropertyNotifySink ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override
    {
        // Ids are kept in order with repeats, so a test expecting {9} also fails if one write
        // notifies twice.
        changed.append(id);
        return S_OK;
    }
    // S_OK lets the change go ahead; S_FALSE would forbid it.
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }

    QList<DISPID> changed;
};

} // namespace ServerFixture

using namespace ServerFixture;
