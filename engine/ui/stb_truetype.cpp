// The program's one copy of stb_truetype. Everything that reads fonts (text
// measurement here, glyph rasterising in the renderer) includes the header
// without the implementation and links this library.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
