// The VPN section's pages: "PPTP或L2TP" (server, account, client and the
// protocol radios that rename default names) and "VPN借线功能" (the VPN
// line's route, its mark rules and the route-table window).
#include "generators/PageFields.h"
#include "generators/Sections.h"
#include "generators/vpn/Vpn.h"
#include "names/main/vpn.h"

namespace trelvix {
using namespace names::main::vpn;

namespace {

using vpn::ClientRouting;
using vpn::VpnProtocol;

// These radio names are kept once so that the protocol check and the radio click bindings use the
// same names.
const std::string kPptpRadio = 单选框_51PPTP;
const std::string kL2tpRadio = 单选框_51L2TP;

// Any state other than the PPTP radio being checked, including neither radio checked, counts as
// L2TP.
VpnProtocol ChosenProtocol(const ui::Window& w) {
    return w.checked(kPptpRadio) ? VpnProtocol::Pptp : VpnProtocol::L2tp;
}

using Server = vpn::VpnServerFields;
using Profile = PppProfileFields;
// The protocol has no box in this group; the generate handler sets it from the radios after
// reading. The nested fields fill the server's PPP profile, including the pool name that the pool
// line also uses.
const PageFields<Server> kServerGroup = {
    Field(编辑框_51ip地址池段, &Server::poolRanges),
    Field(编辑框_51网关, &Server::profile, &Profile::gateway),
    Field(编辑框_51首选DNS, &Server::profile, &Profile::dns1),
    Field(编辑框_51备用DNS, &Server::profile, &Profile::dns2),
    Field(编辑框_51ippool, &Server::profile, &Profile::pool),
    Field(编辑框_51策略模板1, &Server::profile, &Profile::name),
    Field(选择框_51空闲超时, &Server::profile, &Profile::idleTimeout),
    Field(编辑框_51空闲超时, &Server::profile, &Profile::idleTime),
    Field(选择框_51连接超时, &Server::profile, &Profile::sessionTimeout),
    Field(编辑框_51连接超时, &Server::profile, &Profile::sessionTime),
    Field(选择框_51客户端限速, &Server::profile, &Profile::rateLimit),
    Field(组合框_51上传速率, &Server::profile, &Profile::upload),
    Field(组合框_51下载速率, &Server::profile, &Profile::download),
    Field(组合框_51ipv6, &Server::profile, &Profile::useIpv6),
    Field(组合框_51mpls, &Server::profile, &Profile::useMpls),
    Field(组合框_51onlyone, &Server::profile, &Profile::onlyOne),
    Field(组合框_51encry, &Server::profile, &Profile::useEncryption),
    Field(组合框_51compre, &Server::profile, &Profile::useCompression),
    Field(组合框_51vj, &Server::profile, &Profile::useVjCompression),
    Field(组合框_51tcpmss, &Server::profile, &Profile::changeTcpMss),
};

using Secret = vpn::VpnSecretFields;
// The account's profile box is separate from the server's profile-name box. RenameDefaults keeps
// both in step with the protocol only while each still holds a default.
const PageFields<Secret> kSecretGroup = {
    Field(编辑框_51用户名1, &Secret::name),      Field(编辑框_51密码1, &Secret::password),
    Field(编辑框_51策略模板2, &Secret::profile), Field(选择框_51绑定mac, &Secret::bindMac),
    Field(编辑框_51mac地址, &Secret::mac),
};

using Client = vpn::VpnClientFields;
// The protocol and routing are not read from boxes; the generate handler sets them after Read.
const PageFields<Client> kClientGroup = {
    Field(编辑框_51pptpname, &Client::name),
    Field(编辑框_51pptp服务器ip, &Client::server),
    Field(编辑框_51用户名2, &Client::user),
    Field(编辑框_51密码2, &Client::password),
    Field(编辑框_51电信网关, &Client::telecomGateway),
    Field(编辑框_51网通网关, &Client::netcomGateway),
};

// The default-route radio is checked first. Otherwise the telecom radio means TelecomMain and
// anything else means NetcomMain.
ClientRouting ChosenRouting(const ui::Window& w) {
    if (w.checked(单选框_51默认路由)) return ClientRouting::Default;
    return w.checked(单选框_51电信路由) ? ClientRouting::TelecomMain : ClientRouting::NetcomMain;
}

// A name still at one protocol's default follows the protocol; one the user
// changed stays as it is.
struct DefaultName {
    const char* box;
    const char* pptp;
    const char* l2tp;
};
// Each entry names a box and the text it holds by default under each protocol.
constexpr DefaultName kDefaultNames[] = {
    {编辑框_51ippool, "pptp_pool", "l2tp_pool"},
    {编辑框_51策略模板1, "pptp_profile", "l2tp_profile"},
    {编辑框_51策略模板2, "pptp_profile", "l2tp_profile"},
    {编辑框_51pptpname, "vemtu_pptp_client", "vemtu_l2tp_client"},
};

// A box changes only when its text exactly matches the other protocol's default. Switching to L2TP
// turns "pptp_pool" into "l2tp_pool", but leaves "my_pool" as it is. Switching back restores the
// PPTP default the same way.
void RenameDefaults(ui::Window& w, VpnProtocol to) {
    for (const DefaultName& n : kDefaultNames) {
        const char* from = to == VpnProtocol::L2tp ? n.pptp : n.l2tp;
        const char* into = to == VpnProtocol::L2tp ? n.l2tp : n.pptp;
        if (Gbk(w.text(n.box)) == from) w.setText(n.box, Gbk(into));
    }
}

void SwitchToL2tpNames(ui::Window& w) { RenameDefaults(w, VpnProtocol::L2tp); }
void SwitchToPptpNames(ui::Window& w) { RenameDefaults(w, VpnProtocol::Pptp); }

// Each handler reads its group from the window at click time, so it sees the boxes as they are
// then. The lambdas capture page by reference, so the PageContext must outlive these bindings.
void BindPptpL2tpPage(PageContext& page) {
    OnClick(page, 按钮_51生成1, [&page] {
        Server f = kServerGroup.Read(page.window);
        f.protocol = ChosenProtocol(page.window);
        page.showScript(vpn::BuildPptpL2tpServer(f));
    });
    OnClick(page, 按钮_51生成2, [&page] {
        Secret f = kSecretGroup.Read(page.window);
        f.protocol = ChosenProtocol(page.window);
        page.showScript(vpn::BuildVpnSecret(f));
    });
    OnClick(page, 按钮_51生成3, [&page] {
        Client f = kClientGroup.Read(page.window);
        f.protocol = ChosenProtocol(page.window);
        f.routing = ChosenRouting(page.window);
        // The split lists are fetched on every click and passed with the client fields; they
        // matter only when the routing is not Default.
        page.showScript(vpn::BuildVpnClientScript(f, vpn::BuiltInSplitLists()));
    });
    // Clicking a protocol radio renames only the defaults. The scripts read the protocol
    // separately when a generate button is clicked.
    OnClick(page, kL2tpRadio, [&page] { SwitchToL2tpNames(page.window); });
    OnClick(page, kPptpRadio, [&page] { SwitchToPptpNames(page.window); });
}

void BindVpnLinePage(PageContext& page) {
    // Both buttons pass their box text straight to the builders. An empty list-name box leads to
    // the novpn list in the mark script.
    OnClick(page, 按钮_53生成路由,
            [&page] { page.showScript(vpn::BuildVpnRoute(Gbk(page.window.text(编辑框_53vpn名称)))); });
    OnClick(page, 按钮_53生成vpn标记,
            [&page] { page.showScript(vpn::BuildVpnMarkScript(Gbk(page.window.text(编辑框_53name)))); });
    OnClick(page, 按钮_53路由表生成器, [&page] {
        // Nothing happens when no tool-window opener is set.
        if (page.openToolWindow) page.openToolWindow(ToolIndex::RouteTable);
    });
}

}  // namespace

// Both pages are bound on the same context, so their handlers share one window.
void BindVpnSection(PageContext& page) {
    BindPptpL2tpPage(page);
    BindVpnLinePage(page);
}

}  // namespace trelvix
