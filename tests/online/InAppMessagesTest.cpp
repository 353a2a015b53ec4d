#include "online/InAppMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "online/AccountFixture.h"
#include "platform/TempDir.h"

namespace {

std::string Index(const std::vector<nlohmann::json>& messages) {
    nlohmann::json doc = {{"format", "zerafin-message-bundle"}, {"version", 1}, {"messages", messages}};
    return doc.dump();
}

nlohmann::json Message(int key, const std::string& name, const std::string& title) {
    return {{"MessageInfo", {{"Key", key}, {"Name", name}}},
            {"messageTemplateType", 1},
            {"Title", title},
            {"SortDescription", "کوتاه"},
            {"MessageRowButtonText", "باز کن"},
            {"CancelButtonText", "بستن"}};
}

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture";

TEST(MessageBundleTest, ABundleRoundTripsWithItsPictures) {
    TempDir dir;
    auto m = Message(4, "news4", "خبر");
    m["SmallImage"] = "thumb.png";
    m["showMode"] = 1;
    m["LinkURL"] = "https://www.zerafin.example.com/news";
    const std::string bytes = MessageBundle::Write(Index({m, Message(4, "news4", "دوم")}), {{"thumb.png", kPng}});
    const auto objects = MessageBundle::Read(bytes, dir.path() / "pics");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].Title, "خبر");
    EXPECT_EQ(objects[0].showMode, IAMShowMode::OnlyClickableLinkFromMessageRow);
    EXPECT_EQ(objects[0].messageTemplateType, MessageTemplateType::Type2);
    EXPECT_EQ(ReadFile(objects[0].SmallImage), kPng);
    EXPECT_EQ(objects[1].SmallImage, "");
}

TEST(MessageBundleTest, DamagedBundlesAreRefused) {
    TempDir dir;
    auto missingPicture = Message(1, "n", "t");
    missingPicture["LogoImage"] = "absent.png";
    auto badType = Message(1, "n", "t");
    badType["messageTemplateType"] = 7;
    const std::string good = MessageBundle::Write(Index({Message(1, "n", "t")}), {});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not an archive", "hello, this is text"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"empty index", MessageBundle::Write("{}", {})},
        {"not json", MessageBundle::Write("{broken", {})},
        {"wrong format", MessageBundle::Write(R"({"format": "other", "messages": []})", {})},
        {"missing picture", MessageBundle::Write(Index({missingPicture}), {})},
        {"bad template", MessageBundle::Write(Index({badType}), {})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(MessageBundle::Read(bytes, dir.path()), MessageBundleError);
    }
    EXPECT_THROW(MessageBundle::Write(Index({}), {{"../evil.png", kPng}}), MessageBundleError);
}

class InAppMessagesTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        InAppMessageDetaReceiver::InAppMessageReceivedDateList.clear();
        service.Set("/worldtime/api/timezone/etc/utc", 200, R"({"datetime":"2026-12-30T10:00:00+00:00"})");
        auto* go = engine::GameObject::Create("Online");
        client = go->AddComponent<RestClientHandler>();
        checker = go->AddComponent<InternetChecker>();
    }
    void TearDown() override {
        InAppMessageDetaReceiver::instance = nullptr;
        InAppMessageWindowManger::instance = nullptr;
        AccountTest::TearDown();
    }
    void List(const std::string& items) { service.Set("/content/MessagesItemList.json", 200, "(" + items + ")"); }
    InAppMessageDetaReceiver* Receive() {
        auto* r = engine::GameObject::Create("Receiver")->AddComponent<InAppMessageDetaReceiver>();
        engine::Engine::RunFrame();  // Start
        return r;
    }
    bool Loaded(InAppMessageDetaReceiver* r, std::size_t n) {
        return PumpUntil([&] { return r->inAppMessageDatas.size() >= n && !r->loading; }) &&
               r->inAppMessageDatas.size() == n;
    }
    int Unread() { return SecurePlayerPrefs::GetInt(K::UnreadInAppMessagesCount, 0); }
};

TEST_F(InAppMessagesTest, NewMessagesAreShownCountedAndCachedOnce) {
    service.Set("/content/pair.zmb", 200,
                MessageBundle::Write(Index({Message(5, "pair.zmb", "یک"), Message(5, "pair.zmb", "دو")}), {}));
    service.Set("/content/old.zmb", 200, MessageBundle::Write(Index({Message(3, "old.zmb", "گذشته")}), {}));
    List(R"({"Items": [{"Key": 5, "Name": "pair.zmb", "expireDate": "2027-01-30T00:00:00+03:30"},
                       {"Key": 6, "Name": "old.zmb", "expireDate": "2026-12-01T00:00:00+00:00"},
                       {"Key": 7, "Name": "old.zmb", "expireDate": "soon"}]})");
    auto* r = Receive();
    ASSERT_TRUE(Loaded(r, 2));
    EXPECT_EQ(Unread(), 2);
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::LastLoadedInAppMessageDataIdFromServer), 5);
    EXPECT_EQ(r->messagesRowContent->childCount(), 2);
    EXPECT_TRUE(std::filesystem::exists(engine::Application::persistentDataPath() / "pair.zmb"));

    // The next run: nothing new; the message received earlier is still listed and
    // shown from the cache, and the count stays.
    service.Set("/content/pair.zmb", 404, "");
    auto* again = Receive();
    ASSERT_TRUE(Loaded(again, 2));
    EXPECT_EQ(Unread(), 2);
}

TEST_F(InAppMessagesTest, NoTimeOrNoListLoadsNothing) {
    service.Set("/worldtime/api/timezone/etc/utc", 500, "");
    service.Set("/Time.aspx", 500, "");
    List(R"({"Items": [{"Key": 1, "Name": "a.zmb", "expireDate": "2027-01-30T00:00:00Z"}]})");
    auto* r = Receive();
    PumpUntil([&] { return false; }, 0.5);
    EXPECT_TRUE(r->inAppMessageDatas.empty());
    EXPECT_EQ(SecurePlayerPrefs::GetInt(K::LastLoadedInAppMessageDataIdFromServer, 0), 0);
}

TEST_F(InAppMessagesTest, AMessageOpensItselfOnceAndRowsCountDownToZero) {
    auto m = Message(9, "hello.zmb", "سلام");
    m["IsOpeningMessagePanelInFisrtLoading"] = true;
    auto link = Message(9, "hello.zmb", "پیوند");
    link["showMode"] = 1;
    link["LinkURL"] = "https://www.zerafin.example.com/";
    service.Set("/content/hello.zmb", 200, MessageBundle::Write(Index({m, link}), {}));
    List(R"({"Items": [{"Key": 9, "Name": "hello.zmb", "expireDate": "2027-01-30T00:00:00Z"}]})");
    engine::Application::SetURLOpener("/bin/true");
    auto* r = Receive();
    ASSERT_TRUE(Loaded(r, 2));
    ASSERT_NE(InAppMessageWindowManger::instance, nullptr);
    auto* window = InAppMessageWindowManger::instance;
    EXPECT_FALSE(window->IsOpened);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(InAppMessageDetaReceiver::FirstLoadedKey(9, "hello.zmb"), 1), 0);
    PumpUntil([&] { return window->IsOpened; }, 5);
    EXPECT_TRUE(window->IsOpened);
    EXPECT_EQ(window->TitleText->text(), "سلام");
    window->Hide();
    PumpUntil([&] { return !window->IsOpened; });

    // The link row opens its address, not the window; each press counts one down, never below 0.
    auto* linkRow = r->messagesRowContent->children()[1]->GetComponent<InAppMessageItemUIRow>();
    ASSERT_NE(linkRow, nullptr);
    EXPECT_EQ(Unread(), 2);
    for (int i = 0; i < 3; ++i) linkRow->OpenMessageButton->onClick.Invoke();
    EXPECT_FALSE(window->IsOpened);
    EXPECT_EQ(Unread(), 0);
    engine::Application::SetURLOpener("");

    // A later start never opens it again by itself.
    InAppMessageDetaReceiver::InAppMessageReceivedDateList.clear();
    SecurePlayerPrefs::SetInt(K::LastLoadedInAppMessageDataIdFromServer, 0);
    auto* again = Receive();
    ASSERT_TRUE(Loaded(again, 2));
    PumpUntil([&] { return false; }, 0.6);  // past 3 s of simulated time
    EXPECT_FALSE(window->IsOpened);
}

}  // namespace
