/*
 * Converts between the bytes of a message bundle and message objects with their picture files.
 * Read first walks the whole archive, keeping the index and the pictures in memory, and only then
 * parses the index and writes out the pictures that messages name, so the order of entries does
 * not matter. Write does the reverse from a ready index text, which it does not check. Both apply
 * the same rule to picture names, and the problems they detect are thrown as MessageBundleError.
 */
#include "online/MessageBundle.h"

#include <archive.h>
#include <archive_entry.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// Frees the archive on each way out of Read, including the throws.
struct ReadHandle {
    archive* a = archive_read_new();
    ~ReadHandle() { archive_read_free(a); }
};
// Write frees the archive early and sets the pointer to null; without the test here it would be
// released twice.
struct WriteHandle {
    archive* a = archive_write_new();
    ~WriteHandle() {
        if (a) archive_write_free(a);
    }
};

// A picture name must be a plain file name of the archive's top level.
bool SafeName(const std::string& name) {
    // The name is later joined to pictureDir, so a separator could lead out of that folder.
    // "logo.png" passes; "a/logo.png" and ".logo.png" do not.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name.front() != '.';
}

// An absent field reads as empty text, but one that is present with another type, null included,
// raises.
std::string Text(const nlohmann::json& m, const char* key) {
    if (!m.contains(key)) return "";
    if (!m[key].is_string()) throw MessageBundleError(std::string("field \"") + key + "\" is not a text");
    return m[key].get<std::string>();
}

// The lower bound doubles as the default: an absent messageTemplateType gives 0, which is Type1.
// The value is read as long long so that 3000000000 fails the range check instead of being
// narrowed to some other int.
int Number(const nlohmann::json& m, const char* key, int low, int high) {
    if (!m.contains(key)) return low;
    if (!m[key].is_number_integer())
        throw MessageBundleError(std::string("field \"") + key + "\" is not a whole number");
    const auto v = m[key].get<long long>();
    if (v < low || v > high) throw MessageBundleError(std::string("field \"") + key + "\" is out of range");
    return static_cast<int>(v);
}

}  // namespace

std::vector<InAppMessageDataObject> MessageBundle::Read(const std::string& bytes,
                                                        const std::filesystem::path& pictureDir) {
    ReadHandle r;
    archive_read_support_filter_gzip(r.a);
    archive_read_support_format_tar(r.a);
    if (archive_read_open_memory(r.a, bytes.data(), bytes.size()) != ARCHIVE_OK)
        throw MessageBundleError(std::string("not a message bundle: ") + archive_error_string(r.a));
    std::string index;
    bool haveIndex = false;
    std::map<std::string, std::string> pictures;
    archive_entry* entry = nullptr;
    for (;;) {
        const int rc = archive_read_next_header(r.a, &entry);
        if (rc == ARCHIVE_EOF) break;
        if (rc != ARCHIVE_OK) throw MessageBundleError(std::string("damaged bundle: ") + archive_error_string(r.a));
        // Folders, links and other special entries are passed over.
        if (archive_entry_filetype(entry) != AE_IFREG) continue;
        const std::string name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
        const la_int64_t size = archive_entry_size(entry);
        // Checked before the buffer is allocated from the size the header declares. The limit is
        // 8388608 bytes per entry, not for the sum, and it also applies to entries that would be
        // ignored further down.
        if (size < 0 || static_cast<std::size_t>(size) > kMaxEntryBytes)
            throw MessageBundleError("bundle entry too large: " + name);
        std::string data(static_cast<std::size_t>(size), '\0');
        // A short read means the data ends before the declared size, so it counts as damage. Empty
        // entries skip the read.
        if (size > 0 && archive_read_data(r.a, data.data(), data.size()) != size)
            throw MessageBundleError("damaged bundle entry: " + name);
        // When a name occurs twice the later entry replaces the earlier one. Files with other than
        // plain names are dropped without an error here; a message that refers to one fails at the
        // picture lookup.
        if (name == kIndexName) {
            index = std::move(data);
            haveIndex = true;
        } else if (SafeName(name)) {
            pictures[name] = std::move(data);
        }
    }
    if (!haveIndex) throw MessageBundleError(std::string("the bundle has no ") + kIndexName);

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(index);
    } catch (const nlohmann::json::exception& e) {
        throw MessageBundleError(std::string(kIndexName) + " is not JSON: " + e.what());
    }
    // The object test must come first, since value() throws on anything else. The "version" field
    // is not looked at.
    if (!doc.is_object() || doc.value("format", "") != "zerafin-message-bundle" || !doc.contains("messages") ||
        !doc["messages"].is_array())
        throw MessageBundleError(std::string(kIndexName) + " is not a message bundle index");
    std::vector<InAppMessageDataObject> out;
    std::error_code ec;
    for (const auto& m : doc["messages"]) {
        if (!m.is_object()) throw MessageBundleError("a message is not an object");
        InAppMessageDataObject o;
        // Without MessageInfo the message keeps Key 0 and an empty Name.
        if (m.contains("MessageInfo")) {
            const auto& info = m["MessageInfo"];
            if (!info.is_object()) throw MessageBundleError("MessageInfo is not an object");
            o.Key = Number(info, "Key", 0, INT32_MAX);
            o.Name = Text(info, "Name");
        }
        // The bounds mirror the enumerators, so a new template type or show mode needs its upper
        // bound raised as well.
        o.messageTemplateType = static_cast<MessageTemplateType>(Number(m, "messageTemplateType", 0, 2));
        o.showMode = static_cast<IAMShowMode>(Number(m, "showMode", 0, 1));
        o.Title = Text(m, "Title");
        o.SortDescription = Text(m, "SortDescription");
        o.LongDescription = Text(m, "LongDescription");
        o.LinkURL = Text(m, "LinkURL");
        o.MessageRowButtonText = Text(m, "MessageRowButtonText");
        o.OkButtonText = Text(m, "OkButtonText");
        o.CancelButtonText = Text(m, "CancelButtonText");
        if (m.contains("IsOpeningMessagePanelInFisrtLoading")) {
            if (!m["IsOpeningMessagePanelInFisrtLoading"].is_boolean())
                throw MessageBundleError("field \"IsOpeningMessagePanelInFisrtLoading\" is not a boolean");
            o.IsOpeningMessagePanelInFisrtLoading = m["IsOpeningMessagePanelInFisrtLoading"].get<bool>();
        }
        // The index holds a file name, while the object gets the full path of the written file. An
        // absent or empty field leaves the path empty.
        for (auto [field, target] : {std::pair{"LogoImage", &o.LogoImage}, std::pair{"SmallImage", &o.SmallImage},
                                     std::pair{"BigImage", &o.BigImage}}) {
            const std::string file = Text(m, field);
            if (file.empty()) continue;
            auto it = pictures.find(file);
            if (it == pictures.end()) throw MessageBundleError("picture \"" + file + "\" is not in the bundle");
            // The error code is not examined: if the folder cannot be made, the stream below fails
            // to open and that raises.
            std::filesystem::create_directories(pictureDir, ec);
            const auto path = pictureDir / file;
            // A file of the same name is overwritten, so messages sharing a picture end up with
            // the same path, while different bundles read into one folder would replace each
            // other's files.
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            f << it->second;
            if (!f) throw MessageBundleError("cannot write " + path.string());
            *target = path.string();
        }
        out.push_back(std::move(o));
    }
    return out;
}

std::string MessageBundle::Write(const std::string& indexJson, const std::map<std::string, std::string>& pictures) {
    // The buffer outlives the archive handle, whose release may still flush into it.
    std::string out;
    WriteHandle w;
    archive_write_set_format_pax_restricted(w.a);
    archive_write_add_filter_gzip(w.a);
    // The memory writer cannot grow its buffer, so room is reserved up front, with 4096 spare
    // bytes per picture for tar headers and padding. An index of 1000 bytes and one picture of
    // 10000 give 65536 + 2000 + 10000 + 4096 = 81632.
    out.resize(64 * 1024 + indexJson.size() * 2);
    for (const auto& [n, d] : pictures) out.resize(out.size() + d.size() + 4096);
    size_t used = 0;
    if (archive_write_open_memory(w.a, out.data(), out.size(), &used) != ARCHIVE_OK)
        throw MessageBundleError(std::string("cannot write a bundle: ") + archive_error_string(w.a));
    auto add = [&](const std::string& name, const std::string& data) {
        // The owning pointer frees the entry even when the write below throws.
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> e(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(e.get(), name.c_str());
        // The tar header carries the size and is written ahead of the data, so it must be known by
        // then.
        archive_entry_set_size(e.get(), static_cast<la_int64_t>(data.size()));
        archive_entry_set_filetype(e.get(), AE_IFREG);
        archive_entry_set_perm(e.get(), 0644);
        if (archive_write_header(w.a, e.get()) != ARCHIVE_OK ||
            archive_write_data(w.a, data.data(), data.size()) != static_cast<la_ssize_t>(data.size()))
            throw MessageBundleError(std::string("cannot write ") + name + ": " + archive_error_string(w.a));
    };
    add(kIndexName, indexJson);
    for (const auto& [name, data] : pictures) {
        // Read would silently skip such a name, so it is refused when the bundle is made.
        if (!SafeName(name)) throw MessageBundleError("not a plain picture name: " + name);
        add(name, data);
    }
    // Closing writes the end of the tar and gzip streams; until then the count in used is not
    // final.
    if (archive_write_close(w.a) != ARCHIVE_OK)
        throw MessageBundleError(std::string("cannot finish the bundle: ") + archive_error_string(w.a));
    archive_write_free(w.a);  // before the buffer is handed on
    w.a = nullptr;
    // Cuts the reserve down to the bytes really written.
    out.resize(used);
    return out;
}
