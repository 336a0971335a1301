#pragma once

#include "krgl.h"
#include "krpreload.h"

#include <future>
#include <memory>
#include <string>
#include <vector>

struct FIBITMAP;

struct KRBitmapDeleter {
    void operator()(FIBITMAP* bitmap) const;
};
// A decoded picture, unloaded when dropped.
using KRBitmap = std::unique_ptr<FIBITMAP, KRBitmapDeleter>;

// Decodes an image file with FreeImage (bound), in the format its name
// tells; null when the name tells no format or the file cannot be decoded.
// Several threads may decode at once.
KRBitmap krDecodeImage(const std::string& path, int flags);

// Turns image files into OpenGL textures through FreeImage (bound at run
// time). Needs a current context. The caller owns the textures it gets.
class TextureLoader {
public:
    TextureLoader() = default;
    virtual ~TextureLoader() = default;

    // A 2D RGBA texture, repeat wrapping, linear filters, no mipmaps. The
    // texture's first row is the picture's bottom row. A file that cannot be
    // decoded gives an empty (0 x 0) texture and a warning on standard error
    // naming it.
    virtual GLuint loadTexture(const std::string& path);
    // An RGB cube map from one file per face, in the order +X, -X, +Y, -Y,
    // +Z, -Z; each face is uploaded top row first. A file that cannot be
    // decoded is fatal (KRFatalError naming it); the cube map made so far is
    // deleted.
    virtual GLuint loadCubemap(const std::vector<std::string>& faces);

    // FreeImage load flags of loadTexture (accurate JPEG) and of loadCubemap.
    static constexpr int textureFlags = 2;
    static constexpr int cubemapFlags = 0;

    // Size of the image of the last loadTexture, and the texture it made.
    int imageWidth = 0;
    int imageHeight = 0;
    GLuint textureId = 0;
};

// Decodes image files on a worker thread from its construction on, so that
// the program can set up its context and scene meanwhile. While it lives,
// TextureLoader takes a listed file's picture from it (once, waiting for the
// worker if needed) instead of decoding the file itself, provided it asks
// with the same load flags from the folder the preload started in; what the
// loader then makes, warnings and errors included, is what it would have made
// from the file. One preload at a time takes part; a second one made
// meanwhile is ignored. FreeImage must be bound. The destructor waits for the
// worker and drops the pictures not taken.
class KRImagePreload : public KRPreload<KRImagePreload, void> {
public:
    struct File {
        std::string path;
        int flags = 0; // FreeImage load flags
    };
    explicit KRImagePreload(std::vector<File> files);
    ~KRImagePreload();

    // The picture of `path` decoded with `flags` (null when it could not be
    // decoded), moved into `bitmap`; false when the file is not listed with
    // those flags, was taken already, or the current folder has changed.
    bool take(const std::string& path, int flags, KRBitmap& bitmap);

private:
    struct Entry {
        File file;
        std::shared_future<FIBITMAP*> picture;
        bool taken = false;
    };
    std::vector<Entry> entries_;
};
