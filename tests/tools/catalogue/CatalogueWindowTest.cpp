// The RouterBOARD catalogue window on the headless realisation, opened as the
// tool chooser opens it, over databases written for each test and an
// exchange-rate page served on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "CatalogueFixture.h"
#include "TestSupport.h"
#include "common/EmbeddedData.h"
#include "common/platform/Random.h"
#include "common/text/DateTime.h"
#include "tests/support/FakeHttpServer.h"
#include "tools/ToolWindows.h"
#include "tools/catalogue/CatalogueLoader.h"
#include "tools/catalogue/HardwareCatalogueWindow.h"
#include "ui/BackgroundWork.h"
#include "ui/headless/HeadlessUi.h"

namespace trelvix {
namespace {

using test::Category;
using test::G;
using test::Product;
using test::Text;

// Control names in the window's layout and the two texts the yuan label shows while a rate request
// runs and after one has failed, all as GBK bytes so they compare directly with what the window
// holds.
const std::string kTree = G("树型框");
const std::string kYuan = G("标签_价格人");
const std::string kGrid = G("高级表格");
const std::string kConverting = G("换算中...");
const std::string kUnavailable = G("汇率暂不可用");

// One table row as ParseRatePage reads it; a page is a heading row followed by exactly one data
// row, and its second and third cells are taken as the rate and the amount.
std::string RateRow(const std::string& a, const std::string& b, const std::string& c) {
    return "<tr><td>" + a + "</td><td>" + b + "</td><td>" + c + "</td></tr>";
}

// A reply for the fake server; tests give a status alone for failures, and a body only for pages
// that should parse.
test::FakeReply Reply(int status, std::string body = {}) {
    test::FakeReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

class CatalogueWindowTest : public ::testing::Test {
protected:
    // UsdCnyRate is a global that the window reads and fills in, so it is zeroed here and again in
    // the destructor; otherwise a rate learnt in one test would price the products of the next.
    CatalogueWindowTest() {
        UsdCnyRate = 0;
        // The lambda reads rateHost and shopHost whenever it is called, so a test that clears
        // either after construction changes what the window sees from then on.
        tools.services = [this] {
            ServiceAddresses s;
            s.exchangeRateHost = rateHost;
            s.shoppingSiteHost = shopHost;
            return s;
        };
        tools.catalogueFolder = [this] { return data.folder(); };
        // Counts requests to end the program instead of ending the test process, so a test can
        // check that the window asked.
        tools.exitProgram = [this] { ++exits; };
        // A page that is served arrives within these on any machine.
        tools.webLimits = {std::chrono::seconds(60), std::chrono::seconds(120), 64 * 1024};
        // Any target without its own reply gets 404; this makes the loader's own rate request, for
        // the amount 100, fail unless a test sets a reply for it.
        server.replyAll(Reply(404));
        // 0 路由器, 1 有线 (2 hEX, 3 RB), 4 无线 (5 hAP), 6 空类别
        data.WriteCategories(
            {Category(-1, "路由器"), Category(0, "有线"), Category(0, "无线"), Category(-1, "空类别")});
        // typeIndex names a tree item as the tree stands when the product is added: hEX goes under
        // item 1, hAP's 3 is 无线 after hEX has pushed it down, and RB, added last under item 1,
        // pushes 无线 to 4, which is the parent the opening test expects for hAP.
        data.WriteProducts({
            Product(1, "hEX",
                    {Text("comment", "五个千兆网口"),
                     Text("cost", "$129.00"),
                     Text("state", "1"),
                     Text("imgurl", "http://img.example/hex.png"),
                     Text("url", "https://www.example/hex"),
                     {"img", FieldValue::Bytes("PNG-hEX")},
                     Text("info1", "CPU#MT7621A##内存#"),
                     Text("info2", "256 MB##")}),
            Product(3, "hAP", {Text("cost", "$24.95"), Text("state", "2"), {"img", FieldValue::Bytes("PNG-hAP")}}),
            Product(1, "RB",
                    {Text("cost", "$59.95"), Text("state", "1"), Text("url", "file:///etc/passwd"),
                     Text("imgurl", "calc.exe"), Text("info1", "a#b#c")}),
        });
    }
    ~CatalogueWindowTest() override { UsdCnyRate = 0; }

    // Opens the window the same way the tool chooser does and finds it by name; calling it again
    // after the window has been hidden returns the same object.
    ui::HeadlessWindow& open() {
        ShowToolWindow(tools, ToolIndex::HardwareCatalogue);
        ui::HeadlessWindow* w = ui.window("HardwareCatalogueWindow");
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // Runs posted work until `done`, however long a loaded machine takes.
    bool WaitFor(const std::function<bool()>& done) {
        // There is no time limit: the loop returns only once `done` holds, so a condition that
        // never comes true hangs the test. It always returns true, and the EXPECT_TRUE around
        // calls only marks what was awaited.
        while (!done()) {
            ui.runPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Runs posted work for a while: long enough for an answer from 127.0.0.1 to arrive.
    void Drain() {
        // 300 ms scaled by SlowdownFactor, so sanitizer builds get as long in relation to their
        // speed as a plain Debug build.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300) * test::SlowdownFactor();
        while (std::chrono::steady_clock::now() < end) {
            ui.runPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    int RequestsFor(const std::string& amount) {
        int n = 0;
        // Counts exact request targets, with the amount as its text; the comparison's bool adds 0
        // or 1 for each request.
        for (const test::SeenRequest& r : server.requests()) n += r.target == "/hl.asp?from=USD&to=CNY&q=" + amount;
        return n;
    }

    // Opens the window and waits for the loader, its rate request included.
    ui::HeadlessWindow& openLoaded() {
        // The order matters: the tree is enabled only when the loader has handed over the
        // products, the rate request starts after that, and Drain lets its answer, 404 by default,
        // be handled before the test chooses anything.
        ui::HeadlessWindow& w = open();
        EXPECT_TRUE(WaitFor([&] { return w.enabled(kTree); }));
        EXPECT_TRUE(WaitFor([&] { return RequestsFor("100") == 1; }));
        Drain();
        return w;
    }

    // Picks the first tree item whose text is the GBK form of `utf8`; a missing item is a
    // non-fatal failure, so the test goes on with nothing chosen.
    void choose(ui::HeadlessWindow& w, const std::string& utf8) {
        const std::vector<ui::TreeItem> items = w.treeItems(kTree);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].text.bytes() == G(utf8)) return w.choose(kTree, static_cast<int>(i));
        ADD_FAILURE() << "no tree item " << utf8;
    }

    // The control name is given in UTF-8 and looked up in GBK.
    std::string text(ui::HeadlessWindow& w, const char* control) { return w.text(G(control)); }
    std::string cell(ui::HeadlessWindow& w, int row, int column) { return w.gridCell(kGrid, row, column); }

    // What the view shows of the product chosen, one entry for each thing a field decides.
    std::map<std::string, std::string> shownProduct(ui::HeadlessWindow& w) {
        // Each grid row becomes "key=value;", so both the number and the content of the
        // technical-data rows compare as one string.
        std::string grid;
        for (int row = 0; row < w.gridSize(kGrid).first; ++row) grid += cell(w, row, 0) + "=" + cell(w, row, 1) + ";";
        const auto state = [](bool on, const char* yes, const char* no) { return std::string(on ? yes : no); };
        return {{"name", text(w, "标签_name")},
                {"comment", text(w, "编辑框_简介")},
                {"cost", text(w, "标签_价格美")},
                {"yuan", w.text(kYuan).bytes()},
                {"picture", w.image(G("图片框_图片"))},
                {"new", state(w.visible(G("图片框_new")), "shown", "hidden")},
                {"page", state(w.enabled(G("按钮_获取信息")), "enabled", "disabled")},
                {"image", state(w.enabled(G("按钮_查看大图")), "enabled", "disabled")},
                {"grid", grid}};
    }

    test::FakeHttpServer server;
    // Declared after `server`, whose port it needs; members are built in this order, which is also
    // why `tools` comes last, after every member it refers to.
    std::string rateHost = "127.0.0.1:" + std::to_string(server.port());
    std::string shopHost = "shop.example";
    test::CatalogueFolder data;
    int exits = 0;
    ui::HeadlessUi ui;
    ui::Window* main = &ui.createWindow(ui::ParseLayout(R"({"name": "main", "controls": []})"), nullptr, {});
    // The clock stands still unless a test calls Set, as the retry test does to get past
    // kRateRetryPause.
    FixedClock clock{45000.5};
    SeededRandom random{1}, secureRandom{2};
    // Left empty: the catalogue window is not expected to need settings or a temporary folder
    // here.
    std::filesystem::path settings, settingsFile, temp;
    ToolContext tools{ui, main, clock, random, secureRandom, settings, settingsFile, temp};
};

TEST_F(CatalogueWindowTest, OpensWithTheTreeFilledAndItsHiddenToolsHidden) {
    ui::HeadlessWindow& w = open();
    // The window's size as laid out, checked before anything else moves it.
    EXPECT_EQ(w.windowRect().w, 884);
    EXPECT_EQ(w.windowRect().h, 576);
    EXPECT_FALSE(w.enabled(kTree));  // until the loader has handed the products over
    ASSERT_TRUE(WaitFor([&] { return w.enabled(kTree); }));

    const std::vector<ui::TreeItem> items = w.treeItems(kTree);
    // Each tuple is text, parent, bold, expanded; categories are bold, products are not, and only
    // the first root and its first child open expanded.
    const std::vector<std::tuple<const char*, int, bool, bool>> expected = {
        {"路由器", -1, true, true}, {"有线", 0, true, true},  {"hEX", 1, false, false},   {"RB", 1, false, false},
        {"无线", 0, true, false},   {"hAP", 4, false, false}, {"空类别", -1, true, false}};
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].text.bytes(), G(std::get<0>(expected[i])));
        EXPECT_EQ(items[i].parent, std::get<1>(expected[i]));
        EXPECT_EQ(items[i].bold, std::get<2>(expected[i]));
        EXPECT_EQ(items[i].expanded, std::get<3>(expected[i]));  // items 0 and 1 only
    }
    // Controls the layout holds that this window keeps out of sight from the start; the buy button
    // also stays disabled, and the two product buttons stay disabled until a product with
    // addresses is chosen.
    for (const char* hidden : {"按钮_采集数据", "按钮1", "按钮_导入", "按钮_查看", "按钮_获取产品规格", "编辑框1",
                               "图片框_new", "标签_汇率", "按钮_购买", "菜单"})
        EXPECT_FALSE(w.visible(G(hidden))) << hidden;
    EXPECT_FALSE(w.enabled(G("按钮_购买")));
    EXPECT_FALSE(w.enabled(G("按钮_获取信息")));
    EXPECT_FALSE(w.enabled(G("按钮_查看大图")));
    // The loader asks for the rate once, with the amount 100, whether or not the answer comes.
    EXPECT_TRUE(WaitFor([&] { return RequestsFor("100") == 1; }));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CatalogueWindowTest, AProductShowsItsRecordAndYuanPriceFromAKnownRate) {
    // The startup request gets 404 and leaves this rate alone, so the window prices from it:
    // 129.00 × 6.5 = 838.5.
    UsdCnyRate = 6.5;  // the loader's request fails and keeps it
    ui::HeadlessWindow& w = openLoaded();
    choose(w, "hEX");
    EXPECT_EQ(text(w, "标签_name"), "hEX");
    EXPECT_EQ(text(w, "编辑框_简介"), G("五个千兆网口"));
    EXPECT_EQ(text(w, "标签_价格美"), "$129.00");
    EXPECT_EQ(w.text(kYuan).bytes(), G("￥838.5"));
    EXPECT_EQ(w.image(G("图片框_图片")), "PNG-hEX");
    EXPECT_FALSE(w.visible(G("图片框_new")));
    EXPECT_TRUE(w.visible(G("标签_汇率")));
    EXPECT_TRUE(w.visible(G("按钮_购买")));
    EXPECT_FALSE(w.enabled(G("按钮_购买")));
    EXPECT_TRUE(w.enabled(G("按钮_获取信息")));
    EXPECT_TRUE(w.enabled(G("按钮_查看大图")));
    // "info1" and "info2" make one text: two rows, the second shaded.
    ASSERT_EQ(w.gridSize(kGrid), std::make_pair(2, 2));
    EXPECT_EQ(cell(w, 0, 0), "CPU");
    EXPECT_EQ(cell(w, 0, 1), "MT7621A");
    EXPECT_EQ(cell(w, 1, 0), G("内存"));
    EXPECT_EQ(cell(w, 1, 1), "256 MB");
    for (int column : {0, 1}) {
        // Row 0 has no background of its own (-1) and row 1 is shaded, following SpecRowShaded for
        // each row number.
        EXPECT_EQ(w.gridCellBackground(kGrid, 0, column), -1);
        EXPECT_EQ(w.gridCellBackground(kGrid, 1, column), 0xE6E6E6);
    }

    choose(w, "hAP");  // new, and without technical data
    EXPECT_TRUE(w.visible(G("图片框_new")));
    EXPECT_FALSE(w.image(G("图片框_new")).empty());
    EXPECT_EQ(w.text(kYuan).bytes(), G("￥162.18"));  // 24.95 x 6.5 = 162.175
    EXPECT_EQ(w.gridSize(kGrid).first, 0);

    choose(w, "RB");
    EXPECT_FALSE(w.visible(G("图片框_new")));
    EXPECT_TRUE(w.image(G("图片框_图片")).empty());  // no picture bytes: an empty box
    ASSERT_EQ(w.gridSize(kGrid).first, 1);
    EXPECT_EQ(cell(w, 0, 0), "a");  // before the first "#", after the last
    EXPECT_EQ(cell(w, 0, 1), "c");
    EXPECT_EQ(w.gridCellBackground(kGrid, 0, 0), -1);
    // With a rate known, choosing products sends no requests for their own amounts.
    EXPECT_EQ(RequestsFor("129.00") + RequestsFor("24.95") + RequestsFor("59.95"), 0);
}

// A damaged file may hold any field of a product as another kind. The product
// still shows, that one field as a field the record lacks, and the program goes on.
TEST_F(CatalogueWindowTest, AFieldOfTheWrongKindShowsEmpty) {
    // With no rate host no request is made at all, so each pass depends only on the record and the
    // 6.5 rate.
    rateHost.clear();
    UsdCnyRate = 6.5;
    const std::vector<std::pair<std::string, FieldValue>> whole = {Text("comment", "五个千兆网口"),
                                                                   Text("cost", "$129.00"),
                                                                   Text("state", "2"),
                                                                   Text("imgurl", "http://img.example/hex.png"),
                                                                   Text("url", "https://www.example/hex"),
                                                                   {"img", FieldValue::Bytes("PNG-hEX")},
                                                                   Text("info1", "CPU#MT7621A##"),
                                                                   Text("info2", "内存#256 MB##")};
    const std::map<std::string, std::string> shownWhole = {
        {"name", "hEX"},        {"comment", G("五个千兆网口")}, {"cost", "$129.00"},
        {"yuan", G("￥838.5")}, {"picture", "PNG-hEX"},         {"new", "shown"},
        {"page", "enabled"},    {"image", "enabled"},           {"grid", "CPU=MT7621A;" + G("内存") + "=256 MB;"}};
    // WriteProducts skips a Missing value, so the null case writes a record without that field,
    // checking that a missing field shows the same as one of the wrong kind.
    const FieldValue null;
    const std::vector<FieldValue> notText = {FieldValue::Number(7), FieldValue::Bytes("\x89PNG"), FieldValue::Bytes(""),
                                             null};
    const std::vector<FieldValue> notBytes = {FieldValue::Text("PNG-hEX"), FieldValue::Number(7), FieldValue::Text(""),
                                              null};
    struct Case {
        const char* field;
        const std::vector<FieldValue>& wrong;
        std::map<std::string, std::string> changed;  // what shows otherwise than for the whole record
    };
    const Case cases[] = {
        {"comment", notText, {{"comment", ""}}},
        {"cost", notText, {{"cost", ""}, {"yuan", G("￥0")}}},  // as a cost without "$"
        {"imgurl", notText, {{"image", "disabled"}}},
        {"url", notText, {{"page", "disabled"}}},
        {"state", notText, {{"new", "hidden"}}},
        {"info1", notText, {{"grid", G("内存") + "=256 MB;"}}},
        {"info2", notText, {{"grid", "CPU=MT7621A;"}}},
        {"img", notBytes, {{"picture", ""}}},
    };
    for (const Case& c : cases) {
        for (const FieldValue& wrong : c.wrong) {
            const char* kinds[] = {"null", "text", "number", "bytes"};
            // Names the kind by its FieldKind value used as an index into `kinds`.
            SCOPED_TRACE(std::string(c.field) + " as " + kinds[static_cast<int>(wrong.kind)] + " \"" +
                         test::Visible(wrong.bytes) + "\"");
            std::vector<std::pair<std::string, FieldValue>> fields = whole;
            for (auto& [field, value] : fields)
                if (field == c.field) value = wrong;
            // The products file is written again for each case before the window opens, and the
            // window is destroyed at the end of the pass so that the next open builds it anew and
            // loads this file.
            data.WriteProducts({Product(1, "hEX", fields)});
            ui::HeadlessWindow& w = open();
            ASSERT_TRUE(WaitFor([&] { return w.enabled(kTree); }));
            EXPECT_NO_THROW(choose(w, "hEX"));
            std::map<std::string, std::string> expected = shownWhole;
            for (const auto& [thing, shown] : c.changed) expected[thing] = shown;
            EXPECT_EQ(shownProduct(w), expected);
            ui.destroyWindow(w);
        }
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(exits, 0);
}

// A price that is no finite number shows as none, priced from a known rate or
// taken from the page's own amount.
TEST_F(CatalogueWindowTest, APriceThatIsNoFiniteNumberShowsNone) {
    // The page's amount, 6.5e400, is beyond a double, but its rate of 6.5 is still taken and kept.
    server.reply("/hl.asp?from=USD&to=CNY&q=1e300",
                 Reply(200, RateRow("USD", "rate", "CNY") + RateRow("1e300", "6.5", "6.5e400")));
    data.WriteProducts({Product(1, "big", {Text("cost", "$1e300")}), Product(1, "huge", {Text("cost", "$1e400")}),
                        Product(1, "tiny", {Text("cost", "$1e-400")})});
    ui::HeadlessWindow& w = openLoaded();
    choose(w, "big");
    // The rate came back with the page, yet the price stays empty: the page's own amount is no
    // finite number.
    ASSERT_TRUE(WaitFor([&] { return w.text(kYuan) != kConverting; }));
    EXPECT_EQ(w.text(kYuan).bytes(), "");
    EXPECT_EQ(UsdCnyRate, 6.5);
    choose(w, "huge");
    // With the rate now known, 1e400 is read as beyond a double and gives no price either.
    EXPECT_EQ(w.text(kYuan).bytes(), "");
    EXPECT_EQ(text(w, "标签_价格美"), "$1e400");  // as stored
    EXPECT_TRUE(w.visible(G("标签_汇率")));
    choose(w, "tiny");
    // The same label as kYuan, looked up through its UTF-8 name.
    EXPECT_EQ(text(w, "标签_价格人"), G("￥0"));  // too small for a double is nothing, not infinite
}

// The products' yuan prices come from this known rate, so choosing hAP sends no request, and the
// category then has to empty everything it filled.
TEST_F(CatalogueWindowTest, ACategoryEmptiesTheView) {
    UsdCnyRate = 7;
    ui::HeadlessWindow& w = openLoaded();
    choose(w, "hAP");
    choose(w, "有线");
    for (const char* emptied : {"标签_name", "编辑框_简介", "标签_价格美", "标签_价格人", "标签_状态"})
        EXPECT_EQ(text(w, emptied), "") << emptied;
    EXPECT_TRUE(w.image(G("图片框_图片")).empty());
    EXPECT_EQ(w.gridSize(kGrid).first, 0);
    for (const char* hidden : {"图片框_new", "标签_汇率", "按钮_购买"}) EXPECT_FALSE(w.visible(G(hidden))) << hidden;
    EXPECT_FALSE(w.enabled(G("按钮_获取信息")));
    EXPECT_FALSE(w.enabled(G("按钮_查看大图")));
    // Even a click on the disabled button opens no address.
    w.click(G("按钮_获取信息"));
    EXPECT_TRUE(ui.openedUrls.empty());
}

// The startup request for 100 gets 404, so no rate is known and choosing hEX asks the page for
// 129.00 itself.
TEST_F(CatalogueWindowTest, WithoutARateThePageIsAskedForTheProductsAmount) {
    server.reply("/hl.asp?from=USD&to=CNY&q=129.00",
                 Reply(200, RateRow("USD", "rate", "CNY") + RateRow("129.00", "6.5", "838.499")));
    ui::HeadlessWindow& w = openLoaded();
    choose(w, "hEX");
    EXPECT_EQ(w.text(kYuan).bytes(), kConverting);  // the window goes on while the page answers
    ASSERT_TRUE(WaitFor([&] { return w.text(kYuan) != kConverting; }));
    // 838.499 rounded to two places is 838.50, shown without its trailing zero.
    EXPECT_EQ(w.text(kYuan).bytes(), G("￥838.5"));  // the page's own amount, rounded
    EXPECT_EQ(UsdCnyRate, 6.5);
    choose(w, "RB");
    EXPECT_EQ(w.text(kYuan).bytes(), G("￥389.68"));  // 59.95 x 6.5 = 389.675, from the rate now known
    EXPECT_EQ(RequestsFor("59.95"), 0);
}

// The loader's request never gets an answer and so lasts until the 700 ms total limit; hEX's own
// request has to wait behind it.
TEST_F(CatalogueWindowTest, AProductChosenWhileTheLoaderAsksWaitsForThatAnswer) {
    test::FakeReply silent;
    silent.silent = true;
    server.reply("/hl.asp?from=USD&to=CNY&q=100", silent);  // given up after the total time-out
    server.reply("/hl.asp?from=USD&to=CNY&q=129.00",
                 Reply(200, RateRow("USD", "rate", "CNY") + RateRow("129.00", "6.5", "838.5")));
    // Set before open() so that the loader's request already uses the shorter limit.
    tools.webLimits.total = std::chrono::milliseconds(700);
    ui::HeadlessWindow& w = open();
    ASSERT_TRUE(WaitFor([&] { return w.enabled(kTree); }));
    choose(w, "hEX");
    EXPECT_EQ(w.text(kYuan).bytes(), kConverting);
    EXPECT_EQ(RequestsFor("129.00"), 0);  // one request at a time
    ASSERT_TRUE(WaitFor([&] { return w.text(kYuan) != kConverting; }));
    EXPECT_EQ(w.text(kYuan).bytes(), G("￥838.5"));
    EXPECT_EQ(RequestsFor("129.00"), 1);
}

// Every request gets 404 here, so the startup request fails, and so does hEX's own.
TEST_F(CatalogueWindowTest, AFailedRateRequestIsNotRepeatedAtOnce) {
    ui::HeadlessWindow& w = openLoaded();
    choose(w, "hEX");
    ASSERT_TRUE(WaitFor([&] { return RequestsFor("129.00") == 1; }));
    ASSERT_TRUE(WaitFor([&] { return w.text(kYuan) != kConverting; }));
    EXPECT_EQ(w.text(kYuan).bytes(), kUnavailable);  // no longer claims to convert
    EXPECT_EQ(text(w, "标签_价格美"), "$129.00");
    choose(w, "RB");
    EXPECT_EQ(w.text(kYuan).bytes(), kUnavailable);  // nothing is asked, so nothing is pending
    choose(w, "hEX");
    Drain();
    EXPECT_EQ(RequestsFor("59.95") + RequestsFor("129.00"), 1);
    // Moving the clock past the pause lets the next product send a request again.
    clock.Set(clock.Now() + 2 * kRateRetryPause);
    choose(w, "RB");
    EXPECT_EQ(w.text(kYuan).bytes(), kConverting);
    EXPECT_TRUE(WaitFor([&] { return RequestsFor("59.95") == 1; }));
    // That request also gets 404, so no rate is ever learnt.
    EXPECT_EQ(UsdCnyRate, 0);
}

// A rate cell without a number is read as rate 0, which counts like a failed request and starts
// the same pause.
TEST_F(CatalogueWindowTest, APageWithoutARateCountsAsAFailure) {
    server.reply("/hl.asp?from=USD&to=CNY&q=129.00",
                 Reply(200, RateRow("USD", "rate", "CNY") + RateRow("129.00", "n/a", "838.5")));
    ui::HeadlessWindow& w = openLoaded();
    choose(w, "hEX");
    ASSERT_TRUE(WaitFor([&] { return w.text(kYuan) != kConverting; }));
    EXPECT_EQ(w.text(kYuan).bytes(), kUnavailable);
    choose(w, "RB");
    Drain();
    EXPECT_EQ(w.text(kYuan).bytes(), kUnavailable);
    EXPECT_EQ(RequestsFor("129.00") + RequestsFor("59.95"), 1);
}

// With no rate host the loader asks nothing, so the label reads unavailable at once rather than
// waiting.
TEST_F(CatalogueWindowTest, WithoutARatePageNoConversionIsClaimed) {
    rateHost.clear();
    ui::HeadlessWindow& w = open();
    ASSERT_TRUE(WaitFor([&] { return w.enabled(kTree); }));
    choose(w, "hEX");
    EXPECT_EQ(w.text(kYuan).bytes(), kUnavailable);
    EXPECT_EQ(text(w, "标签_价格美"), "$129.00");
    Drain();  // the loader's end changes nothing
    EXPECT_EQ(w.text(kYuan).bytes(), kUnavailable);
    EXPECT_TRUE(server.requests().empty());
    UsdCnyRate = 6.5;  // a rate known from elsewhere still prices
    choose(w, "RB");
    EXPECT_EQ(w.text(kYuan).bytes(), G("￥389.68"));
}

// The program's end destroys the hidden window: the loader's request, which
// would wait out its long time-out, is abandoned and its worker joined.
TEST_F(CatalogueWindowTest, DestroyingTheWindowAbandonsARequestStillRunning) {
    test::FakeReply silent;
    silent.silent = true;
    server.replyAll(silent);
    // Longer than any test: only the window's end can end the request.
    tools.webLimits = {std::chrono::hours(24), std::chrono::hours(24), 64 * 1024};
    // The count taken before opening; the loop below waits until the loader's worker has been
    // joined, and hangs the test if it never is.
    const int workersBefore = ui::BackgroundWork::LiveWorkers();
    ui::HeadlessWindow& w = open();
    ASSERT_TRUE(WaitFor([&] { return RequestsFor("100") == 1; }));
    ui.destroyWindow(w);
    while (ui::BackgroundWork::LiveWorkers() > workersBefore) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Drain();
}

// The menu depends on the selected item, and on whether it has children, not on the row under the
// mouse.
TEST_F(CatalogueWindowTest, TheMenuComesUpOnlyForItemsWithoutChildren) {
    ui::HeadlessWindow& w = openLoaded();
    // The row index passed with the event is ignored; with nothing selected, no menu comes up.
    w.fire(kTree, ui::Event::RowRightClick, ui::EventArgs::Index(2));  // nothing selected yet
    EXPECT_EQ(w.lastPopupMenu(), "");
    choose(w, "有线");
    w.fire(kTree, ui::Event::RowRightClick, ui::EventArgs::Index(2));  // the selection counts, not the mouse
    EXPECT_EQ(w.lastPopupMenu(), "");
    choose(w, "空类别");
    // 空类别 has no children, so the menu comes up even without a row argument.
    w.fire(kTree, ui::Event::RowRightClick);
    EXPECT_EQ(w.lastPopupMenu(), G("菜单"));
}

TEST_F(CatalogueWindowTest, TheMenuCopiesTheNameAndSearchesTheShop) {
    ui::HeadlessWindow& w = openLoaded();
    choose(w, "空类别");
    w.click(G("菜单_复制名称"));
    EXPECT_EQ(ui.clipboard, G("空类别"));
    w.fire(kTree, ui::Event::RowRightClick);
    EXPECT_TRUE(w.enabled(G("菜单_淘宝搜索此硬件")));
    w.click(G("菜单_淘宝搜索此硬件"));
    ASSERT_EQ(ui.openedUrls.size(), 1u);
    // The search term is the item's GBK bytes, percent-encoded.
    EXPECT_EQ(ui.openedUrls[0], "https://shop.example/search?q=%BF%D5%C0%E0%B1%F0");  // the GBK bytes
    // Read again through `tools.services` when the menu next comes up.
    shopHost.clear();  // no shop configured: the item is shown disabled and nothing opens
    w.fire(kTree, ui::Event::RowRightClick);
    EXPECT_EQ(w.lastPopupMenu(), G("菜单"));
    EXPECT_FALSE(w.enabled(G("菜单_淘宝搜索此硬件")));
    EXPECT_TRUE(w.enabled(G("菜单_复制名称")));
    w.click(G("菜单_淘宝搜索此硬件"));
    EXPECT_EQ(ui.openedUrls.size(), 1u);
}

// A button is enabled only when its address is one the browser may open.
TEST_F(CatalogueWindowTest, OnlyWebAddressesOpenInTheBrowser) {
    // hEX holds http and https addresses; RB's are a file address and a program name, and hAP has
    // none, so both buttons stay disabled for those two.
    ui::HeadlessWindow& w = openLoaded();
    const auto buttonsEnabled = [&] {
        return std::make_pair(w.enabled(G("按钮_获取信息")), w.enabled(G("按钮_查看大图")));
    };
    choose(w, "hEX");
    EXPECT_EQ(buttonsEnabled(), std::make_pair(true, true));
    w.click(G("按钮_获取信息"));
    w.click(G("按钮_查看大图"));
    EXPECT_EQ(ui.openedUrls, (std::vector<std::string>{"https://www.example/hex", "http://img.example/hex.png"}));
    for (const char* product : {"RB", "hAP"}) {  // a file and a program; no addresses at all
        SCOPED_TRACE(product);
        choose(w, product);
        EXPECT_EQ(buttonsEnabled(), std::make_pair(false, false));
        // fire sends the click even to a disabled button, checking that the handler itself refuses
        // the address.
        w.fire(G("按钮_获取信息"), ui::Event::Click);  // even a click that got through opens nothing
        w.fire(G("按钮_查看大图"), ui::Event::Click);
    }
    EXPECT_EQ(ui.openedUrls.size(), 2u);
}

TEST_F(CatalogueWindowTest, ExpandAndCollapseFindTheCategoriesInTheTree) {
    // A known rate keeps the startup request's failure from mattering, so the view can be compared
    // after each button.
    UsdCnyRate = 7;
    ui::HeadlessWindow& w = openLoaded();
    auto expanded = [&] {
        std::vector<int> open;
        const std::vector<ui::TreeItem> items = w.treeItems(kTree);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].expanded) open.push_back(static_cast<int>(i));
        return open;
    };
    choose(w, "hEX");
    w.click(G("按钮_展开"));
    // Expanding opens every category and keeps the selection; collapsing closes them all and also
    // empties the product view.
    EXPECT_EQ(expanded(), (std::vector<int>{0, 1, 4, 6}));  // 无线 has moved to 4 with the products before it
    EXPECT_EQ(text(w, "标签_name"), "hEX");                 // the view stays
    w.click(G("按钮_收缩"));
    EXPECT_TRUE(expanded().empty());
    EXPECT_EQ(text(w, "标签_name"), "");
    EXPECT_EQ(w.gridSize(kGrid).first, 0);
}

TEST_F(CatalogueWindowTest, HidingKeepsTheWindowAndTheLoaderRunsOnce) {
    UsdCnyRate = 7;
    ui::HeadlessWindow& w = openLoaded();
    choose(w, "hEX");
    // close() returns false: the window is hidden, not destroyed, and a second open shows the same
    // object with its state.
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.shown());
    EXPECT_EQ(&open(), &w);
    EXPECT_TRUE(w.shown());
    Drain();
    EXPECT_EQ(text(w, "标签_name"), "hEX");
    EXPECT_EQ(w.treeItems(kTree).size(), 7u);
    // Opening the window again does not start a second loader, so the startup request is still the
    // only one.
    EXPECT_EQ(RequestsFor("100"), 1);
}

// The products file is written with a password the program does not use, so opening it fails.
TEST_F(CatalogueWindowTest, ADatabaseThatDoesNotOpenEndsTheProgram) {
    data.WriteProducts({Product(0, "p")}, "another password");
    ui::HeadlessWindow& w = open();
    ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.bytes(), G("数据库打开失败"));
    // The message box flags and title are checked exactly as the window passes them.
    EXPECT_EQ(ui.messages[0].flags, 16);
    EXPECT_EQ(ui.messages[0].title.bytes(), G("信息："));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(w.enabled(kTree));
    // After a failed open the loader asks for no rate.
    EXPECT_EQ(RequestsFor("100"), 0);
}

TEST_F(CatalogueWindowTest, ALoaderThatEndsAfterTheWindowReachesNothing) {
    // Without the categories file the loader would fail and report it; closing the window first
    // means that report has no window to reach.
    std::filesystem::remove(data.files().categories);  // the loader would report a failure
    open().close(false);
    ASSERT_EQ(ui.window("HardwareCatalogueWindow"), nullptr);
    // Running the posted work afterwards shows that the loader's end neither shows a message nor
    // ends the program.
    Drain();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(exits, 0);
}

TEST(CatalogueWindowPictures, TheBadgeAndPlaceholderAreBuiltIn) {
    for (const char* name : {"data/catalogue-window/new.png", "data/catalogue-window/placeholder.png"}) {
        const auto bytes = EmbeddedFile(name);
        ASSERT_TRUE(bytes) << name;
        // The first 8 bytes of every PNG file are the format's fixed signature.
        EXPECT_EQ(bytes->substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
    }
}

}  // namespace
}  // namespace trelvix
