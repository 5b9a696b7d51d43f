/*
 * Turns a PNG resource into a 32-bit bitmap through the Windows Imaging Component, and draws such
 * bitmaps with their transparency. LoadPicture takes the resource's bytes through a stream, a
 * decoder, a frame and a format converter, then copies the pixels into a DIB section that the
 * caller owns and deletes. DrawPicture relies on the premultiplied pixels this conversion gives.
 */
#include "win32/Pictures.h"

#include <wincodec.h>

namespace {

// Holds one COM interface and releases it.
template <typename Interface>
class Held {
public:
    Held() = default;
    ~Held() {
        if (pointer_) pointer_->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    // For an empty holder: whatever is written through this replaces the pointer without releasing
    // the old one.
    Interface** Out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }

private:
    Interface* pointer_ = nullptr;
};

// The resource's bytes, which live as long as the program.
bool ResourceBytes(int resourceId, BYTE*& bytes, DWORD& size) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), RT_RCDATA);
    if (!found) return false;
    const HGLOBAL loaded = LoadResource(module, found);
    bytes = static_cast<BYTE*>(LockResource(loaded));
    size = SizeofResource(module, found);
    return bytes && size;
}

}  // namespace

HBITMAP LoadPicture(int resourceId) {
    BYTE* bytes = nullptr;
    DWORD size = 0;
    if (!ResourceBytes(resourceId, bytes, size)) return nullptr;
    // Declared in the order they are made, so they are released in reverse, the factory last.
    Held<IWICImagingFactory> factory;
    Held<IWICStream> stream;
    Held<IWICBitmapDecoder> decoder;
    Held<IWICBitmapFrameDecode> frame;
    Held<IWICFormatConverter> pixels;
    // The chain stops at the first failure, so each step may use the pointer the step before it
    // filled. What was made by then is released on return.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()))) ||
        FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(bytes, size)) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnLoad,
                                                decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(factory->CreateFormatConverter(pixels.Out())) ||
        FAILED(pixels->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                  WICBitmapDitherTypeNone, nullptr, 0,
                                  WICBitmapPaletteTypeCustom))) {
        return nullptr;
    }
    UINT width = 0;
    UINT height = 0;
    if (FAILED(pixels->GetSize(&width, &height))) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top row first, as WIC gives them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    // Four bytes a pixel already end each row on the DWORD boundary a DIB needs, so there is no
    // padding: 24 pixels give 96 bytes.
    const UINT stride = width * 4;
    if (FAILED(pixels->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

void DrawPicture(HDC target, HBITMAP bitmap, const RECT& where) {
    BITMAP shape{};
    // Fails for a null bitmap too, which then draws nothing.
    if (!GetObjectW(bitmap, sizeof shape, &shape)) return;
    const HDC source = CreateCompatibleDC(target);
    const HGDIOBJ old = SelectObject(source, bitmap);
    // At 255 the picture is not faded as a whole; each pixel's own alpha decides.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(target, where.left, where.top, where.right - where.left, where.bottom - where.top,
               source, 0, 0, shape.bmWidth, shape.bmHeight, blend);
    // The caller's bitmap has to leave the context before the context is deleted.
    SelectObject(source, old);
    DeleteDC(source);
}
