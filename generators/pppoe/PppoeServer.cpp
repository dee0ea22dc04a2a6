#include "generators/pppoe/PppoeServer.h"

#include "common/text/RouterOsText.h"

// Every value of the page is written bare on the command line, so each goes
// through TypedWord: ordinary names, addresses and ranges stay as typed, and
// one with a blank, quote or Chinese character is quoted instead of breaking
// the line.

namespace trelvix::pppoe {

Gbk BuildPppoeServerScript(const PppoeServerFields& f, ServerVariant variant) {
    const PppProfileOptions options = {
        .rate = ProfileRate::AsShown,
        .vj = variant == ServerVariant::Before63 ? VjClause::Written : VjClause::Omitted,
    };
    return "/ip pool add name=" + TypedWord(f.profile.pool) + " ranges=" + TypedWord(f.poolRanges) + "\r\n" +
           BuildPppProfileLine(f.profile, options) + "\r\n" +
           "/interface pppoe-server server add service-name=" + TypedWord(f.serviceName) +
           " interface=" + TypedWord(f.interface) +
           " one-session-per-host=yes disabled=no default-profile=" + TypedWord(f.profile.name);
}

}  // namespace trelvix::pppoe
