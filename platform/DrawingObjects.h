// Pens, brushes and fonts: descriptions of drawing objects, owned by whoever made them.
// Every surface copies what it needs from an object when the object is selected, so an object may be
// destroyed while a surface still lives. A census counts them, so that tests see leaks and remakes.
#pragma once

#include <string>

#include "platform/Geometry.h"

namespace quorby {

// Counts of one kind of drawing object while a census runs: how many more exist than at its start, and
// how many were made.
struct ObjectCount {
    int live = 0;
    int created = 0;
};

// Counts the pens, brushes and fonts made and destroyed while it lives; without one nothing counts.
// Censuses nest (the innermost counts). On the thread that makes the objects.
class DrawingObjectCensus {
  public:
    DrawingObjectCensus();
    ~DrawingObjectCensus();
    DrawingObjectCensus(const DrawingObjectCensus&) = delete;
    DrawingObjectCensus& operator=(const DrawingObjectCensus&) = delete;

    const ObjectCount& Pens() const { return m_pens; }
    const ObjectCount& Brushes() const { return m_brushes; }
    const ObjectCount& Fonts() const { return m_fonts; }

  private:
    friend class Pen;
    friend class Brush;
    friend class Font;
    // The count of the running census for a kind, or none.
    static ObjectCount* Counting(ObjectCount DrawingObjectCensus::*kind);

    DrawingObjectCensus* m_outer;
    ObjectCount m_pens;
    ObjectCount m_brushes;
    ObjectCount m_fonts;
};

class Pen {
  public:
    explicit Pen(Color color, int width = 1);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Color GetColor() const { return m_color; }
    int GetWidth() const { return m_width; }

  private:
    Color m_color;
    int m_width;
};

class Brush {
  public:
    explicit Brush(Color color);
    ~Brush();
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    Color GetColor() const { return m_color; }

  private:
    Color m_color;
};

// The parameters of a font request, in the order the window system's font call takes them.
struct FontSpec {
    int height = 0; // positive: the character cell height (ascent + descent) in pixels
    int width = 0;  // 0: follows the height and the face's proportions
    int escapement = 0;
    int orientation = 0;
    int weight = 0; // 0: don't care; a style word in the face name ("Arial Bold") decides
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;       // ANSI
    int outPrecision = 5;  // device precision
    int clipPrecision = 0; // default clipping
    int quality = 2;       // proof quality
    int pitchAndFamily = 0;
    std::string face;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

class Font {
  public:
    explicit Font(FontSpec request);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontSpec& GetSpec() const { return m_spec; }

  private:
    FontSpec m_spec;
};

} // namespace quorby
