// The windows as the toolkit draws them, in both languages: every control
// lies inside its window's client area under a window manager's frame, every
// tab page has the room the layouts count on, every caption fits its control
// as the toolkit measures the text, a label's lines keep their words whole
// and lie clear of the controls beside them, every edit box shows its text
// whole, every button stays inside its group's frame, every page shows
// without a warning of the toolkit's, the lookups' answers and the
// navigation tree's items can be read whole, and the script box's line
// numbers show whole however many digits they have.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "DesktopTest.h"
#include "EveryWindow.h"
#include "LayoutGeometry.h"
#include "NeedDisplay.h"
#include "TestSupport.h"
#include "app/App.h"
#include "app/Startup.h"
#include "app/ToolWindows.h"
#include "common/platform/Paths.h"
#include "common/platform/Random.h"
#include "common/text/CodePage.h"
#include "common/text/DateTime.h"
#include "ui/Layout.h"
#include "ui/LineNumbers.h"
#include "ui/wx/WxText.h"
#include "ui/wx/WxToolkitCalls.h"
#include "ui/wx/WxWindow.h"

namespace trelvix::test {
namespace {

namespace fs = std::filesystem;
using ui::Kind;

std::string Where(const ui::WxWindow& w, const std::string& control) {
    return GbkToUtf8(w.name()) + " " + GbkToUtf8(control);
}

// What a button keeps around its caption, as the toolkit sizes a button.
int ButtonFurniture(wxWindow* parent) {
    auto* probe = new wxButton(parent, wxID_ANY, wxString::FromUTF8("按钮的文字按钮的文字按钮的文字"));
    const int furniture = probe->GetBestSize().x - probe->GetTextExtent(probe->GetLabelText()).x;
    probe->Destroy();
    return furniture;
}

// The room the lines a label shows take: its text wrapped to its width, as
// the toolkit measures it.
wxSize LinesExtent(wxControl& label) {
    wxClientDC dc(&label);
    dc.SetFont(label.GetFont());
    wxCoord w = 0, h = 0;
    dc.GetMultiLineTextExtent(label.GetLabelText(), &w, &h);
    return {w, h};
}

// The caption's room against the room it needs; empty when it fits.
std::string CaptionFault(wxControl* native, Kind kind, int buttonFurniture) {
    const wxSize room = native->GetClientSize();
    wxSize need;
    if (kind == Kind::Label) {
        need = LinesExtent(*native);
    } else if (kind == Kind::Button) {
        need = {native->GetTextExtent(native->GetLabelText()).x + buttonFurniture, 0};
    } else {
        native->InvalidateBestSize();
        need = {native->GetBestSize().x, 0};  // the box or circle, the gap and the text
    }
    if (need.x <= room.x && need.y <= room.y) return {};
    return "\"" + native->GetLabelText().utf8_string() + "\" needs " + std::to_string(need.x) + "x" +
           std::to_string(need.y) + " in " + std::to_string(room.x) + "x" + std::to_string(room.y);
}

// A box that masks its text shows one dot for each character.
wxString AsShown(const wxTextCtrl& box, bool masked) {
    const wxString text = box.GetValue();
    return masked ? wxString(wxUniChar(0x25CF), text.length()) : text;
}

// The room a one-line edit box has against the room its text needs, frame and
// margins as the toolkit counts them; empty when it fits.
std::string EditFault(wxTextCtrl& box, bool masked) {
    const wxString shown = AsShown(box, masked);
    const int need = box.GetSizeFromTextSize(box.GetTextExtent(shown).x).x;
    const int room = box.GetSize().x;
    if (need <= room) return {};
    return "\"" + box.GetValue().utf8_string() + "\" needs " + std::to_string(need) + " in " + std::to_string(room);
}

// What lies inside the frame a group box draws, on the screen: the frame's
// line runs along the box's outermost pixels. Null for a group folded to a rule.
std::optional<wxRect> InsideDrawnFrame(wxWindow& group) {
    for (wxWindow* child : group.GetChildren())
        if (auto* box = dynamic_cast<wxStaticBox*>(child)) {
            if (!box->IsShown()) return std::nullopt;
            return box->GetScreenRect().Deflate(1);
        }
    return std::nullopt;
}

// The group box nearest around a control, through any tab page between them.
const ui::ControlSpec* NearestGroup(const ui::WindowSpec& layout, const PlacedControl& c) {
    for (auto it = c.ancestors.rbegin(); it != c.ancestors.rend(); ++it)
        if (const ui::ControlSpec* holder = ui::FindControl(layout.controls, *it);
            holder && holder->kind == Kind::GroupBox)
            return holder;
    return nullptr;
}

// Brings to the front the tab pages a control lies on, and lets the toolkit
// place what they show.
void ShowPagesOf(ui::WxUi& wx, ui::WxWindow& w, const PlacedControl& c) {
    bool turned = false;
    for (const auto& [tab, page] : c.pages) {
        if (w.currentItem(tab) == static_cast<int>(page)) continue;
        w.setCurrentItem(tab, static_cast<int>(page));
        turned = true;
    }
    if (turned) wx.runPending(0);
}

// The window's client area, on the screen.
wxRect ClientAreaOnScreen(wxFrame& frame) { return {frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize()}; }

// The lines a label shows, on the screen: its wrapped text as the toolkit
// measures it, as far as the label's box lets it show.
wxRect ShownLines(wxControl& label) {
    const wxSize lines = LinesExtent(label);
    wxRect r = label.GetScreenRect();
    r.width = std::min(r.width, lines.x);
    r.height = std::min(r.height, lines.y);
    return r;
}

// The first control beside `label` (in the same parent) that lies over the
// lines it shows; null when none does. A group's frame, drawn behind its
// controls, is no such control.
wxWindow* ControlOverShownLines(wxControl& label) {
    const wxRect lines = ShownLines(label);
    for (wxWindow* sibling : label.GetParent()->GetChildren()) {
        if (sibling == &label || !sibling->IsShown()) continue;
        if (dynamic_cast<wxStaticBox*>(sibling) || dynamic_cast<wxStaticLine*>(sibling)) continue;
        if (lines.Intersects(sibling->GetScreenRect())) return sibling;
    }
    return nullptr;
}

bool InWord(wxUniChar c) { return c.IsAscii() && wxIsalnum(c); }

// Where the label's wrapping of `text` into the lines it shows splits a word
// of Latin letters and digits; empty when it splits none.
std::string SplitWord(const wxString& text, const wxString& shown) {
    std::size_t i = 0, j = 0;
    while (i < text.length() && j < shown.length()) {
        if (shown[j] == text[i]) {
            ++i;
            ++j;
        } else if (shown[j] != '\n') {
            ++i;  // a character the label does not show (a mnemonic mark)
        } else {
            if (i > 0 && InWord(text[i - 1]) && InWord(text[i]))
                return (text.Mid(i >= 8 ? i - 8 : 0, std::min<std::size_t>(i, 8)) + "|" + text.Mid(i, 8)).utf8_string();
            if (text[i] == ' ') ++i;  // the line break took the blank's place
            ++j;
        }
    }
    return {};
}

std::string Describe(const wxRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// The toolkit's warnings and criticals while the object lives, which would
// otherwise only pass by on stderr: GTK's own (a control given less room than
// the parts it draws), GDK's and the object system's under them. GTK 3 logs
// them structured, past any handler of a domain, so they are heard at the
// writer, which a process sets once; they still reach stderr. Looked up by
// name, as the program's own calls into the toolkit are.
class ToolkitComplaints {
public:
    ToolkitComplaints() {
        static const bool installed = [] {
            using SetWriter = void (*)(Writer, void*, void (*)(void*));
            const auto setWriter = ui::ToolkitCall<SetWriter>("g_log_set_writer_func");
            if (!setWriter || !DefaultWriter()) return false;
            setWriter(&Write, nullptr, nullptr);
            return true;
        }();
        if (installed) listener_ = this;
    }
    ~ToolkitComplaints() {
        if (listener_ == this) listener_ = nullptr;
    }
    ToolkitComplaints(const ToolkitComplaints&) = delete;
    ToolkitComplaints& operator=(const ToolkitComplaints&) = delete;

    bool listening() const { return listener_ == this; }
    const std::vector<std::string>& heard() const { return heard_; }

private:
    struct Field {
        const char* key;
        const void* value;
        long length;  // -1: a text that ends at its zero
    };
    using Writer = int (*)(int level, const Field* fields, std::size_t count, void* data);
    static constexpr int kWarningOrCritical = (1 << 3) | (1 << 4);
    static constexpr std::string_view kDomains[] = {"Gtk", "Gdk", "GLib-GObject", "GLib"};

    static Writer DefaultWriter() {
        static const auto writer = ui::ToolkitCall<Writer>("g_log_writer_default");
        return writer;
    }

    static std::string Text(const Field& f) {
        const char* text = static_cast<const char*>(f.value);
        return f.length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(f.length));
    }

    static int Write(int level, const Field* fields, std::size_t count, void* data) {
        if (listener_ && (level & kWarningOrCritical)) {
            std::string domain, message;
            for (std::size_t i = 0; i < count; ++i) {
                const std::string_view key = fields[i].key;
                if (key == "GLIB_DOMAIN") domain = Text(fields[i]);
                if (key == "MESSAGE") message = Text(fields[i]);
            }
            if (std::find(std::begin(kDomains), std::end(kDomains), domain) != std::end(kDomains))
                listener_->heard_.push_back(domain + ": " + message);
        }
        return DefaultWriter()(level, fields, count, data);
    }

    static inline ToolkitComplaints* listener_ = nullptr;
    std::vector<std::string> heard_;
};

// A window manager on the test's display while the object lives: its title
// bars and borders take their room from each window, as on a person's
// desktop (a bare display draws no frames). Ends with the test program.
class WindowManager {
public:
    explicit WindowManager(const fs::path& folder) {
        const std::string ready = (folder / "window-manager-ready").string();
        const std::string startup = "touch " + ready;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int waited = 0; pid_ > 0 && waited < 10000 && !fs::exists(ready); waited += 20) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        running_ = pid_ > 0 && fs::exists(ready);
    }
    ~WindowManager() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool running() const { return running_; }

private:
    pid_t pid_ = -1;
    bool running_ = false;
};

class ControlsFit : public DesktopTest {
protected:
    void SetUpOnDesktop() override { program_.emplace(home_.root() / "program"); }

    // Runs the program in one language with every window open, and hands
    // each window to `check`.
    void withEveryWindow(bool traditional, const std::function<void(ui::WxWindow&, const ui::WindowSpec&)>& check) {
        RunProgram(*wx_, home_.root(), traditional, [&](ui::WxWindow& main) {
            check(main, ui::BuiltInLayout("main.json"));
            for (const ToolIndex tool : kEveryTool) {
                const ui::WindowSpec& layout = ToolWindowLayout(tool);
                ui::WxWindow* w = OpenFromToolChooser(*wx_, main, tool);
                ASSERT_NE(w, nullptr) << GbkToUtf8(layout.name);
                check(*w, layout);
            }
        });
    }

    TempHome home_;
    std::optional<SampleCatalogueProgram> program_;
};

// The window's room, after its creation has sized it, holds each control
// placed on it; each tab page has at least the room the layout checks give it.
TEST_F(ControlsFit, WindowsAndPagesHoldTheirControls) {
    const WindowManager manager(home_.root());
    TRELVIX_NEED(manager.running(), "window manager (openbox)");
    withEveryWindow(false, [](ui::WxWindow& w, const ui::WindowSpec& layout) {
        w.show();
        wx_->runPending(0);
        for (const PlacedControl& c : PlaceControls(layout)) {
            wxWindow* native = c.shown && c.spec->kind != Kind::Page ? w.native(c.spec->name) : nullptr;
            if (!native) continue;
            ShowPagesOf(*wx_, w, c);
            const wxRect room = ClientAreaOnScreen(*w.frame());
            const wxRect r = native->GetScreenRect();
            EXPECT_TRUE(room.Contains(r)) << Where(w, c.spec->name) << " at " << Describe(r)
                                          << " is not inside the client area " << Describe(room);
        }
        for (const PlacedControl& c : PlaceControls(layout)) {
            if (c.spec->kind != Kind::Tab) continue;
            auto* book = dynamic_cast<wxBookCtrlBase*>(w.native(c.spec->name));
            ASSERT_NE(book, nullptr) << Where(w, c.spec->name);
            const ui::Rect area = PageArea(*c.spec, w.rect(c.spec->name));
            // The toolkit sizes a page once it shows.
            for (const auto& [tab, page] : c.pages) w.setCurrentItem(tab, static_cast<int>(page));
            for (std::size_t page = 0; page < book->GetPageCount(); ++page) {
                w.setCurrentItem(c.spec->name, static_cast<int>(page));
                wx_->runPending(0);
                const wxSize got = book->GetPage(page)->GetSize();
                EXPECT_GE(got.x, area.w) << Where(w, c.spec->name) << " page " << page;
                EXPECT_GE(got.y, area.h) << Where(w, c.spec->name) << " page " << page;
            }
        }
    });
}

// Labels, check boxes, radio buttons and buttons show their whole caption,
// the layout's simplified texts and the traditional packs alike.
TEST_F(ControlsFit, CaptionsFitTheirControlsInBothLanguages) {
    for (const bool traditional : {false, true}) {
        SCOPED_TRACE(traditional ? "traditional" : "simplified");
        withEveryWindow(traditional, [](ui::WxWindow& w, const ui::WindowSpec& layout) {
            const int furniture = ButtonFurniture(w.frame());
            for (const PlacedControl& c : PlaceControls(layout)) {
                const Kind kind = c.spec->kind;
                if (kind != Kind::Label && kind != Kind::Button && kind != Kind::CheckBox && kind != Kind::Radio)
                    continue;
                if (!c.shown || w.text(c.spec->name).empty()) continue;
                auto* native = dynamic_cast<wxControl*>(w.native(c.spec->name));
                ASSERT_NE(native, nullptr) << Where(w, c.spec->name);
                const std::string fault = CaptionFault(native, kind, furniture);
                EXPECT_TRUE(fault.empty()) << Where(w, c.spec->name) << ": " << fault;
            }
        });
    }
}

// What a label shows, its text wrapped to its width, lies clear of the
// controls beside it and keeps each word of Latin letters on one line, in
// both languages.
TEST_F(ControlsFit, LabelsShowWholeWordsClearOfTheControlsBesideThem) {
    for (const bool traditional : {false, true}) {
        SCOPED_TRACE(traditional ? "traditional" : "simplified");
        withEveryWindow(traditional, [](ui::WxWindow& w, const ui::WindowSpec& layout) {
            w.show();
            for (const PlacedControl& c : PlaceControls(layout)) {
                if (c.spec->kind != Kind::Label || !c.shown || w.text(c.spec->name).empty()) continue;
                ShowPagesOf(*wx_, w, c);
                auto* label = dynamic_cast<wxControl*>(w.native(c.spec->name));
                ASSERT_NE(label, nullptr) << Where(w, c.spec->name);
                const std::string split = SplitWord(ui::ToWx(w.text(c.spec->name).bytes()), label->GetLabelText());
                EXPECT_TRUE(split.empty()) << Where(w, c.spec->name) << ": a line ends inside a word: " << split;
                if (wxWindow* over = ControlOverShownLines(*label))
                    ADD_FAILURE() << Where(w, c.spec->name) << ": its lines " << Describe(ShownLines(*label))
                                  << " run under " << over->GetClassInfo()->GetClassName() << " \""
                                  << over->GetLabel().utf8_string() << "\" at " << Describe(over->GetScreenRect());
            }
        });
    }
}

// Every page of the main window and every tool window shows, in both
// languages, without a warning of the toolkit's: no control has less room
// than the parts the toolkit draws in it.
TEST_F(ControlsFit, EveryPageShowsWithoutAToolkitWarning) {
    for (const bool traditional : {false, true}) {
        SCOPED_TRACE(traditional ? "traditional" : "simplified");
        const ToolkitComplaints complaints;
        ASSERT_TRUE(complaints.listening());
        withEveryWindow(traditional, [](ui::WxWindow& w, const ui::WindowSpec& layout) {
            w.show();
            wx_->runPending(0);
            for (const PlacedControl& c : PlaceControls(layout)) {
                if ((c.spec->kind != Kind::Tab && c.spec->kind != Kind::PageControl) || !c.shown) continue;
                ShowPagesOf(*wx_, w, c);
                for (std::size_t page = 0; page < c.spec->children.size(); ++page) {
                    w.setCurrentItem(c.spec->name, static_cast<int>(page));
                    wx_->runPending(0);
                }
            }
        });
        for (const std::string& complaint : complaints.heard()) ADD_FAILURE() << complaint;
    }
}

// One-line edit boxes show their text whole as the window opens, the
// layouts' defaults and the traditional packs' alike; a masked box its dots.
TEST_F(ControlsFit, EditBoxesShowTheirTextWholeInBothLanguages) {
    for (const bool traditional : {false, true}) {
        SCOPED_TRACE(traditional ? "traditional" : "simplified");
        withEveryWindow(traditional, [](ui::WxWindow& w, const ui::WindowSpec& layout) {
            for (const PlacedControl& c : PlaceControls(layout)) {
                if (c.spec->kind != Kind::Edit || c.spec->multiline || !c.shown) continue;
                auto* box = dynamic_cast<wxTextCtrl*>(w.native(c.spec->name));
                ASSERT_NE(box, nullptr) << Where(w, c.spec->name);
                const std::string fault = EditFault(*box, w.masked(c.spec->name));
                EXPECT_TRUE(fault.empty()) << Where(w, c.spec->name) << ": " << fault;
            }
        });
    }
}

// A button in a group box, on a tab page inside it too, lies inside the frame
// the group draws, as the toolkit places and sizes it on the screen.
TEST_F(ControlsFit, ButtonsStayInsideTheirGroupsFrame) {
    for (const bool traditional : {false, true}) {
        SCOPED_TRACE(traditional ? "traditional" : "simplified");
        withEveryWindow(traditional, [&](ui::WxWindow& w, const ui::WindowSpec& layout) {
            w.show();
            for (const PlacedControl& c : PlaceControls(layout)) {
                if (c.spec->kind != Kind::Button || !c.shown) continue;
                const ui::ControlSpec* holder = NearestGroup(layout, c);
                if (!holder) continue;
                wxWindow* group = w.native(holder->name);
                ASSERT_NE(group, nullptr) << Where(w, holder->name);
                for (const auto& [tab, page] : c.pages) w.setCurrentItem(tab, static_cast<int>(page));
                wx_->runPending(0);
                const std::optional<wxRect> inside = InsideDrawnFrame(*group);
                if (!inside) continue;
                const wxRect button = w.native(c.spec->name)->GetScreenRect();
                EXPECT_TRUE(inside->Contains(button)) << Where(w, c.spec->name) << " at " << Describe(button)
                                                      << " is not inside its group's frame " << Describe(*inside);
            }
        });
    }
}

// The lookups' answers show whole, each wrapped to the lines its label has
// inside its group and clear of the controls beside it: a carrier's long name
// in the IP lookup; the vendors' longest name and address in the MAC lookup,
// beside its copy buttons. The built-in tables answer.
TEST_F(ControlsFit, LookupResultsShowWhole) {
    const std::vector<const char*> ipResults = {"标签_国家", "标签_地区", "标签_城市", "标签_城区", "标签_运营商"};
    const std::vector<const char*> macResults = {"标签_81mac", "标签_81厂商", "标签_81厂址"};
    const struct {
        const char* layout;
        const char* box;
        const char* button;
        const char* address;
        const char* result;  // ... ends with `ending` once the answer is in
        const char* ending;
        const std::vector<const char*>& shown;
    } lookups[] = {
        {"tools/ip_lookup.json", "IP编辑框", "按钮_查询", "114.114.0.0", "标签_运营商", "南京信风网络科技有限公司",
         ipResults},
        {"tools/ip_lookup.json", "IP编辑框", "按钮_查询", "192.168.1.1", "标签_运营商", "局域网IP(Private-Use)",
         ipResults},
        {"main.json", "编辑框_81查询mac", "按钮_81查询", "00-1E-10-1F-00-00", "标签_81厂址", "CN 518077", macResults},
        {"main.json", "编辑框_81查询mac", "按钮_81查询", "44-A9-2C-90-00-00", "标签_81厂商", "R.&D. Center",
         macResults},
        {"main.json", "编辑框_81查询mac", "按钮_81查询", "D4-BA-BA-80-00-00", "标签_81厂址", "CN 250100", macResults},
    };
    withEveryWindow(false, [&](ui::WxWindow& w, const ui::WindowSpec& layout) {
        w.show();
        for (const auto& lookup : lookups) {
            if (layout.name != ui::BuiltInLayout(lookup.layout).name) continue;
            SCOPED_TRACE(lookup.address);
            for (const PlacedControl& c : PlaceControls(layout))
                if (c.spec->name == G(lookup.box)) ShowPagesOf(*wx_, w, c);
            w.setText(G(lookup.box), Gbk(lookup.address));
            PressNatively(*w.native(G(lookup.button)));
            const auto answered = [&] { return w.text(G(lookup.result)).bytes().ends_with(G(lookup.ending)); };
            for (int waited = 0; !answered() && waited < 5000; waited += 20) wx_->runPending(20);
            ASSERT_TRUE(answered()) << GbkToUtf8(w.text(G(lookup.result)));
            for (const char* result : lookup.shown) {
                auto* label = dynamic_cast<wxControl*>(w.native(G(result)));
                const std::string fault = CaptionFault(label, Kind::Label, 0);
                EXPECT_TRUE(fault.empty()) << Where(w, G(result)) << ": " << fault;
                EXPECT_EQ(ControlOverShownLines(*label), nullptr) << Where(w, G(result)) << " runs under a control";
            }
        }
    });
}

// The navigation tree's long items can be read: the tree, every item open,
// scrolls as far as its widest item, through a scroll bar it shows below the
// items as a desktop tree does, taking its room from them, not one that shows
// only while the pointer moves over the tree.
TEST_F(ControlsFit, TheNavigationTreeScrollsToItsWidestItem) {
    for (const bool traditional : {false, true}) {
        SCOPED_TRACE(traditional ? "traditional" : "simplified");
        withEveryWindow(traditional, [](ui::WxWindow& w, const ui::WindowSpec& layout) {
            if (layout.name != ui::BuiltInLayout("main.json").name) return;
            w.show();
            auto* tree = dynamic_cast<wxTreeCtrl*>(w.native(G("树型框1")));
            ASSERT_NE(tree, nullptr);
            tree->ExpandAll();
            wx_->runPending(0);
            int widest = 0;
            std::function<void(const wxTreeItemId&)> measure = [&](const wxTreeItemId& parent) {
                wxTreeItemIdValue cookie;
                for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
                     item = tree->GetNextChild(parent, cookie)) {
                    wxRect r;
                    if (tree->GetBoundingRect(item, r, true)) widest = std::max(widest, r.GetRight() + 1);
                    measure(item);
                }
            };
            measure(tree->GetRootItem());
            const wxSize room = tree->GetClientSize();
            ASSERT_GT(widest, room.x) << "the longest items are wider than the tree";
            EXPECT_GE(tree->GetVirtualSize().x, widest);
            EXPECT_LT(room.y, tree->GetSize().y) << "no scroll bar takes its room below the items";
        });
    }
}

// The column beside the script box and the script editor's code box: five-
// and six-digit line numbers show whole, their last digit not cut.
TEST_F(ControlsFit, LineNumberColumnsShowLongNumbersWhole) {
    struct Column {
        const char* layout;
        const char* editor;
        const char* column;
    };
    const Column columns[] = {
        {"main.json", "编辑框_代码", "编辑框_行号"},
        {"tools/script_editor.json", "编辑框_代码", "编辑框_行号"},
    };
    withEveryWindow(false, [&](ui::WxWindow& w, const ui::WindowSpec& layout) {
        for (const Column& c : columns) {
            if (layout.name != ui::BuiltInLayout(c.layout).name) continue;
            for (const int lines : {12345, 123456}) {
                SCOPED_TRACE(lines);
                w.setText(G(c.editor), Gbk(LineNumberText(lines)));
                wx_->runPending(0);
                const Gbk shown = w.text(G(c.column)).bytes();
                const std::string last = std::to_string(lines);
                ASSERT_GE(shown.size(), last.size());
                EXPECT_EQ(shown.substr(shown.size() - last.size()), last) << "the column follows the box";
                w.scrollToLine(G(c.column), lines - 1);
                wx_->runPending(0);
                auto* stc = dynamic_cast<wxStyledTextCtrl*>(w.native(G(c.column)));
                ASSERT_NE(stc, nullptr);
                const int need = stc->TextWidth(wxSTC_STYLE_DEFAULT, last) + stc->GetMarginLeft() +
                                 stc->GetMarginRight();
                EXPECT_LE(need, stc->GetClientSize().x) << Where(w, G(c.column));
            }
        }
    });
}

}  // namespace
}  // namespace trelvix::test
