// A 32-bit top-down bitmap selected into a memory device context: the view's backing store, the print
// preview's page image and the drawing tests' canvas. Pixels can be read directly.
#pragma once

#include "platform/win32/Win32Api.h"

#include <cstdint>

#include "platform/Geometry.h"

namespace quorby {

class MemoryBitmap {
  public:
    MemoryBitmap() = default;
    ~MemoryBitmap();
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    // Makes (or remakes) the bitmap at this size, filled white; false when GDI refuses.
    bool Resize(int width, int height);
    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Color PixelAt(int x, int y) const;
    // Copies the part rc of the bitmap to the same place on the target device context.
    void CopyTo(HDC target, const Rect& rc) const;

  private:
    void Release();

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    std::uint32_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace quorby
