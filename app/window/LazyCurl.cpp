// libcurl, opened on first use instead of at process start. With the twenty-odd
// libraries it pulls in it is about a third of the time from exec to main, and
// nothing goes online before the first frame. (Opening it on a thread of its own
// while the painters ran made a picture now and then come out a few levels off, so
// it opens where it is first used, on the main thread: one frame of about 10 ms
// when the online layer starts.) The window binary links these
// functions in place of libcurl's own, so the linker drops the library (--as-needed);
// each one forwards to the real function once the library is open. Without the
// library (or with one that lacks any of them) every call fails the way libcurl
// reports a failure, and the network layer says libcurl could not be initialised.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>

namespace {

struct Api {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_share_init) share_init = nullptr;
    decltype(&curl_share_setopt) share_setopt = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

template <class F>
void Find(void* lib, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(lib, name));
}

// All or nothing: a library that lacks one of them is not used at all.
Api Open() {
    Api api;
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return api;
    Find(lib, "curl_global_init", api.global_init);
    Find(lib, "curl_easy_init", api.easy_init);
    Find(lib, "curl_easy_cleanup", api.easy_cleanup);
    Find(lib, "curl_easy_setopt", api.easy_setopt);
    Find(lib, "curl_easy_getinfo", api.easy_getinfo);
    Find(lib, "curl_easy_strerror", api.easy_strerror);
    Find(lib, "curl_multi_init", api.multi_init);
    Find(lib, "curl_multi_add_handle", api.multi_add_handle);
    Find(lib, "curl_multi_remove_handle", api.multi_remove_handle);
    Find(lib, "curl_multi_perform", api.multi_perform);
    Find(lib, "curl_multi_info_read", api.multi_info_read);
    Find(lib, "curl_share_init", api.share_init);
    Find(lib, "curl_share_setopt", api.share_setopt);
    Find(lib, "curl_slist_append", api.slist_append);
    Find(lib, "curl_slist_free_all", api.slist_free_all);
    const bool whole = api.global_init && api.easy_init && api.easy_cleanup && api.easy_setopt && api.easy_getinfo &&
                       api.easy_strerror && api.multi_init && api.multi_add_handle && api.multi_remove_handle &&
                       api.multi_perform && api.multi_info_read && api.share_init && api.share_setopt &&
                       api.slist_append && api.slist_free_all;
    return whole ? api : Api{};
}

const Api& Curl() {
    static const Api api = Open();  // once, by the first call (the online layer's start)
    return api;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    const auto f = Curl().global_init;
    return f ? f(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void) {
    const auto f = Curl().easy_init;
    return f ? f() : nullptr;
}

void curl_easy_cleanup(CURL* easy) {
    if (const auto f = Curl().easy_cleanup) f(easy);
}

// The value's type follows the option's range, as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    const auto f = Curl().easy_setopt;
    if (!f) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode code;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        code = f(easy, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        code = f(easy, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        code = f(easy, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        code = f(easy, option, va_arg(args, curl_off_t));
    else
        code = f(easy, option, va_arg(args, void*));
    va_end(args);
    return code;
}

CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    const auto f = Curl().easy_getinfo;
    if (!f) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    const CURLcode code = f(easy, info, va_arg(args, void*));  // always where to put the answer
    va_end(args);
    return code;
}

const char* curl_easy_strerror(CURLcode code) {
    const auto f = Curl().easy_strerror;
    return f ? f(code) : "libcurl (libcurl.so.4) could not be loaded";
}

CURLM* curl_multi_init(void) {
    const auto f = Curl().multi_init;
    return f ? f() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    const auto f = Curl().multi_add_handle;
    return f ? f(multi, easy) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    const auto f = Curl().multi_remove_handle;
    return f ? f(multi, easy) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    const auto f = Curl().multi_perform;
    return f ? f(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    const auto f = Curl().multi_info_read;
    return f ? f(multi, queued) : nullptr;
}

CURLSH* curl_share_init(void) {
    const auto f = Curl().share_init;
    return f ? f() : nullptr;
}

CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...) {
    const auto f = Curl().share_setopt;
    if (!f) return CURLSHE_NOT_BUILT_IN;
    va_list args;
    va_start(args, option);
    CURLSHcode code;
    switch (option) {
        case CURLSHOPT_SHARE:
        case CURLSHOPT_UNSHARE: code = f(share, option, va_arg(args, int)); break;
        case CURLSHOPT_LOCKFUNC:
        case CURLSHOPT_UNLOCKFUNC: code = f(share, option, va_arg(args, void (*)())); break;
        default: code = f(share, option, va_arg(args, void*)); break;
    }
    va_end(args);
    return code;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const auto f = Curl().slist_append;
    return f ? f(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (const auto f = Curl().slist_free_all) f(list);
}

}  // extern "C"
