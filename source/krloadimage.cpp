#include "krloadimage.h"

#include "krerror.h"
#include "krfreeimage.h"

#include <cstdio>
#include <memory>
#include <mutex>

void KRBitmapDeleter::operator()(FIBITMAP* bitmap) const
{
    FreeImage_Unload(bitmap);
}

namespace {
// FreeImage finds a format from a file name with strtok, whose place is one
// for the whole process: one lookup at a time.
std::mutex formatLookup;
} // namespace

KRBitmap krDecodeImage(const std::string& path, int flags)
{
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    {
        const std::lock_guard<std::mutex> lock(formatLookup);
        format = FreeImage_GetFIFFromFilename(path.c_str());
    }
    if (format == FIF_UNKNOWN) {
        return nullptr;
    }
    return KRBitmap(FreeImage_Load(format, path.c_str(), flags));
}

namespace {

KRBitmap decode(const std::string& path, int flags)
{
    KRBitmap bitmap;
    KRImagePreload* preload = KRImagePreload::active();
    if (preload != nullptr && preload->take(path, flags, bitmap)) {
        return bitmap;
    }
    return krDecodeImage(path, flags);
}

// Calls put(x, y, colour) for every pixel, y counted from the bottom row as
// FreeImage counts, with the colour FreeImage_GetPixelColor gives; a pixel
// it cannot read repeats the last colour read. True-colour pictures are read
// from their rows directly, which gives the same colours.
template <class Put>
void readPixels(FIBITMAP* bitmap, Put put)
{
    const unsigned w = bitmap != nullptr ? FreeImage_GetWidth(bitmap) : 0;
    const unsigned h = bitmap != nullptr ? FreeImage_GetHeight(bitmap) : 0;
    const unsigned bpp = bitmap != nullptr ? FreeImage_GetBPP(bitmap) : 0;
    const BYTE* bits = bitmap != nullptr ? FreeImage_GetBits(bitmap) : nullptr;
    if (bits != nullptr && FreeImage_GetImageType(bitmap) == FIT_BITMAP && (bpp == 24 || bpp == 32)) {
        const unsigned step = bpp / 8;
        const unsigned pitch = FreeImage_GetPitch(bitmap);
        for (unsigned y = 0; y < h; ++y) {
            const BYTE* pixel = bits + static_cast<size_t>(pitch) * y;
            for (unsigned x = 0; x < w; ++x, pixel += step) {
                RGBQUAD colour;
                colour.rgbBlue = pixel[FI_RGBA_BLUE];
                colour.rgbGreen = pixel[FI_RGBA_GREEN];
                colour.rgbRed = pixel[FI_RGBA_RED];
                colour.rgbReserved = step == 4 ? pixel[FI_RGBA_ALPHA] : 0;
                put(x, y, colour);
            }
        }
        return;
    }
    RGBQUAD colour{};
    for (unsigned y = 0; y < h; ++y) {
        for (unsigned x = 0; x < w; ++x) {
            FreeImage_GetPixelColor(bitmap, x, y, &colour);
            put(x, y, colour);
        }
    }
}

// Deletes a texture unless released: keeps a half-made cube map from leaking
// when a face is fatal.
struct KRTextureGuard {
    GLuint id = 0;
    ~KRTextureGuard()
    {
        if (id != 0) {
            glDeleteTextures(1, &id);
        }
    }
    GLuint release()
    {
        const GLuint kept = id;
        id = 0;
        return kept;
    }
};

} // namespace

GLuint TextureLoader::loadTexture(const std::string& path)
{
    KRBitmap bitmap = decode(path, textureFlags);
    if (!bitmap) {
        std::fprintf(stderr, "Warning! Image \"%s\" could not be loaded; its texture is empty.\n",
                     path.c_str());
    }
    const int w = bitmap ? static_cast<int>(FreeImage_GetWidth(bitmap.get())) : 0;
    const int h = bitmap ? static_cast<int>(FreeImage_GetHeight(bitmap.get())) : 0;
    imageWidth = w;
    imageHeight = h;

    // FreeImage counts rows from the bottom of the picture, and so does the
    // texture. A pixel the query cannot read repeats the last colour read.
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4, 0);
    readPixels(bitmap.get(), [&](unsigned x, unsigned y, const RGBQUAD& colour) {
        unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = colour.rgbRed;
        p[1] = colour.rgbGreen;
        p[2] = colour.rgbBlue;
        p[3] = colour.rgbReserved;
    });

    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.empty() ? nullptr : pixels.data());
    return textureId;
}

GLuint TextureLoader::loadCubemap(const std::vector<std::string>& faces)
{
    KRTextureGuard cubemap;
    glGenTextures(1, &cubemap.id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubemap.id);

    // Rows are padded to the unpack alignment in force, so faces of any width
    // upload correctly and the alignment is left as it was.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    if (alignment < 1) {
        alignment = 1;
    }

    for (size_t i = 0; i < faces.size(); ++i) {
        KRBitmap bitmap = decode(faces[i], cubemapFlags);
        if (!bitmap) {
            throw KRFatalError("Error! Sky image \"" + faces[i] + "\" could not be loaded!");
        }
        const int w = static_cast<int>(FreeImage_GetWidth(bitmap.get()));
        const int h = static_cast<int>(FreeImage_GetHeight(bitmap.get()));
        const size_t stride = (static_cast<size_t>(w) * 3 + alignment - 1) / alignment * alignment;
        std::vector<unsigned char> pixels(stride * h, 0);
        readPixels(bitmap.get(), [&](unsigned x, unsigned y, const RGBQUAD& colour) {
            // Buffer row r is the picture's r-th row from the top.
            unsigned char* p = &pixels[stride * (h - 1 - y) + 3 * x];
            p[0] = colour.rgbRed;
            p[1] = colour.rgbGreen;
            p[2] = colour.rgbBlue;
        });
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, GL_RGB, w, h, 0,
                     GL_RGB, GL_UNSIGNED_BYTE, pixels.empty() ? nullptr : pixels.data());
    }

    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    return cubemap.release();
}

KRImagePreload::KRImagePreload(std::vector<File> files)
{
    std::vector<std::promise<FIBITMAP*>> promises(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        entries_.push_back({std::move(files[i]), promises[i].get_future().share()});
    }
    std::vector<File> work;
    for (const Entry& entry : entries_) {
        work.push_back(entry.file);
    }
    // In list order, each picture handed over as soon as it is decoded.
    worker = std::async(std::launch::async, [work = std::move(work), promises = std::move(promises)]() mutable {
        for (size_t i = 0; i < work.size(); ++i) {
            promises[i].set_value(krDecodeImage(work[i].path, work[i].flags).release());
        }
    });
}

KRImagePreload::~KRImagePreload()
{
    withdraw();
    // Waits for each picture still to come.
    for (Entry& entry : entries_) {
        if (!entry.taken) {
            KRBitmap dropped(entry.picture.get());
        }
    }
}

bool KRImagePreload::take(const std::string& path, int flags, KRBitmap& bitmap)
{
    for (Entry& entry : entries_) {
        if (entry.taken || entry.file.path != path || entry.file.flags != flags) {
            continue;
        }
        if (!sameFolder()) {
            return false;
        }
        entry.taken = true;
        bitmap.reset(entry.picture.get());
        return true;
    }
    return false;
}
