#include "generators/PppProfile.h"

#include "common/text/RouterOsText.h"

// Every value goes on the command line bare, so each passes through
// TypedWord: ordinary names, addresses and rates stay as typed, and one with
// a blank, quote or Chinese character is quoted instead of breaking the
// line. A value made of two boxes (the DNS pair, the rate pair) is one word
// to RouterOS and is quoted as one.

namespace trelvix {
namespace {

Gbk DnsServers(const PppProfileFields& f) {
    if (!f.dns1.empty() && !f.dns2.empty()) return TypedWord(f.dns1 + "," + f.dns2);
    return TypedWord(f.dns1.empty() ? f.dns2 : f.dns1);
}

// "name=value " when the clause is on, else nothing.
Gbk Clause(bool on, const char* name, const Gbk& value) {
    return on ? Gbk(name) + "=" + TypedWord(value) + " " : Gbk();
}

Gbk Rate(const Gbk& text, ProfileRate form) { return form == ProfileRate::Normalized ? NormalizeRate(text) : text; }

}  // namespace

Gbk BuildPppProfileLine(const PppProfileFields& f, PppProfileOptions options) {
    const Gbk vj = options.vj == VjClause::Written ? " use-vj-compression=" + TypedWord(f.useVjCompression) : Gbk();
    const Gbk rate = Rate(f.upload, options.rate) + "/" + Rate(f.download, options.rate);
    return "/ppp profile add name=" + TypedWord(f.name) + " local-address=" + TypedWord(f.gateway) +
           " remote-address=" + TypedWord(f.pool) + " use-ipv6=" + TypedWord(f.useIpv6) +
           " use-mpls=" + TypedWord(f.useMpls) + " use-compression=" + TypedWord(f.useCompression) + vj +
           " use-encryption=" + TypedWord(f.useEncryption) + " only-one=" + TypedWord(f.onlyOne) +
           " change-tcp-mss=" + TypedWord(f.changeTcpMss) + " " + Clause(f.idleTimeout, "idle-timeout", f.idleTime) +
           Clause(f.sessionTimeout, "session-timeout", f.sessionTime) + Clause(f.rateLimit, "rate-limit", rate) +
           "dns-server=" + DnsServers(f);
}

}  // namespace trelvix
