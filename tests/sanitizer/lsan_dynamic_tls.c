/* LeakSanitizer's exit check survives a dynamic TLS block that starts 16
   bytes into a page, as the GL driver's libraries get at times: with the
   runtime's __tls_get_addr interception on, this compiler's runtime reads a
   bogus range in front of such a block and the check crashes ("Tracer caught
   signal 11"). Usage: lsan_dynamic_tls LIBRARY (tls_module). */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

enum { chunkSize = 32, tries = 4096 };

/* Keeps the filler blocks reachable: they are no leak. */
static void* filler[tries];

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (library == NULL) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    long* (*slot)(void) = (long* (*)(void))dlsym(library, "zwTlsSlotAddress");
    if (slot == NULL) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    /* The sanitizer's allocator hands out 16-byte blocks one after the other,
       each behind a 16-byte header: stop when the next one begins a page. */
    int i = 0;
    for (; i < tries; ++i) {
        filler[i] = malloc(16);
        if (((uintptr_t)filler[i] + chunkSize) % 4096 == 16) {
            break;
        }
    }
    const uintptr_t block = (uintptr_t)slot();
    if (block % 4096 != 16) {
        fprintf(stderr, "the TLS block landed %lu bytes into its page, not 16: nothing was tried\n",
                (unsigned long)(block % 4096));
        return 3;
    }
    printf("TLS block at %#lx after %d filler blocks\n", (unsigned long)block, i + 1);
    return 0;
}
