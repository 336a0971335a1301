#pragma once

// FreeType, bound at run time from the system (see krlibraries.h).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "krbinding.h"

#define KR_FREETYPE_FUNCTIONS(X) \
    X(FT_Init_FreeType)          \
    X(FT_Done_FreeType)          \
    X(FT_New_Face)               \
    X(FT_Done_Face)              \
    X(FT_Set_Pixel_Sizes)        \
    X(FT_Get_Char_Index)         \
    X(FT_Load_Char)              \
    X(FT_Load_Glyph)             \
    X(FT_Render_Glyph)

KR_FREETYPE_FUNCTIONS(KR_DECLARE_ENTRY)

#define FT_Init_FreeType kr_FT_Init_FreeType
#define FT_Done_FreeType kr_FT_Done_FreeType
#define FT_New_Face kr_FT_New_Face
#define FT_Done_Face kr_FT_Done_Face
#define FT_Set_Pixel_Sizes kr_FT_Set_Pixel_Sizes
#define FT_Get_Char_Index kr_FT_Get_Char_Index
#define FT_Load_Char kr_FT_Load_Char
#define FT_Load_Glyph kr_FT_Load_Glyph
#define FT_Render_Glyph kr_FT_Render_Glyph
