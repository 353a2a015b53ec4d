#pragma once
// A message bundle: the texts and pictures of one or more in-app messages, as the
// content host serves them and the game caches them.
//
// Format: a gzip-compressed POSIX tar archive holding
//   messages.json   {"format": "zerafin-message-bundle", "version": 1, "messages": [ ... ]}
//                   each message an object with the fields of InAppMessageDataObject
//                   ("MessageInfo": {"Key", "Name"}, "messageTemplateType" 0..2, "Title",
//                   "SortDescription", "LongDescription", "LinkURL", "MessageRowButtonText",
//                   "OkButtonText", "CancelButtonText", "showMode" 0..1,
//                   "IsOpeningMessagePanelInFisrtLoading", and "LogoImage", "SmallImage",
//                   "BigImage" naming a PNG file of the archive, or absent);
//   *.png           the pictures, at the top level.
// tools/msgpack makes bundles from a folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class MessageBundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class MessageTemplateType : int { Type1 = 0, Type2 = 1, Type3 = 2 };
enum class IAMShowMode : int { OpenWithMessagePanel = 0, OnlyClickableLinkFromMessageRow = 1 };

struct InAppMessagesServerInfo;

struct InAppMessageDataObject {
    int Key = 0;       // MessageInfo.Key
    std::string Name;  // MessageInfo.Name
    MessageTemplateType messageTemplateType = MessageTemplateType::Type1;
    // Pictures: a file path (the extracted PNG in the cache), empty when absent.
    std::string LogoImage, SmallImage, BigImage;
    std::string Title, SortDescription, LongDescription, LinkURL, MessageRowButtonText, OkButtonText, CancelButtonText;
    IAMShowMode showMode = IAMShowMode::OpenWithMessagePanel;
    bool IsOpeningMessagePanelInFisrtLoading = false;
};

class MessageBundle {
public:
    static constexpr const char* kIndexName = "messages.json";
    static constexpr std::size_t kMaxEntryBytes = 8u * 1024 * 1024;

    // Reads a bundle; pictures are written to `pictureDir` (created) and the objects
    // name those files. Raises MessageBundleError naming what is wrong.
    static std::vector<InAppMessageDataObject> Read(const std::string& bytes, const std::filesystem::path& pictureDir);
    // Writes a bundle from the index text and picture files (name -> bytes).
    static std::string Write(const std::string& indexJson, const std::map<std::string, std::string>& pictures);
};
