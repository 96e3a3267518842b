// The ActiveX server under what a careless or hostile container, form file or script hands
// it: values of every kind, Null and objects where texts are wanted, references of odd
// types and null ones, damaged streams and bags, sinks that let go of the control while it
// tells them something, sites that fail, and calls in an odd order. Nothing may end the host's
// process, write where it should not, or change a value it refuses.

#include "ServerFixture.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

constexpr HRESULT ErrorResult(int number)
{
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number);
}

/// A VARIANT that clears itself.
struct Value
{
    Value() { VariantInit(&v); }
    Value(const Value &) = delete;
    ~Value() { VariantClear(&v); }
    VARIANT v;
};

BSTR NewText(const QString &text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()), UINT(text.size()));
}

/// The text of property name of object, read through IDispatch.
QString TextOf(IDispatch &object, const wchar_t *name)
{
    Value read;
    DISPID id = DISPID_UNKNOWN;
    auto *names = const_cast<LPOLESTR>(name);
    DISPPARAMS none = {};
    if (FAILED(object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id)) ||
        FAILED(object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                             &read.v, nullptr, nullptr)) ||
        V_VT(&read.v) != VT_BSTR)
        return QStringLiteral("(unreadable)");
    return QString::fromWCharArray(V_BSTR(&read.v), int(SysStringLen(V_BSTR(&read.v))));
}

/// The code a call through IDispatch failed with: the exception's own where it raised one.
HRESULT Outcome(HRESULT invoked, EXCEPINFO &exception)
{
    const HRESULT code = invoked == DISP_E_EXCEPTION ? exception.scode : invoked;
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    exception = EXCEPINFO();
    return code;
}

/// A COM object of a test's own that lives while it is referenced, and says whether it did.
class Counted
{
public:
    virtual ~Counted() = default;
    ULONG Add() { return ++m_references; }
    ULONG Drop()
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ULONG m_references = 1;
};

/// An object of a script's whose default value (member 0) is value.
class ObjectWithDefault final : public IDispatch, private Counted
{
public:
    explicit ObjectWithDefault(const QString &value) : m_value(NewText(value)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IDispatch ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *result,
                                     EXCEPINFO *, UINT *) override
    {
        if (id != DISPID_VALUE || !result)
            return DISP_E_MEMBERNOTFOUND;
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = SysAllocString(m_value);
        return S_OK;
    }

private:
    ~ObjectWithDefault() override { SysFreeString(m_value); }
    BSTR m_value;
};

VARIANT MakeText(const QString &text)
{
    VARIANT value;
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = NewText(text);
    return value;
}

VARIANT MakeObject(IDispatch *object)
{
    VARIANT value;
    V_VT(&value) = VT_DISPATCH;
    V_DISPATCH(&value) = object;
    return value;
}

VARIANT MakeKind(VARTYPE type)
{
    VARIANT value;
    VariantInit(&value);
    V_VT(&value) = type;
    return value;
}

VARIANT MakeArray()
{
    VARIANT value;
    V_VT(&value) = VT_ARRAY | VT_I4;
    V_ARRAY(&value) = SafeArrayCreateVector(VT_I4, 0, 2);
    return value;
}

VARIANT MakeError(SCODE code)
{
    VARIANT value;
    V_VT(&value) = VT_ERROR;
    V_ERROR(&value) = code;
    return value;
}

VARIANT MakeDate(double date)
{
    VARIANT value;
    V_VT(&value) = VT_DATE;
    V_DATE(&value) = date;
    return value;
}

/// A put of property name on object through IDispatch, as a script's assignment (or its
/// Set, for flags DISPATCH_PROPERTYPUTREF) makes it: the code it failed with, or S_OK.
HRESULT Put(IDispatch &object, const wchar_t *name, VARIANT value,
            WORD flags = DISPATCH_PROPERTYPUT)
{
    DISPID id = DISPID_UNKNOWN;
    auto *names = const_cast<LPOLESTR>(name);
    if (FAILED(object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id)))
        return DISP_E_UNKNOWNNAME;
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &put, 1, 1};
    EXCEPINFO exception = {};
    return Outcome(object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, nullptr,
                                 &exception, nullptr),
                   exception);
}

/// A method call on object through IDispatch with args in their own order.
HRESULT Call(IDispatch &object, const wchar_t *name, std::vector<VARIANT> args)
{
    DISPID id = DISPID_UNKNOWN;
    auto *names = const_cast<LPOLESTR>(name);
    if (FAILED(object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id)))
        return DISP_E_UNKNOWNNAME;
    std::reverse(args.begin(), args.end());
    DISPPARAMS params = {args.data(), nullptr, UINT(args.size()), 0};
    EXCEPINFO exception = {};
    return Outcome(object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                 nullptr, &exception, nullptr),
                   exception);
}

template <class Interface> Ref<Interface> As(IUnknown &object, REFIID iid)
{
    void *found = nullptr;
    EXPECT_EQ(object.QueryInterface(iid, &found), S_OK);
    return Ref<Interface>(static_cast<Interface *>(found));
}

/// Advises notices on object's change notices; the cookie.
DWORD AdviseNotices(IUnknown &object, IUnknown &notices)
{
    const auto points = As<IConnectionPointContainer>(object, IID_IConnectionPointContainer);
    IConnectionPoint *point = nullptr;
    EXPECT_EQ(points->FindConnectionPoint(IID_IPropertyNotifySink, &point), S_OK);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(&notices, &cookie), S_OK);
    point->Release();
    return cookie;
}

/// A roster's lines as StartGame wrote them into folder's botnames.cfg.
QStringList RosterIn(const QString &folder)
{
    QFile file(folder + QStringLiteral("/botnames.cfg"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(none)")};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// Every way a value reaches MODDir through IDispatch: what automation's conversions make of
// it, or the error that refuses it, which leaves the mod folder as it was and tells no
// container that it changed.
TEST_F(ActiveXServer, MODDirTakesWhatAutomationConvertsAndRefusesTheRest)
{
    const QString kept = QStringLiteral("Talmire");
    const auto date = [] {
        Value text;
        VARIANT day = MakeDate(46000.0);
        VariantChangeType(&text.v, &day, 0, VT_BSTR);
        return QString::fromWCharArray(V_BSTR(&text.v));
    }();
    VARIANT inner = MakeText(QStringLiteral("Skirmish"));
    VARIANT reference = Reference(inner);
    const struct
    {
        const char *name;
        std::function<VARIANT()> make;
        HRESULT result;
        QString after;
    } cases[] = {
        {"a text", [] { return MakeText(QStringLiteral("Skirmish")); }, S_OK, "Skirmish"},
        {"a text with a NUL",
         [] { return MakeText(QStringLiteral("C:\\probe\\victim\\notes.txt") + QChar(0) + 'x'); },
         ErrorResult(380), kept},
        {"an object, by its default value",
         [] { return MakeObject(new ObjectWithDefault(QStringLiteral("Z:\\mods\\Arena"))); }, S_OK,
         "Z:\\mods\\Arena"},
        {"Nothing", [] { return MakeObject(nullptr); }, ErrorResult(13), kept},
        {"Null", [] { return MakeKind(VT_NULL); }, ErrorResult(94), kept},
        {"Empty", [] { return MakeKind(VT_EMPTY); }, S_OK, ""},
        {"a number", [] { return Number(12); }, S_OK, "12"},
        {"a date", [] { return MakeDate(46000.0); }, S_OK, date},
        {"an array", MakeArray, ErrorResult(13), kept},
        {"an error value", [] { return MakeError(E_FAIL); }, ErrorResult(13), kept},
        {"a reference to a reference", [&] { return Reference(reference); }, ErrorResult(13), kept},
    };
    for (const auto &c : cases) {
        const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
        ASSERT_TRUE(page);
        Text start(L"Talmire");
        ASSERT_EQ(page->put_MODDir(start.bstr), S_OK);
        Notices notices;
        AdviseNotices(*page, notices);
        VARIANT value = c.make();
        EXPECT_EQ(Put(*page, L"MODDir", value), c.result) << c.name;
        if (V_VT(&value) != (VT_BYREF | VT_VARIANT))
            VariantClear(&value);
        EXPECT_EQ(TextOf(*page, L"MODDir"), c.after) << c.name;
        EXPECT_EQ(notices.changed.size(), c.result == S_OK ? 1 : 0) << c.name;
    }
    VariantClear(&inner);
}

// A text with a NUL is refused by every way a mod folder comes in, so that no file is ever
// opened at the text cut short: the vtable, a saved stream and a saved bag. The file that the
// text names before its NUL stays as it was through StartGame.
TEST_F(ActiveXServer, ANulInTheModFolderNeverReachesAFile)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString victim = QDir::toNativeSeparators(work.filePath(QStringLiteral("notes.txt")));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    const QString mod = QDir::toNativeSeparators(work.filePath(QStringLiteral("Talmire")));
    ASSERT_TRUE(QDir().mkpath(mod));
    const QString hostile = victim + QChar(0) + QStringLiteral("x");

    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(page);
    BSTR folder = NewText(mod);
    ASSERT_EQ(page->put_MODDir(folder), S_OK);
    SysFreeString(folder);

    BSTR text = NewText(hostile);
    EXPECT_EQ(page->put_MODDir(text), ErrorResult(380));
    SysFreeString(text);
    IErrorInfo *info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    Text description;
    info->GetDescription(&description.bstr);
    info->Release();
    EXPECT_TRUE(description.Read().contains(QStringLiteral("NUL")))
        << description.Read().toStdString();

    // A saved form: the same text in a bag and, framed as the page saves it, in a stream.
    Bag bag;
    VARIANT saved = MakeText(hostile);
    bag.Write(L"MODDir", &saved);
    VariantClear(&saved);
    const auto fromBag = As<IPersistPropertyBag>(*page, IID_IPersistPropertyBag);
    EXPECT_EQ(fromBag->Load(&bag, nullptr), ErrorResult(380));

    const Ref<_TaLmIrE> other = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    BSTR marked = NewText(victim + QStringLiteral("#x"));
    ASSERT_EQ(other->put_MODDir(marked), S_OK);
    SysFreeString(marked);
    IStream *stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ASSERT_EQ(As<IPersistStreamInit>(*other, IID_IPersistStreamInit)->Save(stream, TRUE), S_OK);
    HGLOBAL memory = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(stream, &memory), S_OK);
    {
        // The '#' becomes a NUL: Qt keeps a text as big-endian 16-bit characters.
        char *bytes = static_cast<char *>(GlobalLock(memory));
        QByteArray all(bytes, qsizetype(GlobalSize(memory)));
        const qsizetype at = all.indexOf(QByteArray("\0#", 2));
        ASSERT_GE(at, 0);
        bytes[at + 1] = 0;
        GlobalUnlock(memory);
    }
    stream->Seek(LARGE_INTEGER(), STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(As<IPersistStreamInit>(*page, IID_IPersistStreamInit)->Load(stream),
              ErrorResult(380));
    stream->Release();

    Text read;
    ASSERT_EQ(page->get_MODDir(&read.bstr), S_OK);
    EXPECT_EQ(read.Read(), mod);
    ASSERT_EQ(page->StartGame(), S_OK);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

// With the mod folder empty, the roster has no folder: it is never read from or written to
// the drive's root, and the error says so.
TEST_F(ActiveXServer, AnEmptyModFolderIsRefusedNotTheDrivesRoot)
{
    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Clear(), S_OK);
    const bool there = QFileInfo::exists(QStringLiteral("\\botnames.cfg"));
    using Member = HRESULT (STDMETHODCALLTYPE _TaLmIrE::*)();
    for (const auto &[name, member] : std::initializer_list<std::pair<const char *, Member>>{
             {"StartGame", &_TaLmIrE::StartGame},
             {"WriteBotNames", &_TaLmIrE::WriteBotNames},
             {"LoadBotNames", &_TaLmIrE::LoadBotNames},
         }) {
        EXPECT_EQ((page.get()->*member)(), ErrorResult(75)) << name;
        IErrorInfo *info = nullptr;
        ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
        Text description;
        info->GetDescription(&description.bstr);
        info->Release();
        EXPECT_TRUE(description.Read().contains(QStringLiteral("mod folder"))) << name;
    }
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("\\botnames.cfg")), there);
}

// The number box's text and its font, and Set where no member takes an object.
TEST_F(ActiveXServer, TheNumberBoxRefusesNullAndAnythingButAFontForItsFont)
{
    const Ref<_KorvaleNumberBox> box =
        Make<_KorvaleNumberBox>(CLSID_KorvaleNumberBox, IID__KorvaleNumberBox);
    ASSERT_TRUE(box);
    Text seven(L"7");
    ASSERT_EQ(box->put_Value(seven.bstr), S_OK);
    Notices notices;
    AdviseNotices(*box, notices);
    EXPECT_EQ(Put(*box, L"Value", MakeKind(VT_NULL)), ErrorResult(94));
    Text huge(L"1e999"); // no double holds it
    EXPECT_EQ(box->put_Value(huge.bstr), ErrorResult(6));
    EXPECT_EQ(TextOf(*box, L"Value"), QStringLiteral("7"));
    EXPECT_TRUE(notices.changed.isEmpty());
    VARIANT object = MakeObject(new ObjectWithDefault(QStringLiteral("9")));
    EXPECT_EQ(Put(*box, L"Value", object), S_OK);
    VariantClear(&object);
    EXPECT_EQ(TextOf(*box, L"Value"), QStringLiteral("9"));
    notices.changed.clear();

    IFontDisp *font = nullptr;
    ASSERT_EQ(box->get_Font(&font), S_OK);
    const auto family = [&box] {
        IFontDisp *now = nullptr;
        box->get_Font(&now);
        const QString name = TextOf(*now, L"Name");
        now->Release();
        return name;
    };
    const QString before = family();
    VARIANT other = MakeObject(new ObjectWithDefault(QStringLiteral("Courier")));
    EXPECT_EQ(Put(*box, L"Font", other, DISPATCH_PROPERTYPUTREF), ErrorResult(380));
    VariantClear(&other);
    EXPECT_EQ(Put(*box, L"Font", MakeObject(nullptr), DISPATCH_PROPERTYPUTREF), ErrorResult(380));
    EXPECT_EQ(box->putref_Font(nullptr), ErrorResult(380));
    EXPECT_EQ(family(), before);
    EXPECT_TRUE(notices.changed.isEmpty());
    EXPECT_EQ(Put(*box, L"Font", MakeObject(font), DISPATCH_PROPERTYPUTREF), S_OK);
    font->Release();

    // Set is for objects: a text member has none.
    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    font = nullptr;
    ASSERT_EQ(box->get_Font(&font), S_OK);
    EXPECT_EQ(Put(*page, L"MODDir", MakeObject(font), DISPATCH_PROPERTYPUTREF),
              DISP_E_MEMBERNOTFOUND);
    font->Release();
}

// Arguments by reference keep the caller's type, and are written only when the member changes
// them; an argument refused, or left out where it is required, leaves the page as it was.
TEST_F(ActiveXServer, ReferencesKeepTheCallersTypeAndARefusedCallDoesNothing)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(page);
    BSTR folder = NewText(QDir::toNativeSeparators(work.path()));
    ASSERT_EQ(page->put_MODDir(folder), S_OK);
    SysFreeString(folder);

    // The index of AddItem, as a script's variable of several kinds and as typed references.
    Value date, currency;
    date.v = MakeDate(0.0);
    V_VT(&currency.v) = VT_CY;
    V_CY(&currency.v).int64 = 0;
    CY typedCurrency = {};
    BYTE typedByte = 0;
    VARIANT byCurrency, byByte;
    V_VT(&byCurrency) = VT_BYREF | VT_CY;
    V_CYREF(&byCurrency) = &typedCurrency;
    V_VT(&byByte) = VT_BYREF | VT_UI1;
    V_UI1REF(&byByte) = &typedByte;
    for (VARIANT index : {Reference(date.v), Reference(currency.v), byCurrency, byByte}) {
        Value item;
        item.v = MakeText(QStringLiteral("Arena"));
        EXPECT_EQ(Call(*page, L"AddItem", {Reference(item.v), index}), S_OK);
    }
    EXPECT_EQ(V_VT(&date.v), VT_DATE);
    EXPECT_EQ(V_DATE(&date.v), 0.0);
    EXPECT_EQ(V_VT(&currency.v), VT_CY);

    // AddBot changes its argument: written back in the variable's own type.
    Value bot;
    bot.v = MakeText(QStringLiteral("Brimvale  pl_jc.def"));
    ASSERT_EQ(Call(*page, L"AddBot", {Reference(bot.v)}), S_OK);
    EXPECT_EQ(V_VT(&bot.v), VT_BSTR);
    Value number;
    number.v = Number(5);
    ASSERT_EQ(Call(*page, L"AddBot", {Reference(number.v)}), S_OK);
    EXPECT_EQ(V_VT(&number.v), VT_I4);

    // Refused: nothing added, the caller's variable as it was.
    Value array;
    array.v = MakeArray();
    EXPECT_EQ(Call(*page, L"AddBot", {Reference(array.v)}), ErrorResult(13));
    EXPECT_EQ(V_VT(&array.v), VT_ARRAY | VT_I4);
    LONG typedLong = 3;
    VARIANT byLong;
    V_VT(&byLong) = VT_BYREF | VT_I4;
    V_I4REF(&byLong) = &typedLong;
    EXPECT_EQ(Call(*page, L"AddBot", {byLong}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call(*page, L"AddBot", {MakeKind(VT_NULL)}), ErrorResult(94));
    EXPECT_EQ(Call(*page, L"AddItem", {MakeError(DISP_E_PARAMNOTFOUND), Number(0)}),
              DISP_E_PARAMNOTOPTIONAL);
    VARIANT nowhere;
    V_VT(&nowhere) = VT_BYREF | VT_BSTR;
    V_BSTRREF(&nowhere) = nullptr;
    EXPECT_EQ(Call(*page, L"AddBot", {nowhere}), E_POINTER);

    // A null [in, out] argument through the vtable.
    EXPECT_EQ(page->AddItem(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(page->Server(nullptr), E_POINTER);
    EXPECT_EQ(page->AddBot(nullptr), E_POINTER);

    ASSERT_EQ(page->StartGame(), S_OK);
    EXPECT_EQ(RosterIn(work.path()), (QStringList{"Brimvale\tpl_jc.def", "5"}));
}

// A binary form's stream whose byte count is damaged: refused before anything is allocated
// for it, the page as it was.
TEST_F(ActiveXServer, AStreamWithADamagedCountIsRefused)
{
    for (const quint32 count : {0x80000001u, 0x7FFFFFF0u, 0xFFFFFFFFu, 9u}) {
        const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
        ASSERT_TRUE(page);
        IStream *stream = nullptr;
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
        const char bytes[8] = {"KPB1"};
        stream->Write(&count, sizeof(count), nullptr);
        stream->Write(bytes, sizeof(bytes), nullptr);
        stream->Seek(LARGE_INTEGER(), STREAM_SEEK_SET, nullptr);
        EXPECT_EQ(As<IPersistStreamInit>(*page, IID_IPersistStreamInit)->Load(stream),
                  ErrorResult(380))
            << std::hex << count;
        stream->Release();
        EXPECT_EQ(TextOf(*page, L"MODDir"), QStringLiteral("Talmire"));
    }
}

namespace {

/// Records what a control told its container's error log.
class ErrorLog final : public IErrorLog
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IErrorLog ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE AddError(LPCOLESTR name, EXCEPINFO *exception) override
    {
        told.append({QString::fromWCharArray(name), exception->scode});
        return S_OK;
    }

    QList<std::pair<QString, SCODE>> told;
};

} // namespace

// A text form's bag with a value the control refuses: Load fails, the control stays as it
// was, and the container's error log learns which property and why.
TEST_F(ActiveXServer, ABagsRefusedValueIsToldToTheErrorLog)
{
    const struct
    {
        const wchar_t *name;
        std::function<VARIANT()> make;
        SCODE code;
    } cases[] = {
        {L"MODDir", [] { return MakeKind(VT_NULL); }, ErrorResult(94)},
        {L"MODDir", MakeArray, ErrorResult(13)},
        {L"moddir", [] { return MakeText(QStringLiteral("a") + QChar(0)); }, ErrorResult(380)},
    };
    for (const auto &c : cases) {
        const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
        ASSERT_TRUE(page);
        Bag bag;
        VARIANT value = c.make();
        bag.Write(c.name, &value);
        VariantClear(&value);
        ErrorLog log;
        EXPECT_EQ(As<IPersistPropertyBag>(*page, IID_IPersistPropertyBag)->Load(&bag, &log),
                  c.code);
        EXPECT_EQ(log.told, (QList<std::pair<QString, SCODE>>{{"MODDir", c.code}}));
        EXPECT_EQ(TextOf(*page, L"MODDir"), QStringLiteral("Talmire"));
    }
}

namespace {

/// A change-notice sink that does something to the control or to another sink when told.
class Meddler final : public IPropertyNotifySink, private Counted
{
public:
    explicit Meddler(std::function<void()> meddle) : m_meddle(std::move(meddle)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IPropertyNotifySink ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID) override
    {
        ++told;
        if (m_meddle)
            std::exchange(m_meddle, nullptr)();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }

    int told = 0;

private:
    std::function<void()> m_meddle;
};

} // namespace

// A sink that unadvises another, or lets go of the control's last reference, while it is
// told of a change: the control goes on safely, telling no sink that was unadvised.
TEST_F(ActiveXServer, SinksThatLetGoWhileTheyAreToldDoNotBringTheHostDown)
{
    _TaLmIrE *page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE).release();
    ASSERT_TRUE(page);
    IConnectionPoint *point = nullptr;
    ASSERT_EQ(As<IConnectionPointContainer>(*page, IID_IConnectionPointContainer)
                  ->FindConnectionPoint(IID_IPropertyNotifySink, &point),
              S_OK);
    DWORD second = 0;
    auto *unadvising = new Meddler([&] { point->Unadvise(second); });
    auto *unadvised = new Meddler(nullptr);
    DWORD first = 0;
    ASSERT_EQ(point->Advise(unadvising, &first), S_OK);
    ASSERT_EQ(point->Advise(unadvised, &second), S_OK);
    unadvised->AddRef(); // kept, to be asked afterwards
    Text mod(L"Skirmish");
    ASSERT_EQ(page->put_MODDir(mod.bstr), S_OK);
    EXPECT_EQ(unadvising->told, 1);
    EXPECT_EQ(unadvised->told, 0);
    point->Unadvise(first);
    unadvising->Release();
    unadvised->Release();

    // The page's last reference goes inside the notice.
    auto *releasing = new Meddler([&] { page->Release(); });
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(releasing, &cookie), S_OK);
    point->Release(); // the test holds the page by one reference alone now
    Text other(L"Arena");
    EXPECT_EQ(page->put_MODDir(other.bstr), S_OK);
    EXPECT_EQ(releasing->told, 1);
    releasing->Release();
}

namespace {

/// A container's site for in-place activation, whose window or window context can fail,
/// and which counts what the control tells it.
class FailingSite final : public IOleClientSite, public IOleInPlaceSite
{
public:
    enum class Fault { None, NoWindow, NoContext, NotAWindow };
    explicit FailingSite(Fault fault, IUnknown *control = nullptr)
        : fault(fault), m_control(control)
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid == IID_IUnknown || iid == IID_IOleClientSite)
            *object = static_cast<IOleClientSite *>(this);
        else if (iid == IID_IOleInPlaceSite || iid == IID_IOleWindow)
            *object = static_cast<IOleInPlaceSite *>(this);
        else
            *object = nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IOleClientSite: a save writes the control into a stream, as a container's does.
    HRESULT STDMETHODCALLTYPE SaveObject() override
    {
        ++saved;
        IPersistStreamInit *persist = nullptr;
        IStream *stream = nullptr;
        if (!m_control || FAILED(m_control->QueryInterface(IID_IPersistStreamInit,
                                                           reinterpret_cast<void **>(&persist))))
            return E_FAIL;
        CreateStreamOnHGlobal(nullptr, TRUE, &stream);
        const HRESULT result = persist->Save(stream, TRUE);
        stream->Release();
        persist->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer **) override { return E_NOINTERFACE; }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *window) override
    {
        *window = fault == Fault::NotAWindow ? reinterpret_cast<HWND>(0x1234) : nullptr;
        return fault == Fault::NoWindow ? E_FAIL : S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override
    {
        ++active;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame **frame,
                                               IOleInPlaceUIWindow **document, LPRECT position,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO) override
    {
        *frame = nullptr;
        *document = nullptr;
        *position = {0, 0, 100, 100};
        *clip = *position;
        return fault == Fault::NoContext ? E_FAIL : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override
    {
        --active;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

    Fault fault;
    int active = 0; // told active, less told inactive
    int saved = 0;

private:
    IUnknown *m_control;
};

/// Counts what a control tells its advise sinks.
class AdviseSink final : public IAdviseSink
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IAdviseSink ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void STDMETHODCALLTYPE OnDataChange(FORMATETC *, STGMEDIUM *) override {}
    void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override {}
    void STDMETHODCALLTYPE OnRename(IMoniker *) override {}
    void STDMETHODCALLTYPE OnSave() override { ++saves; }
    void STDMETHODCALLTYPE OnClose() override { ++closes; }

    int saves = 0;
    int closes = 0;
};

} // namespace

// A container whose site gives no window, or no place in it: activation fails and leaves
// nothing, so that closing and letting go of the control afterwards is safe.
TEST_F(ActiveXServer, AnActivationThatFailsLeavesNothingBehind)
{
    for (const auto fault : {FailingSite::Fault::NoWindow, FailingSite::Fault::NoContext,
                             FailingSite::Fault::NotAWindow}) {
        FailingSite site(fault);
        Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
        ASSERT_TRUE(page);
        const auto placed = As<IOleObject>(*page, IID_IOleObject);
        ASSERT_EQ(placed->SetClientSite(&site), S_OK);
        for (const LONG verb : {OLEIVERB_INPLACEACTIVATE, OLEIVERB_UIACTIVATE, OLEIVERB_SHOW})
            EXPECT_TRUE(FAILED(placed->DoVerb(verb, nullptr, &site, 0, nullptr, nullptr)))
                << int(fault);
        EXPECT_EQ(site.active, 0) << int(fault);
        HWND window = nullptr;
        EXPECT_EQ(As<IOleInPlaceObject>(*page, IID_IOleInPlaceObject)->GetWindow(&window), E_FAIL);
        EXPECT_EQ(placed->Close(OLECLOSE_NOSAVE), S_OK);
        EXPECT_EQ(placed->SetClientSite(nullptr), S_OK);
    }
}

// Calls in an odd order or with nothing advised answer as COM says: ambient changes without a
// site, an enumerator of no advises, a dispatch interface asked for another interface's ids.
TEST_F(ActiveXServer, CallsInAnOddOrderAnswerAsCOMSays)
{
    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(page);
    const auto control = As<IOleControl>(*page, IID_IOleControl);
    EXPECT_EQ(control->OnAmbientPropertyChange(DISPID_AMBIENT_FONT), S_OK);
    const auto placed = As<IOleObject>(*page, IID_IOleObject);
    FailingSite site(FailingSite::Fault::None);
    ASSERT_EQ(placed->SetClientSite(&site), S_OK);
    ASSERT_EQ(placed->SetClientSite(nullptr), S_OK);
    EXPECT_EQ(control->OnAmbientPropertyChange(DISPID_UNKNOWN), S_OK);

    IEnumSTATDATA *advises = nullptr;
    ASSERT_EQ(placed->EnumAdvise(&advises), S_OK);
    ASSERT_NE(advises, nullptr);
    STATDATA data = {};
    EXPECT_EQ(advises->Next(1, &data, nullptr), S_FALSE);
    advises->Release();

    DISPID id = DISPID_UNKNOWN;
    auto *name = const_cast<LPOLESTR>(L"MODDir");
    EXPECT_EQ(page->GetIDsOfNames(IID_IUnknown, &name, 1, LOCALE_USER_DEFAULT, &id),
              DISP_E_UNKNOWNINTERFACE);
    DISPPARAMS none = {};
    Value result;
    EXPECT_EQ(page->Invoke(9, IID_IDispatch, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                           &result.v, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
}

// Close with "save if dirty" saves a changed control through its site, and tells the advise
// sinks of the save and of the close; otherwise it saves nothing.
TEST_F(ActiveXServer, CloseSavesADirtyControlWhenAsked)
{
    const struct
    {
        DWORD option;
        bool changed;
        int saves;
    } cases[] = {
        {OLECLOSE_SAVEIFDIRTY, true, 1},
        {OLECLOSE_PROMPTSAVE, true, 1},
        {OLECLOSE_SAVEIFDIRTY, false, 0},
        {OLECLOSE_NOSAVE, true, 0},
    };
    for (const auto &c : cases) {
        const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
        ASSERT_TRUE(page);
        FailingSite site(FailingSite::Fault::None, page.get());
        const auto placed = As<IOleObject>(*page, IID_IOleObject);
        ASSERT_EQ(placed->SetClientSite(&site), S_OK);
        AdviseSink sink;
        DWORD connection = 0;
        ASSERT_EQ(placed->Advise(&sink, &connection), S_OK);
        if (c.changed) {
            Text mod(L"Skirmish");
            ASSERT_EQ(page->put_MODDir(mod.bstr), S_OK);
        }
        EXPECT_EQ(placed->Close(c.option), S_OK);
        EXPECT_EQ(site.saved, c.saves) << c.option;
        EXPECT_EQ(sink.saves, c.saves) << c.option;
        EXPECT_EQ(sink.closes, 1) << c.option;
        const HRESULT dirty = As<IPersistStreamInit>(*page, IID_IPersistStreamInit)->IsDirty();
        EXPECT_EQ(dirty, c.changed && !c.saves ? S_OK : S_FALSE) << c.option;
        placed->Unadvise(connection);
        placed->SetClientSite(nullptr);
    }
}

// A lock given back that was never taken does not unlock a lock taken afterwards.
TEST_F(ActiveXServer, AnUnbalancedServerUnlockChangesNothing)
{
    const auto getClassObject =
        reinterpret_cast<HRESULT(STDAPICALLTYPE *)(REFCLSID, REFIID, void **)>(
            reinterpret_cast<void (*)()>(GetProcAddress(server, "DllGetClassObject")));
    const auto canUnloadNow = reinterpret_cast<HRESULT(STDAPICALLTYPE *)()>(
        reinterpret_cast<void (*)()>(GetProcAddress(server, "DllCanUnloadNow")));
    ASSERT_TRUE(getClassObject && canUnloadNow);
    // Once it has made a control, the server stays loaded: the test runs alone too, in a
    // process of its own (activex_server_lock).
    if (canUnloadNow() != S_OK)
        GTEST_SKIP() << "the server made controls in this process, so it stays loaded";
    IClassFactory *factory = nullptr;
    ASSERT_EQ(getClassObject(CLSID_TaLmIrE, IID_IClassFactory, reinterpret_cast<void **>(&factory)),
              S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory->Release();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    ASSERT_EQ(getClassObject(CLSID_TaLmIrE, IID_IClassFactory, reinterpret_cast<void **>(&factory)),
              S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory->Release();
    EXPECT_EQ(canUnloadNow(), S_OK);
}
