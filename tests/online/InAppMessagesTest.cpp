/*
 * Follows in-app messages from bundle to screen. MessageBundle::Write packs an index and pictures,
 * the loopback peer serves the bundle next to a dated list, and the receiver turns both into rows,
 * an unread count and a message window. The bundle tests need no peer, InAppMessagesTest adds one
 * with a fixed time, and MessageListTest adds the account window and a simulated pointer. Replies
 * must be set before Receive, because the receiver starts loading in its first frame. Message
 * lists and window pointers are static and have to be cleared between tests.
 */
#include "online/InAppMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RenderList.h"
#include "engine/ui/Button.h"
#include "online/AccountFixture.h"
#include "online/ICPManager.h"
#include "online/ProfileWindowsManager.h"
#include "platform/TempDir.h"

namespace {

// Puts the format name and version around the messages. Read refuses a bundle whose format name
// differs, which one of the damaged cases relies on.
std::string Index(const std::vector<nlohmann::json>& messages) {
    nlohmann::json doc = {{"format", "zerafin-message-bundle"}, {"version", 1}, {"messages", messages}};
    return doc.dump();
}

// The fields shared by the test messages; pictures, show mode and link are added by the tests that
// need them. Template numbers count from zero, so the 1 here reads back as Type2.
nlohmann::json Message(int key, const std::string& name, const std::string& title) {
    return {{"MessageInfo", {{"Key", key}, {"Name", name}}},
            {"messageTemplateType", 1},
            {"Title", title},
            {"SortDescription", "کوتاه"},
            {"MessageRowButtonText", "باز کن"},
            {"CancelButtonText", "بستن"}};
}

// The PNG signature followed by plain text. The tests compare bytes and never draw the picture, so
// it need not decode.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture";

TEST(MessageBundleTest, ABundleRoundTripsWithItsPictures) {
    TempDir dir;
    auto m = Message(4, "news4", "خبر");
    m["SmallImage"] = "thumb.png";
    m["showMode"] = 1;
    m["LinkURL"] = "https://www.zerafin.example.com/news";
    const std::string bytes = MessageBundle::Write(Index({m, Message(4, "news4", "دوم")}), {{"thumb.png", kPng}});
    // Read writes the pictures into the given directory and replaces the name in the message with
    // the path of the written file, which is why SmallImage can be opened below. The second
    // message names no picture and its path stays empty.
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
    // Apart from the first two, the cases are archives made by Write, so their refusal has to come
    // from the index inside. Write does not check the index text, which makes such bundles
    // possible.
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
    // Picture names are checked on writing: one that climbs out of its directory is refused before
    // any bundle exists.
    EXPECT_THROW(MessageBundle::Write(Index({}), {{"../evil.png", kPng}}), MessageBundleError);
}

// Builds the client and the checker by hand instead of running the account start-up, so the
// message code is tested on its own. Expiry dates in the lists are judged against the fixed time
// set here, 30 December 2026 at 10:00 UTC.
class InAppMessagesTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // This list is static and would carry messages received in an earlier test into this one.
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
    // The item list is served inside parentheses, not as bare JSON.
    void List(const std::string& items) { service.Set("/content/MessagesItemList.json", 200, "(" + items + ")"); }
    InAppMessageDetaReceiver* Receive() {
        auto* r = engine::GameObject::Create("Receiver")->AddComponent<InAppMessageDetaReceiver>();
        engine::Engine::RunFrame();  // Start
        return r;
    }
    // Waits for at least n messages, then demands exactly n. With n = 2 and three messages loaded,
    // the wait ends at once and the result is false, instead of running to the timeout.
    bool Loaded(InAppMessageDetaReceiver* r, std::size_t n) {
        return PumpUntil([&] { return r->inAppMessageDatas.size() >= n && !r->loading; }) &&
               r->inAppMessageDatas.size() == n;
    }
    int Unread() { return SecurePlayerPrefs::GetInt(K::UnreadInAppMessagesCount, 0); }
};

TEST_F(InAppMessagesTest, NewMessagesAreShownCountedAndCachedOnce) {
    // Both messages share one key and one bundle, so a single list item adds two rows and two
    // unread messages.
    service.Set("/content/pair.zmb", 200,
                MessageBundle::Write(Index({Message(5, "pair.zmb", "یک"), Message(5, "pair.zmb", "دو")}), {}));
    service.Set("/content/old.zmb", 200, MessageBundle::Write(Index({Message(3, "old.zmb", "گذشته")}), {}));
    // Only key 5 may load: key 6 ran out 29 days before the fixed time, and the date of key 7
    // cannot be read.
    List(R"({"Items": [{"Key": 5, "Name": "pair.zmb", "expireDate": "2027-01-30T00:00:00+03:30"},
                       {"Key": 6, "Name": "old.zmb", "expireDate": "2026-12-01T00:00:00+00:00"},
                       {"Key": 7, "Name": "old.zmb", "expireDate": "soon"}]})");
    auto* r = Receive();
    ASSERT_TRUE(Loaded(r, 2));
    EXPECT_EQ(Unread(), 2);
    // The mark stays at 5 although the list goes up to 7, so skipped items do not move it.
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
    // The time has two sources, the time service and the time page, and both must fail for there
    // to be no time.
    service.Set("/worldtime/api/timezone/etc/utc", 500, "");
    service.Set("/Time.aspx", 500, "");
    List(R"({"Items": [{"Key": 1, "Name": "a.zmb", "expireDate": "2027-01-30T00:00:00Z"}]})");
    auto* r = Receive();
    // The condition never holds, so this pumps for the full period and gives an unwanted load the
    // chance to show itself.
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
    // A harmless command takes the place of the browser while the link row is pressed.
    engine::Application::SetURLOpener("/bin/true");
    auto* r = Receive();
    ASSERT_TRUE(Loaded(r, 2));
    ASSERT_NE(InAppMessageWindowManger::instance, nullptr);
    auto* window = InAppMessageWindowManger::instance;
    EXPECT_FALSE(window->IsOpened);
    // The default passed is 1, so reading 0 proves the key was written. It is already written
    // while the window is still closed, not when the message opens.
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
    // Three presses on two unread messages take the count through 1 and 0, and the third leaves it
    // at 0.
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


// The account window's list with more messages than its area holds, moved as a player
// moves it (the driver's pointer and wheel).
class MessageListTest : public InAppMessagesTest {
protected:
    void SetUp() override {
        InAppMessagesTest::SetUp();
        GameServiceClient::IsFisrtConnectedServer = true;
        client->gameObject()->AddComponent<GameServiceClient>();
        window = ProfileWindowsManager::Build();
        window->_Show(false);
        ASSERT_TRUE(PumpUntil([&] { return window->IsShown(); }));
        window->OnClickPages(2);
        std::vector<nlohmann::json> eight;
        // Eight messages in one bundle under one key fill the list from a single item.
        for (int i = 1; i <= 8; ++i) eight.push_back(Message(3, "eight.zmb", "پیام " + std::to_string(i)));
        service.Set("/content/eight.zmb", 200, MessageBundle::Write(Index(eight), {}));
        List(R"({"Items": [{"Key": 3, "Name": "eight.zmb", "expireDate": "2027-01-30T00:00:00Z"}]})");
        receiver = Receive();
        ASSERT_TRUE(Loaded(receiver, 8));
        // The receiver has to use the window's own scroll content, so the window is built before
        // the receiver.
        ASSERT_EQ(receiver->messagesRowContent, window->inAppMessageScroll);
        area = window->inAppMessageScroll->parent();
        // One more step before any test measures where the rows are.
        driver.Step(1);
    }
    void TearDown() override {
        ProfileWindowsManager::instance = nullptr;
        ICPManager::instance = nullptr;
        InAppMessagesTest::TearDown();
    }
    engine::GameObject* Row(int i) const { return window->inAppMessageScroll->children()[i]; }
    // The point is worked out at each call and moves with the list, so a value taken before a
    // scroll is out of date after it.
    engine::Vec2 ButtonOf(int i) const {
        return Row(i)->GetComponent<InAppMessageItemUIRow>()->OpenMessageButton->gameObject()->rect().worldCenter();
    }
    // Zero at the top, growing as the list moves up.
    float Offset() const { return window->inAppMessageScroll->rect().anchoredPosition().y; }
    // Whether the area's clip holds the point (what the player sees of the list).
    bool InArea(engine::Vec2 p) const { return area->rect().ContainsWorldPoint(p); }

    engine::HeadlessDriver driver;
    ProfileWindowsManager* window = nullptr;
    InAppMessageDetaReceiver* receiver = nullptr;
    engine::GameObject* area = nullptr;
};

TEST_F(MessageListTest, TheLastMessageIsBroughtIntoViewAndPressed) {
    const engine::Vec2 last = ButtonOf(7);
    ASSERT_FALSE(InArea(last)) << "the eighth message starts below the area";
    EXPECT_EQ(engine::EventSystem::Raycast(last), nullptr) << "below the area it takes no press";

    // A drag that starts on a row moves the list up.
    const engine::Vec2 onRow = Row(1)->rect().worldCenter();
    // The list need only follow by more than 300 of the 400 units dragged, which leaves room for
    // the part used up before the drag is recognised.
    driver.Drag(onRow, onRow + engine::Vec2{0, 400});
    driver.Step(1);
    EXPECT_GT(Offset(), 300.f);
    EXPECT_FALSE(InAppMessageWindowManger::instance->IsOpened) << "a drag is not a press";

    // The wheel goes on to the bottom and stops there, with the last row in view.
    for (int i = 0; i < 10; ++i) driver.Scroll(area->rect().worldCenter(), {0, -1});
    const float bottom = Offset();
    driver.Scroll(area->rect().worldCenter(), {0, -1});
    EXPECT_FLOAT_EQ(Offset(), bottom) << "stops at the bottom";
    // All four corners are tested, since the centre alone could be in view with the row cut off.
    for (const auto& corner : Row(7)->rect().GetWorldCorners()) EXPECT_TRUE(InArea(corner)) << "last row wholly shown";
    EXPECT_FALSE(InArea(Row(0)->rect().worldCenter())) << "the first row went up out of view";

    const int unread = Unread();
    // The button's place is asked for again here, because scrolling has moved it from the point
    // measured at the start.
    driver.TapAt(ButtonOf(7));
    EXPECT_EQ(Unread(), unread - 1) << "the last message is pressed";
    auto* shown = InAppMessageWindowManger::instance;
    ASSERT_TRUE(driver.StepUntil([&] { return shown->IsShown(); }));
    EXPECT_EQ(shown->TitleText->text(), "پیام 8");
    shown->Hide();
    // Hidden is the end of closing, so the wheel is not turned while the message window is still
    // going away.
    ASSERT_TRUE(driver.StepUntil([&] { return shown->state() == WindowManger::WindowState::Hidden; }));

    // Thirty notches upwards overshoot the top by far, yet the offset must end at exactly zero.
    for (int i = 0; i < 10; ++i) driver.Scroll(area->rect().worldCenter(), {0, 3});
    EXPECT_FLOAT_EQ(Offset(), 0.f) << "stops at the top";
}

TEST_F(MessageListTest, TheListStartsAtTheTopEachTimeTheWindowOpens) {
    for (int i = 0; i < 10; ++i) driver.Scroll(area->rect().worldCenter(), {0, -1});
    // Without a list that has really moved, the zero expected after reopening would prove nothing.
    ASSERT_GT(Offset(), 0.f);
    window->Hide();
    ASSERT_TRUE(driver.StepUntil([&] { return window->state() == WindowManger::WindowState::Hidden; }));
    // The same window is shown again without being rebuilt, so the return to the top has to come
    // from showing it.
    window->_Show(false);
    ASSERT_TRUE(driver.StepUntil([&] { return window->IsShown(); }));
    EXPECT_FLOAT_EQ(Offset(), 0.f);
    EXPECT_TRUE(InArea(ButtonOf(0))) << "the newest rows in view";
}

TEST_F(MessageListTest, NothingOfTheListShowsOutsideItsArea) {
    for (float offset : {0.f, 700.f}) {
        SCOPED_TRACE(offset);
        // One notch moves the list 240 units, so 700 units take about 2.9 notches. The first pass
        // scrolls by nothing and checks the list at rest.
        driver.Scroll(area->rect().worldCenter(), {0, -offset / 240.f});
        driver.Step(1);
        // The bounds start inside out, so the first corner sets all four of them.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& c : area->rect().GetWorldCorners()) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        int rowsDrawn = 0;
        for (const engine::RenderItem& item : engine::CollectRenderItems()) {
            if (!item.object || !item.object->IsChildOf(window->inAppMessageScroll)) continue;
            ++rowsDrawn;
            // Rows may lie partly or wholly outside the area; what counts is that each drawn item
            // has a clip and that the clip stays within the area, give or take half a unit for
            // rounding.
            ASSERT_TRUE(item.clipped) << item.object->name();
            EXPECT_GE(item.clip.x, minX - 0.5f);
            EXPECT_GE(item.clip.y, minY - 0.5f);
            EXPECT_LE(item.clip.x + item.clip.width, maxX + 0.5f);
            EXPECT_LE(item.clip.y + item.clip.height, maxY + 0.5f);
        }
        // With no items drawn the loop would check nothing and pass, so at least one is required.
        EXPECT_GT(rowsDrawn, 0);
    }
}

}  // namespace
