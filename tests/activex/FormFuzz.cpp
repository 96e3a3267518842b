// Saved forms from nobody in particular, into the registered server: random streams (random
// bytes, damaged byte counts, and a control's own saved bytes with a few changed) and random
// property bags (the controls' saved names in any case, with values of every kind a variant
// holds) are loaded into both controls, which must refuse or take each and still save
// afterwards. A crash ends the program, so the one thing it checks is that it ends well.
//
// activex_form_fuzz [COUNT] [SEED]: COUNT inputs of each kind (500), from SEED (1).

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <cstdio>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

namespace {

std::mt19937 g_random;

unsigned Below(unsigned bound)
{
    return bound ? unsigned(g_random() % bound) : 0;
}

/// A container's property bag of names and variants, names matched without regard to case.
class Bag final : public IPropertyBag
{
public:
    ~Bag()
    {
        for (auto &entry : m_entries)
            VariantClear(&entry.second);
    }
    void Add(const std::wstring &name, const VARIANT &value) { m_entries.push_back({name, value}); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IPropertyBag ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT *value, IErrorLog *) override
    {
        for (auto &[stored, kept] : m_entries) {
            if (_wcsicmp(stored.c_str(), name) == 0)
                return VariantCopy(value, &kept);
        }
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE Write(LPCOLESTR, VARIANT *) override { return S_OK; }

private:
    std::vector<std::pair<std::wstring, VARIANT>> m_entries;
};

/// An error log that takes whatever it is told.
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
    HRESULT STDMETHODCALLTYPE AddError(LPCOLESTR, EXCEPINFO *) override
    {
        ++told;
        return S_OK;
    }
    int told = 0;
};

std::wstring RandomText()
{
    static const wchar_t letters[] = L"Talmire 0123456789-.\\:\t\xE9\x20AC";
    std::wstring text(Below(12), L' ');
    for (wchar_t &letter : text)
        letter = Below(8) == 0 ? wchar_t(Below(3)) : letters[Below(std::size(letters) - 1)];
    return text;
}

/// A variant of a random kind: texts (with NULs now and then), numbers of every width,
/// flags, dates, currencies, Null, Empty, errors, arrays, objects (fonts and others, and none).
VARIANT RandomValue(IUnknown *font)
{
    VARIANT value;
    VariantInit(&value);
    switch (Below(12)) {
    case 0:
    case 1: {
        const std::wstring text = RandomText();
        V_VT(&value) = VT_BSTR;
        V_BSTR(&value) = SysAllocStringLen(text.data(), UINT(text.size()));
        break;
    }
    case 2:
        V_VT(&value) = VT_I2;
        V_I2(&value) = SHORT(g_random());
        break;
    case 3:
        V_VT(&value) = VT_I4;
        V_I4(&value) = LONG(g_random());
        break;
    case 4:
        V_VT(&value) = VT_R8;
        V_R8(&value) = std::uniform_real_distribution<double>(-1e12, 1e12)(g_random);
        break;
    case 5:
        V_VT(&value) = VT_BOOL;
        V_BOOL(&value) = Below(2) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case 6:
        V_VT(&value) = Below(2) ? VT_DATE : VT_CY;
        V_I8(&value) = LONGLONG(g_random()) << Below(32);
        break;
    case 7:
        V_VT(&value) = Below(2) ? VT_NULL : VT_EMPTY;
        break;
    case 8:
        V_VT(&value) = VT_ERROR;
        V_ERROR(&value) = Below(2) ? DISP_E_PARAMNOTFOUND : E_FAIL;
        break;
    case 9:
        V_VT(&value) = VT_ARRAY | VT_I4;
        V_ARRAY(&value) = SafeArrayCreateVector(VT_I4, 0, Below(4));
        break;
    case 10:
        V_VT(&value) = VT_UNKNOWN;
        V_UNKNOWN(&value) = Below(3) ? font : nullptr;
        if (V_UNKNOWN(&value))
            V_UNKNOWN(&value)->AddRef();
        break;
    default:
        V_VT(&value) = VT_UI1;
        V_UI1(&value) = BYTE(g_random());
        break;
    }
    return value;
}

/// Bytes for a stream: random ones, a random byte count before random bytes, or saved
/// bytes with a few changed, cut short or lengthened.
std::string RandomStream(const std::string &saved)
{
    std::string bytes;
    switch (Below(3)) {
    case 0:
        bytes.resize(Below(64));
        for (char &byte : bytes)
            byte = char(g_random());
        break;
    case 1: {
        const DWORD count = Below(2) ? DWORD(g_random()) : DWORD(Below(80));
        bytes.assign(reinterpret_cast<const char *>(&count), sizeof(count));
        bytes.append(saved.substr(sizeof(count), Below(unsigned(saved.size()))));
        break;
    }
    default:
        bytes = saved;
        for (unsigned changes = 1 + Below(4); changes--;) {
            if (bytes.empty())
                break;
            switch (Below(3)) {
            case 0:
                bytes[Below(unsigned(bytes.size()))] = char(g_random());
                break;
            case 1:
                bytes.resize(Below(unsigned(bytes.size())));
                break;
            default:
                bytes.insert(Below(unsigned(bytes.size())), 1 + Below(8), char(g_random()));
                break;
            }
        }
    }
    return bytes;
}

IStream *StreamOf(const std::string &bytes)
{
    IStream *stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    stream->Write(bytes.data(), ULONG(bytes.size()), nullptr);
    stream->Seek(LARGE_INTEGER(), STREAM_SEEK_SET, nullptr);
    return stream;
}

std::string SavedBytes(IPersistStreamInit &persist)
{
    IStream *stream = StreamOf({});
    persist.Save(stream, FALSE);
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream, &memory);
    STATSTG status = {};
    stream->Stat(&status, STATFLAG_NONAME);
    const std::string bytes(static_cast<const char *>(GlobalLock(memory)),
                            size_t(status.cbSize.QuadPart));
    GlobalUnlock(memory);
    stream->Release();
    return bytes;
}

struct Tally
{
    int taken = 0;
    int refused = 0;
};

void Count(HRESULT loaded, Tally &tally)
{
    (SUCCEEDED(loaded) ? tally.taken : tally.refused)++;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const int count = argc > 1 ? _wtoi(argv[1]) : 500;
    g_random.seed(argc > 2 ? unsigned(_wtoi(argv[2])) : 1u);
    if (FAILED(CoInitialize(nullptr)))
        return 2;
    const wchar_t *const kinds[] = {L"KorvaleAddin.TaLmIrE", L"KorvaleAddin.KorvaleNumberBox"};
    const wchar_t *const names[] = {L"MODDir",  L"moddir", L"BackColor", L"ForeColor",
                                    L"Enabled", L"Font",   L"BackStyle", L"BorderStyle",
                                    L"Min",     L"MAX",    L"Value",     L"Tag"};
    FONTDESC description = {sizeof(FONTDESC),
                            const_cast<LPOLESTR>(L"Tahoma"),
                            {},
                            FW_NORMAL,
                            DEFAULT_CHARSET,
                            FALSE,
                            FALSE,
                            FALSE};
    description.cySize.int64 = 80000;
    IUnknown *font = nullptr;
    OleCreateFontIndirect(&description, IID_IUnknown, reinterpret_cast<void **>(&font));
    Tally streams, bags;
    int unsaved = 0;
    for (const wchar_t *kind : kinds) {
        CLSID id = {};
        IPersistStreamInit *binary = nullptr;
        IPersistPropertyBag *text = nullptr;
        if (FAILED(CLSIDFromProgID(kind, &id)) ||
            FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistStreamInit,
                                    reinterpret_cast<void **>(&binary))) ||
            FAILED(binary->QueryInterface(IID_IPersistPropertyBag,
                                          reinterpret_cast<void **>(&text)))) {
            std::fwprintf(stderr, L"form fuzz: cannot make %ls\n", kind);
            return 2;
        }
        binary->InitNew();
        const std::string saved = SavedBytes(*binary);
        for (int i = 0; i < count; ++i) {
            IStream *stream = StreamOf(RandomStream(saved));
            Count(binary->Load(stream), streams);
            stream->Release();

            Bag bag;
            for (unsigned entries = Below(5); entries--;) {
                const VARIANT value = RandomValue(font);
                bag.Add(Below(6) ? names[Below(std::size(names))] : RandomText(), value);
            }
            ErrorLog log;
            Count(text->Load(&bag, Below(2) ? &log : nullptr), bags);
            // Whatever it took or refused, the control still saves.
            if (SavedBytes(*binary).size() < sizeof(DWORD))
                ++unsaved;
        }
        text->Release();
        binary->Release();
    }
    font->Release();
    std::printf("form fuzz: %d streams (%d taken, %d refused) and %d bags (%d taken, %d "
                "refused) into both controls; %d left a control that does not save\n",
                streams.taken + streams.refused, streams.taken, streams.refused,
                bags.taken + bags.refused, bags.taken, bags.refused, unsaved);
    CoUninitialize();
    return unsaved ? 1 : 0;
}
