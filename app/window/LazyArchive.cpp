// libarchive, opened on first use instead of at process start: the window binary
// reads message bundles only once it is online, after the first frame, and the
// library brings libxml2 and ICU along (about 3-4 ms of every exec). These functions
// stand in for libarchive's own (the linker then drops the library, --as-needed);
// each forwards to the real one. Without the library each call fails as libarchive
// reports a failure (null, ARCHIVE_FATAL), and a bundle is refused with that error.
#include <archive.h>
#include <archive_entry.h>
#include <dlfcn.h>

namespace {

void* Library() {
    static void* const lib = dlopen("libarchive.so.13", RTLD_NOW | RTLD_LOCAL);  // once, on the first call
    return lib;
}

template <class F>
F Real(const char* name) {
    void* lib = Library();
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

}  // namespace

// Each function finds its real one once; `failed` is what it gives without it.
#define ZERAFIN_FORWARD(ret, name, params, args, failed)       \
    ret name params {                                          \
        static const auto real = Real<decltype(&name)>(#name); \
        return real ? real args : failed;                      \
    }

extern "C" {

ZERAFIN_FORWARD(const char*, archive_error_string, (struct archive * a), (a),
                "libarchive (libarchive.so.13) could not be loaded")
ZERAFIN_FORWARD(struct archive*, archive_read_new, (void), (), nullptr)
ZERAFIN_FORWARD(int, archive_read_free, (struct archive * a), (a), ARCHIVE_FATAL)
ZERAFIN_FORWARD(int, archive_read_support_filter_gzip, (struct archive * a), (a), ARCHIVE_FATAL)
ZERAFIN_FORWARD(int, archive_read_support_format_tar, (struct archive * a), (a), ARCHIVE_FATAL)
ZERAFIN_FORWARD(int, archive_read_open_memory, (struct archive * a, const void* buff, size_t size), (a, buff, size),
                ARCHIVE_FATAL)
ZERAFIN_FORWARD(int, archive_read_next_header, (struct archive * a, struct archive_entry** entry), (a, entry),
                ARCHIVE_FATAL)
ZERAFIN_FORWARD(la_ssize_t, archive_read_data, (struct archive * a, void* buff, size_t size), (a, buff, size),
                ARCHIVE_FATAL)
ZERAFIN_FORWARD(struct archive*, archive_write_new, (void), (), nullptr)
ZERAFIN_FORWARD(int, archive_write_free, (struct archive * a), (a), ARCHIVE_FATAL)
ZERAFIN_FORWARD(int, archive_write_add_filter_gzip, (struct archive * a), (a), ARCHIVE_FATAL)
ZERAFIN_FORWARD(int, archive_write_set_format_pax_restricted, (struct archive * a), (a), ARCHIVE_FATAL)
ZERAFIN_FORWARD(int, archive_write_open_memory, (struct archive * a, void* buffer, size_t size, size_t* used),
                (a, buffer, size, used), ARCHIVE_FATAL)
ZERAFIN_FORWARD(int, archive_write_header, (struct archive * a, struct archive_entry* entry), (a, entry), ARCHIVE_FATAL)
ZERAFIN_FORWARD(la_ssize_t, archive_write_data, (struct archive * a, const void* buff, size_t size), (a, buff, size),
                ARCHIVE_FATAL)
ZERAFIN_FORWARD(int, archive_write_close, (struct archive * a), (a), ARCHIVE_FATAL)
ZERAFIN_FORWARD(struct archive_entry*, archive_entry_new, (void), (), nullptr)
ZERAFIN_FORWARD(void, archive_entry_free, (struct archive_entry * e), (e), void())
ZERAFIN_FORWARD(const char*, archive_entry_pathname, (struct archive_entry * e), (e), nullptr)
ZERAFIN_FORWARD(void, archive_entry_set_pathname, (struct archive_entry * e, const char* name), (e, name), void())
ZERAFIN_FORWARD(__LA_MODE_T, archive_entry_filetype, (struct archive_entry * e), (e), 0)
ZERAFIN_FORWARD(void, archive_entry_set_filetype, (struct archive_entry * e, unsigned int type), (e, type), void())
ZERAFIN_FORWARD(void, archive_entry_set_perm, (struct archive_entry * e, __LA_MODE_T perm), (e, perm), void())
ZERAFIN_FORWARD(la_int64_t, archive_entry_size, (struct archive_entry * e), (e), 0)
ZERAFIN_FORWARD(void, archive_entry_set_size, (struct archive_entry * e, la_int64_t size), (e, size), void())

}  // extern "C"
