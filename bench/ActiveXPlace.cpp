// activex-place page|bare GAMEDIR: what a player waits for when a form of an ActiveX container
// shows the page, from the process's start until the control is painted in the form. Both
// place their control in the host window of atl.dll, a container of Windows' own, in the
// same form:
//   - page: the host window creates KorvaleAddin.TaLmIrE by its ProgID (COM finds the
//     registered server, which loads the library and Qt) and activates it in place; the
//     container then sets MODDir to the sample mod and calls LoadData, as a launcher does;
//   - bare: the host window holds no control; the program makes its application object and a
//     bare QWidget of the page's size, whose window it places in the host window as the
//     server places its control's.
// It ends once nothing is left to handle and no window of the form waits to be painted, and
// prints how many colours the control's place shows (one for a bare widget, many for a page
// of text), which tells that it was painted.
#include <windows.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <initguid.h>

#include "KorvaleAddin_h.h"

#include <cstdio>
#include <cwchar>
#include <memory>
#include <set>

namespace {

constexpr int kWidth = 404, kHeight = 322; // the page's size in the launcher's window

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(window, message, w, l);
}

BOOL CALLBACK FindUnpainted(HWND window, LPARAM found)
{
    if (GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool *>(found) = true;
        return FALSE;
    }
    return TRUE;
}

/// Handles every message until none is left and no window of the form waits to be painted.
void HandleUntilPainted(HWND form)
{
    for (;;) {
        MSG message;
        bool handled = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            handled = true;
        }
        bool unpainted = GetUpdateRect(form, nullptr, FALSE);
        if (!unpainted)
            EnumChildWindows(form, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
        if (!handled && !unpainted)
            return;
    }
}

/// The number of colours in the form's rectangle where the control stands, up to 100.
size_t ColoursShown(HWND form)
{
    const HDC screen = GetDC(form);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP picture = CreateCompatibleBitmap(screen, kWidth, kHeight);
    SelectObject(memory, picture);
    BitBlt(memory, 0, 0, kWidth, kHeight, screen, 0, 0, SRCCOPY);
    std::set<COLORREF> colours;
    for (int y = 0; y < kHeight && colours.size() < 100; y += 2) {
        for (int x = 0; x < kWidth && colours.size() < 100; x += 2)
            colours.insert(GetPixel(memory, x, y));
    }
    DeleteDC(memory);
    DeleteObject(picture);
    ReleaseDC(form, screen);
    return colours.size();
}

/// The container's part for the page: the mod folder, then the data loaded.
bool LoadPage(HWND host)
{
    using GetControl = HRESULT(WINAPI *)(HWND, IUnknown **);
    const auto getControl = reinterpret_cast<GetControl>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"atl.dll"), "AtlAxGetControl")));
    IUnknown *control = nullptr;
    if (!getControl || getControl(host, &control) != S_OK)
        return false;
    _TaLmIrE *page = nullptr;
    const HRESULT found = control->QueryInterface(IID__TaLmIrE, reinterpret_cast<void **>(&page));
    control->Release();
    if (FAILED(found))
        return false;
    BSTR mod = SysAllocString(L"Talmire");
    const bool loaded = SUCCEEDED(page->put_MODDir(mod)) && SUCCEEDED(page->LoadData());
    SysFreeString(mod);
    page->Release();
    return loaded;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const bool page = argc == 3 && std::wcscmp(argv[1], L"page") == 0;
    if (argc != 3 || (!page && std::wcscmp(argv[1], L"bare") != 0)) {
        std::fputs("usage: activex-place page|bare GAMEDIR\n", stderr);
        return 2;
    }
    SetCurrentDirectoryW(argv[2]); // the page takes its mod folder relative to it
    OleInitialize(nullptr);
    using Init = BOOL(WINAPI *)();
    const auto init = reinterpret_cast<Init>(
        reinterpret_cast<void (*)()>(GetProcAddress(LoadLibraryW(L"atl.dll"), "AtlAxWinInit")));
    if (!init || !init()) {
        std::fputs("activex-place: atl.dll offers no host window\n", stderr);
        return 1;
    }
    WNDCLASSW form = {};
    form.lpfnWndProc = FormProcedure;
    form.hInstance = GetModuleHandleW(nullptr);
    form.lpszClassName = L"KorvaleBenchForm";
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&form);
    const HWND frame =
        CreateWindowExW(0, form.lpszClassName, L"A form", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                        kHeight, nullptr, nullptr, form.hInstance, nullptr);
    const HWND host = CreateWindowExW(0, L"AtlAxWin", page ? L"KorvaleAddin.TaLmIrE" : L"",
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                                      kHeight, frame, nullptr, form.hInstance, nullptr);

    std::unique_ptr<QApplication> application;
    std::unique_ptr<QWidget> bare;
    std::unique_ptr<QWindow> container;
    if (page) {
        if (!LoadPage(host)) {
            std::fputs("activex-place: no page: is KorvaleAddin.ocx registered?\n", stderr);
            return 1;
        }
    } else {
        static int qtArgc = 1;
        static char name[] = "activex-place";
        static char *qtArgv[] = {name, nullptr};
        application = std::make_unique<QApplication>(qtArgc, qtArgv);
        bare = std::make_unique<QWidget>();
        container.reset(QWindow::fromWinId(WId(host)));
        bare->winId();
        bare->windowHandle()->setParent(container.get());
        bare->setGeometry(0, 0, kWidth, kHeight);
        bare->show();
    }
    HandleUntilPainted(frame);
    std::printf("colours: %zu\n", ColoursShown(frame));
    std::fflush(stdout);
    // What the player waits for ends here. Closing the windows would add Wine's wait of up to
    // two seconds for a window manager to withdraw each mapped one, which has none here.
    ExitProcess(0);
}
