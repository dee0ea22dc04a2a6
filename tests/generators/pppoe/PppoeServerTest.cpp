/*
 * Checks the RouterOS script that BuildPppoeServerScript writes for a PPPoE server: an
 * address-pool line, a PPP profile line and a server line, in that order. Each case starts from a
 * default PppoeServerFields, applies its edit, builds with its ServerVariant and compares the
 * result to text assembled from the shared pieces below, so a change to one default shows up in
 * almost every case. The cases pin where optional clauses go (idle, session and rate limit after
 * change-tcp-mss, the DNS clause last), that only Before63 adds use-vj-compression, and how typed
 * values that cannot stand bare get quoted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "generators/pppoe/PppoeServer.h"

namespace trelvix::pppoe {
namespace {

using test::G;
using test::Visible;

// Only the pool line ends in CR LF here; each profile piece below ends in a space, so joining them
// keeps one command until the DNS clause closes it.
const std::string kPool = "/ip pool add name=pppoe_pool ranges=10.10.10.2-10.10.10.254\r\n";
const std::string kProfileHead =
    "/ppp profile add name=pppoe_profile local-address=10.10.10.1 remote-address=pppoe_pool use-ipv6=yes "
    "use-mpls=default use-compression=default ";
// Kept apart from kProfileHead because Before63 puts use-vj-compression between the two pieces.
const std::string kProfileTail = "use-encryption=default only-one=default change-tcp-mss=default ";
const std::string kServer =
    "/interface pppoe-server server add service-name=PPPoE_Server interface=ether2 one-session-per-host=yes "
    "disabled=no default-profile=pppoe_profile";
// Closes the profile line; kServer follows with no line end, so the script has none after its last
// command.
const std::string kDns = "dns-server=114.114.114.114,114.114.115.115\r\n";

// The default script of 6.3+ with `clauses` between change-tcp-mss and the DNS clause.
std::string From63(const std::string& clauses, const std::string& dns = kDns) {
    // For example, From63("rate-limit=1M/1M ") places that clause right after
    // change-tcp-mss=default and before dns-server.
    return kPool + kProfileHead + kProfileTail + clauses + dns + kServer;
}

struct ServerCase {
    const char* name;
    // A plain function pointer, so every edit must be a lambda without captures.
    void (*edit)(PppoeServerFields&);
    ServerVariant variant;
    std::string expected;
};

const std::vector<ServerCase> kServers = {
    {"defaults, before 6.3: the profile has use-vj-compression", [](PppoeServerFields&) {}, ServerVariant::Before63,
     kPool + kProfileHead + "use-vj-compression=default " + kProfileTail + kDns + kServer},
    {"defaults, 6.3+", [](PppoeServerFields&) {}, ServerVariant::From63, From63("")},
    {"only the first DNS", [](PppoeServerFields& f) { f.profile.dns2.clear(); }, ServerVariant::From63,
     From63("", "dns-server=114.114.114.114\r\n")},
    {"only the second DNS", [](PppoeServerFields& f) { f.profile.dns1.clear(); }, ServerVariant::From63,
     From63("", "dns-server=114.114.115.115\r\n")},
    {"no DNS",
     [](PppoeServerFields& f) {
         // With both servers cleared the clause is still written, with an empty value.
         f.profile.dns1.clear();
         f.profile.dns2.clear();
     },
     ServerVariant::From63, From63("", "dns-server=\r\n")},
    {"rate limit: upload first", [](PppoeServerFields& f) { f.profile.rateLimit = true; }, ServerVariant::From63,
     From63("rate-limit=1M/1M ")},
    {"all three clauses, in the order idle, session, rate",
     [](PppoeServerFields& f) {
         f.profile.rateLimit = true;
         f.profile.upload = "512k";
         f.profile.download = "4M";
         f.profile.idleTimeout = true;
         f.profile.idleTime = "00:10:00";
         f.profile.sessionTimeout = true;
         f.profile.sessionTime = "12:00:00";
     },
     ServerVariant::Before63,
     kPool + kProfileHead + "use-vj-compression=default " + kProfileTail +
         "idle-timeout=00:10:00 session-timeout=12:00:00 rate-limit=512k/4M " + kDns + kServer},
    {"a value typed but its check box off is left out",
     [](PppoeServerFields& f) {
         // idleTime and upload are typed but their boxes stay off, so neither appears;
         // sessionTimeout is on with its time untouched, which shows the default time 00:00:00.
         f.profile.idleTime = "00:10:00";
         f.profile.upload = "2M";
         f.profile.sessionTimeout = true;
     },
     ServerVariant::From63, From63("session-timeout=00:00:00 ")},
    {"every list value in its place",
     [](PppoeServerFields& f) {
         f.profile.useIpv6 = "required";
         f.profile.useMpls = "no";
         f.profile.useCompression = "yes";
         f.profile.useVjCompression = "no";
         f.profile.useEncryption = "required";
         f.profile.onlyOne = "yes";
         f.profile.changeTcpMss = "no";
     },
     ServerVariant::Before63,
     kPool +
         "/ppp profile add name=pppoe_profile local-address=10.10.10.1 remote-address=pppoe_pool use-ipv6=required "
         "use-mpls=no use-compression=yes use-vj-compression=no use-encryption=required only-one=yes "
         "change-tcp-mss=no " +
         kDns + kServer},
    {"6.3+ ignores the vj list", [](PppoeServerFields& f) { f.profile.useVjCompression = "yes"; },
     ServerVariant::From63, From63("")},
    {"the pool and profile names are used twice each",
     [](PppoeServerFields& f) {
         // The pool and profile names each appear in two commands: the profile refers to the pool
         // and the server refers to the profile, so both places must follow the field.
         f.profile.pool = "subs";
         f.profile.name = "plan-a";
         f.poolRanges = "172.16.0.10-172.16.0.99,172.16.1.10-172.16.1.99";
         f.profile.gateway = "172.16.0.1";
         f.interface = "vlan20";
         f.serviceName = "isp2";
     },
     ServerVariant::From63,
     "/ip pool add name=subs ranges=172.16.0.10-172.16.0.99,172.16.1.10-172.16.1.99\r\n"
     "/ppp profile add name=plan-a local-address=172.16.0.1 remote-address=subs use-ipv6=yes use-mpls=default "
     "use-compression=default " +
         kProfileTail + kDns +
         "/interface pppoe-server server add service-name=isp2 interface=vlan20 one-session-per-host=yes "
         "disabled=no default-profile=plan-a"},
    {"typed values that cannot stand bare are quoted, a pair as one word",
     [](PppoeServerFields& f) {
         f.interface = "ether 2";
         // The $ gains a backslash inside the quotes so that $1 is not read as a variable.
         f.serviceName = G("宽带$1");
         f.profile.name = "my plan";
         // A trailing blank in one server quotes the whole joined pair as one word, not just that
         // server.
         f.profile.dns1 = "8.8.8.8 ";
         f.profile.rateLimit = true;
         // Likewise, the blank in upload quotes the whole upload/download pair rather than only
         // the upload half.
         f.profile.upload = "1 M";
     },
     ServerVariant::From63,
     kPool +
         "/ppp profile add name=\"my plan\" local-address=10.10.10.1 remote-address=pppoe_pool use-ipv6=yes "
         "use-mpls=default use-compression=default " +
         kProfileTail +
         "rate-limit=\"1 M/1M\" dns-server=\"8.8.8.8 ,114.114.115.115\"\r\n"
         "/interface pppoe-server server add service-name=\"" +
         G("宽带") +
         "\\$1\" interface=\"ether 2\" "
         "one-session-per-host=yes disabled=no default-profile=\"my plan\""},
};

TEST(PppoeServerScript, WritesPoolProfileAndServer) {
    for (const ServerCase& c : kServers) {
        // All cases share this one test, so the trace tags any failure with the case name.
        SCOPED_TRACE(c.name);
        // Each case edits a fresh default, so no edit carries over into the next case.
        PppoeServerFields f;
        c.edit(f);
        EXPECT_EQ(Visible(BuildPppoeServerScript(f, c.variant)), Visible(c.expected));
    }
}

}  // namespace
}  // namespace trelvix::pppoe
