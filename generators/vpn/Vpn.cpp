/*
 * Builds RouterOS command text for the VPN pages: a PPTP or L2TP server with its address pool, PPP
 * profile and masquerade rule, one PPP account, a client routed either by default or split over
 * two lines, and a VPN default route with the mangle rules that mark traffic for it. Each builder
 * takes a field struct or a single name and returns Gbk text. None of them keeps state, so they
 * can be called in any order. BuildVpnRoute and BuildVpnMarkScript share the routing mark
 * Route_vpn.
 */
#include "generators/vpn/Vpn.h"

#include <string>

#include "common/CarrierCidrList.h"
#include "common/text/RouterOsText.h"

// Values the script writes bare go through TypedWord and the names and
// passwords through QuoteTyped, so a blank, quote or Chinese character in a
// box cannot break a command line.

namespace trelvix::vpn {

const char* ProtocolWord(VpnProtocol protocol) { return protocol == VpnProtocol::Pptp ? "pptp" : "l2tp"; }

Gbk BuildPptpL2tpServer(const VpnServerFields& f) {
    const Gbk ranges = TypedWord(f.poolRanges);
    return Gbk("/interface ") + ProtocolWord(f.protocol) + "-server server set enabled=yes\r\n" +
           "/ip pool add name=" + TypedWord(f.profile.pool) + " ranges=" + ranges + "\r\n" +
           BuildPppProfileLine(f.profile, {.rate = ProfileRate::Normalized, .vj = VjClause::Written}) + "\r\n" +
           "/ip firewall nat add chain=srcnat src-address=" + ranges + " action=masquerade";
}

Gbk BuildVpnSecret(const VpnSecretFields& f) {
    // When bindMac is off the clause is empty, and the line runs straight from "service=... " to
    // "profile=". The clause ends with its own space, so the separator still holds when it is
    // present.
    const Gbk mac = f.bindMac ? "caller-id=" + TypedWord(f.mac) + " " : Gbk();
    return "/ppp secret add name=" + QuoteTyped(f.name) + " password=" + QuoteTyped(f.password) +
           " service=" + ProtocolWord(f.protocol) + " " + mac + "profile=" + TypedWord(f.profile);
}

SplitLists BuiltInSplitLists() { return {CarrierCidrList(CarrierList::Telecom), CarrierCidrList(CarrierList::Unicom)}; }

Gbk BuildVpnClientScript(const VpnClientFields& f, const SplitLists& lists) {
    const Gbk head = Gbk("/interface ") + ProtocolWord(f.protocol) + "-client add name=" + QuoteTyped(f.name) +
                     " connect-to=" + TypedWord(f.server) + " user=" + QuoteTyped(f.user) +
                     " password=" + QuoteTyped(f.password);
    // In Default mode only the interface line is returned, with add-default-route=yes; the split
    // lists are not read.
    if (f.routing == ClientRouting::Default) return head + " add-default-route=yes disabled=no";

    // The main line keeps the default route; the other line's prefixes go
    // through the other line's gateway.
    const bool telecomMain = f.routing == ClientRouting::TelecomMain;
    const std::string_view list = telecomMain ? lists.netcom : lists.telecom;
    const Gbk listGateway = TypedWord(telecomMain ? f.netcomGateway : f.telecomGateway);
    const Gbk defaultGateway = TypedWord(telecomMain ? f.telecomGateway : f.netcomGateway);

    const std::string tail = " gateway=" + std::string(listGateway) +
                             " check-gateway=ping distance=1 scope=255 target-scope=10 disabled=no\r\n";
    std::string out = std::string(head) + " disabled=no\r\n/ip route\r\n";
    // The estimate assumes about one prefix per 10 bytes of list. Each prefix adds the tail plus
    // 16 bytes, which is the exact length of "add dst-address=".
    out.reserve(out.size() + list.size() + (list.size() / 10 + 1) * (tail.size() + 16));
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find("\r\n", start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) {
            out += "add dst-address=";
            out.append(list.substr(start, end - start));
            out += tail;
        }
        start = end + 2;
    }
    // The final default route has no line end, so the script ends without a trailing CR LF.
    out += "add dst-address=0.0.0.0/0 gateway=" + std::string(defaultGateway) +
           " check-gateway=ping distance=2 scope=255 target-scope=10 disabled=no";
    return Gbk(std::move(out));
}

Gbk BuildVpnRoute(const Gbk& vpnInterface) {
    // Only packets that carry routing mark Route_vpn use this route; BuildVpnMarkScript's second
    // rule sets that mark.
    return "/ip route add dst-address=0.0.0.0/0 gateway=" + TypedWord(vpnInterface) + " routing-mark=Route_vpn";
}

Gbk BuildVpnMarkScript(const Gbk& listName) {
    // An empty list name falls back to the list novpn.
    const Gbk name = listName.empty() ? Gbk("novpn") : TypedWord(listName);
    // The first rule marks new connections whose destination is not local and not in the list. The
    // second rule gives packets of those connections the routing mark Route_vpn and stops there,
    // because passthrough=no. The header line keeps a space before its CR LF.
    return "/ip firewall mangle \r\n"
           "add chain=prerouting action=mark-connection new-connection-mark=vpn_conn passthrough=yes "
           "dst-address-type=!local dst-address-list=!" +
           name +
           "\r\n"
           "add chain=prerouting action=mark-routing new-routing-mark=Route_vpn passthrough=no "
           "dst-address-type=!local dst-address-list=!" +
           name + " connection-mark=vpn_conn";
}

}  // namespace trelvix::vpn
