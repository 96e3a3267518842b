// The server's classes: the two controls and the choice of who answers message boxes.

#include "ServerClasses.h"
#include "ControlObject.h"

#include <initguid.h> // the ids of the header below are defined here

#include "KorvaleAddin_h.h"

#include <KorvaleAddin/ControlHosting.h>

namespace KorvaleAddin::ActiveX {

namespace {

// The toolbox pictures in the server's resources.
constexpr int kTaLmIrEBitmap = 1;
constexpr int kNumberBoxBitmap = 2;

extern const ServerClass kTaLmIrEClass;
extern const ServerClass kNumberBoxClass;

class TaLmIrEObject final : public ControlObject<_TaLmIrE>
{
public:
    TaLmIrEObject() : ControlObject(kTaLmIrEClass, IID__TaLmIrE, DIID___TaLmIrE) {}

    HRESULT STDMETHODCALLTYPE LoadData() override { return Method(L"LoadData"); }
    HRESULT STDMETHODCALLTYPE SaveData() override { return Method(L"SaveData"); }
    HRESULT STDMETHODCALLTYPE Clear() override { return Method(L"Clear"); }
    HRESULT STDMETHODCALLTYPE ServerCFGFileAfterMap(BSTR *result) override
    {
        return Function(L"ServerCFGFileAfterMap", result);
    }
    HRESULT STDMETHODCALLTYPE ServerCFGFileBeforeMap(BSTR *result) override
    {
        return Function(L"ServerCFGFileBeforeMap", result);
    }
    HRESULT STDMETHODCALLTYPE AddItem(BSTR *Item, VARIANT *Index) override
    {
        return Method(L"AddItem", Ref(Item), Ref(Index));
    }
    HRESULT STDMETHODCALLTYPE Server(VARIANT_BOOL *bServer) override
    {
        return Method(L"Server", Ref(bServer));
    }
    HRESULT STDMETHODCALLTYPE StartGame() override { return Method(L"StartGame"); }
    HRESULT STDMETHODCALLTYPE get_MODDir(BSTR *value) override { return Get(L"MODDir", value); }
    HRESULT STDMETHODCALLTYPE put_MODDir(BSTR value) override { return Let(L"MODDir", In(value)); }
    HRESULT STDMETHODCALLTYPE ComLineBeforeMap(BSTR *result) override
    {
        return Function(L"ComLineBeforeMap", result);
    }
    HRESULT STDMETHODCALLTYPE ComLineAfterMap(BSTR *result) override
    {
        return Function(L"ComLineAfterMap", result);
    }
    HRESULT STDMETHODCALLTYPE DMFlags(double *result) override
    {
        return Function(L"DMFlags", result);
    }
    HRESULT STDMETHODCALLTYPE LoadBotNames() override { return Method(L"LoadBotNames"); }
    HRESULT STDMETHODCALLTYPE SaveBotNames() override { return Method(L"SaveBotNames"); }
    HRESULT STDMETHODCALLTYPE AddBot(BSTR *Bot) override { return Method(L"AddBot", Ref(Bot)); }
    HRESULT STDMETHODCALLTYPE WriteBotNames() override { return Method(L"WriteBotNames"); }
    HRESULT STDMETHODCALLTYPE SetButtons() override { return Method(L"SetButtons"); }
};

class NumberBoxObject final : public ControlObject<_KorvaleNumberBox>
{
public:
    NumberBoxObject()
        : ControlObject(kNumberBoxClass, IID__KorvaleNumberBox, DIID___KorvaleNumberBox)
    {
    }

    HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR *value) override
    {
        return Get(L"BackColor", value);
    }
    HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR value) override
    {
        return Let(L"BackColor", In(value));
    }
    HRESULT STDMETHODCALLTYPE get_ForeColor(OLE_COLOR *value) override
    {
        return Get(L"ForeColor", value);
    }
    HRESULT STDMETHODCALLTYPE put_ForeColor(OLE_COLOR value) override
    {
        return Let(L"ForeColor", In(value));
    }
    HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL *value) override
    {
        return Get(L"Enabled", value);
    }
    HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL value) override
    {
        return Let(L"Enabled", In(value));
    }
    HRESULT STDMETHODCALLTYPE get_Font(IFontDisp **value) override { return Get(L"Font", value); }
    HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp *value) override
    {
        return Set(L"Font", In(value));
    }
    HRESULT STDMETHODCALLTYPE get_BackStyle(short *value) override
    {
        return Get(L"BackStyle", value);
    }
    HRESULT STDMETHODCALLTYPE put_BackStyle(short value) override
    {
        return Let(L"BackStyle", In(value));
    }
    HRESULT STDMETHODCALLTYPE get_BorderStyle(short *value) override
    {
        return Get(L"BorderStyle", value);
    }
    HRESULT STDMETHODCALLTYPE put_BorderStyle(short value) override
    {
        return Let(L"BorderStyle", In(value));
    }
    HRESULT STDMETHODCALLTYPE Refresh() override { return Method(L"Refresh"); }
    HRESULT STDMETHODCALLTYPE get_Min(short *value) override { return Get(L"Min", value); }
    HRESULT STDMETHODCALLTYPE put_Min(short value) override { return Let(L"Min", In(value)); }
    HRESULT STDMETHODCALLTYPE get_Max(short *value) override { return Get(L"Max", value); }
    HRESULT STDMETHODCALLTYPE put_Max(short value) override { return Let(L"Max", In(value)); }
    HRESULT STDMETHODCALLTYPE get_Value(BSTR *value) override { return Get(L"Value", value); }
    HRESULT STDMETHODCALLTYPE put_Value(BSTR value) override { return Let(L"Value", In(value)); }
};

/// Who answers the library's message boxes, for the whole host: not a control, so its one
/// property is served by its type information alone.
class MessageAnsweringObject final : public IMessageAnswering, private ReferenceCount
{
public:
    ~MessageAnsweringObject()
    {
        if (m_info)
            m_info->Release();
    }

    bool Start()
    {
        m_info = ServerState::TypeInfo(IID_IMessageAnswering);
        return m_info != nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IMessageAnswering)
            return E_NOINTERFACE;
        *object = static_cast<IMessageAnswering *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        return ServerState::TypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo **info) override
    {
        return ServerState::DispatchTypeInfo(IID_IMessageAnswering, index, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID,
                                            DISPID *ids) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        return DispGetIDsOfNames(m_info, names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS *params,
                                     VARIANT *result, EXCEPINFO *exception,
                                     UINT *argumentError) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        return DispInvoke(static_cast<IMessageAnswering *>(this), m_info, id, flags, params, result,
                          exception, argumentError);
    }

    HRESULT STDMETHODCALLTYPE get_Unattended(VARIANT_BOOL *value) override
    {
        if (!value)
            return E_POINTER;
        *value = s_unattended ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_Unattended(VARIANT_BOOL value) override
    {
        s_unattended = value != VARIANT_FALSE;
        SetMessageAnswering(s_unattended ? MessageAnswering::Unattended : MessageAnswering::ByUser);
        return S_OK;
    }

private:
    // The choice is the whole host's, as the library's answering is.
    static inline bool s_unattended = false;
    ITypeInfo *m_info = nullptr;
};

const ServerClass kTaLmIrEClass = {CLSID_TaLmIrE, "TaLmIrE",      L"TaLmIrE Control",
                                   true,          kTaLmIrEBitmap, Create<TaLmIrEObject>};
const ServerClass kNumberBoxClass = {
    CLSID_KorvaleNumberBox, "KorvaleNumberBox",     L"KorvaleNumberBox Control", true,
    kNumberBoxBitmap,       Create<NumberBoxObject>};
const ServerClass kMessageAnsweringClass = {
    CLSID_MessageAnswering,        "MessageAnswering", L"KorvaleAddin message answering", false, 0,
    Create<MessageAnsweringObject>};
const ServerClass kClasses[] = {kTaLmIrEClass, kNumberBoxClass, kMessageAnsweringClass};

} // namespace

std::span<const ServerClass> Classes()
{
    return kClasses;
}

} // namespace KorvaleAddin::ActiveX
