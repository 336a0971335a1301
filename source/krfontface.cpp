/*
 * Owns a FreeType library and one face opened from a font file at a pixel height of 48, and
 * releases both in the destructor. If initialisation or opening fails, it frees whatever was
 * already acquired and throws KRFatalError.
 */
#include "krerror.h"
#include "krfont.h"

KRFontFace::KRFontFace(const std::string& fontPath)
{
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        throw KRFatalError("Error! FreeType didn't initialized for the font file " + fontPath);
    }
    if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        FT_Done_FreeType(library_);
        library_ = nullptr;
        throw KRFatalError("Error! Font file " + fontPath + " cannot be opened");
    }
    // A width of 0 makes FreeType match the width to the height.
    FT_Set_Pixel_Sizes(face_, 0, 48);
}

KRFontFace::~KRFontFace()
{
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}
