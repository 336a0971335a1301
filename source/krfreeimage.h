#pragma once

// FreeImage, bound at run time from libs/<platform>/ (see krlibraries.h).
#include <FreeImage.h>

#include "krbinding.h"

#define KR_FREEIMAGE_FUNCTIONS(X)     \
    X(FreeImage_GetFileType)          \
    X(FreeImage_GetFIFFromFilename)   \
    X(FreeImage_FIFSupportsReading)   \
    X(FreeImage_Load)                 \
    X(FreeImage_Unload)               \
    X(FreeImage_ConvertTo32Bits)      \
    X(FreeImage_ConvertTo24Bits)      \
    X(FreeImage_GetWidth)             \
    X(FreeImage_GetHeight)            \
    X(FreeImage_GetBPP)               \
    X(FreeImage_GetBits)              \
    X(FreeImage_GetPitch)             \
    X(FreeImage_GetImageType)         \
    X(FreeImage_GetPixelColor)

KR_FREEIMAGE_FUNCTIONS(KR_DECLARE_ENTRY)

#define FreeImage_GetFileType kr_FreeImage_GetFileType
#define FreeImage_GetFIFFromFilename kr_FreeImage_GetFIFFromFilename
#define FreeImage_FIFSupportsReading kr_FreeImage_FIFSupportsReading
#define FreeImage_Load kr_FreeImage_Load
#define FreeImage_Unload kr_FreeImage_Unload
#define FreeImage_ConvertTo32Bits kr_FreeImage_ConvertTo32Bits
#define FreeImage_ConvertTo24Bits kr_FreeImage_ConvertTo24Bits
#define FreeImage_GetWidth kr_FreeImage_GetWidth
#define FreeImage_GetHeight kr_FreeImage_GetHeight
#define FreeImage_GetBPP kr_FreeImage_GetBPP
#define FreeImage_GetBits kr_FreeImage_GetBits
#define FreeImage_GetPitch kr_FreeImage_GetPitch
#define FreeImage_GetImageType kr_FreeImage_GetImageType
#define FreeImage_GetPixelColor kr_FreeImage_GetPixelColor
