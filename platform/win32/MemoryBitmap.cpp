/*
 * Keeps a DIB section and the memory device context it is selected into as one pair: Resize makes
 * both or leaves neither, and Release takes them apart. Drawing through the device context and
 * reading through m_bits reach the same pixels.
 */
#include "platform/win32/MemoryBitmap.h"

namespace quorby {

MemoryBitmap::~MemoryBitmap() {
    Release();
}

// The bitmap is deselected before it is deleted, as GDI does not delete one still selected into a
// device context. The fields are reset so that a second call does nothing.
void MemoryBitmap::Release() {
    if (m_dc != nullptr) {
        ::SelectObject(m_dc, m_previous);
        ::DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr) {
        ::DeleteObject(m_bitmap);
    }
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_width = m_height = 0;
}

bool MemoryBitmap::Resize(int width, int height) {
    Release();
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_dc = ::CreateCompatibleDC(nullptr);
    if (m_bitmap == nullptr || m_dc == nullptr) {
        Release();
        return false;
    }
    m_previous = ::SelectObject(m_dc, m_bitmap);
    m_bits = static_cast<std::uint32_t*>(bits);
    m_width = width;
    m_height = height;
    ::PatBlt(m_dc, 0, 0, width, height, WHITENESS);
    return true;
}

Color MemoryBitmap::PixelAt(int x, int y) const {
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    ::GdiFlush(); // drawing may still be batched
    // A 32-bit row needs no padding, so (3, 2) in a bitmap 100 wide is element 203; red lies in
    // bits 16 to 23.
    const std::uint32_t bgr = m_bits[static_cast<std::size_t>(y) * m_width + x];
    return MakeColor(static_cast<int>((bgr >> 16) & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                     static_cast<int>(bgr & 0xFF));
}

void MemoryBitmap::CopyTo(HDC target, const Rect& rc) const {
    if (m_dc != nullptr && rc.right > rc.left && rc.bottom > rc.top) {
        ::BitBlt(target, rc.left, rc.top, rc.Width(), rc.Height(), m_dc, rc.left, rc.top, SRCCOPY);
    }
}

} // namespace quorby
