/*
 * Builds the dynamic-DNS script for the chosen provider by filling a stored template's
 * placeholders with the typed account, password, host name and interfaces. Oray has its own
 * template with one interface. F3322 and ChangeIp share a placeholder set with two interfaces, and
 * Meibu gets no script.
 */
#include "generators/ddns/Ddns.h"

#include "common/EmbeddedData.h"
#include "common/text/RouterOsText.h"
#include "generators/Placeholders.h"

namespace trelvix::ddns {

const std::array<const char*, 4> kDomainSuffixes = {".f3322.net", ".oicp.net", ".meibu.com", ".changeip.org"};

// Meibu, and any value outside the switch, gives a null pointer.
const char* SignupPage(DdnsProvider provider) {
    switch (provider) {
        case DdnsProvider::F3322: return "http://www.pubyun.com/";
        case DdnsProvider::Oray: return "http://hsk.oray.com/";
        case DdnsProvider::Meibu: return nullptr;
        case DdnsProvider::ChangeIp: return "https://www.changeip.com/";
    }
    return nullptr;
}

Gbk BuildDdnsScript(const DdnsFields& f) {
    if (f.provider == DdnsProvider::Meibu) return {};
    // These values go inside the template's own quotes, so they get EscapeTyped without quotes.
    // The host joins prefix and suffix before escaping.
    const Gbk account = EscapeTyped(f.account);
    const Gbk password = EscapeTyped(f.password);
    const Gbk host = EscapeTyped(f.prefix + f.suffix);
    if (f.provider == DdnsProvider::Oray) {
        // Oray's interface is written bare, so TypedWord quotes it only when needed.
        const Gbk nic = TypedWord(f.interface1);
        return FillPlaceholders(StoredText("data/ddns/oray.rsc"),
                                {{"{账号}", account}, {"{密码}", password}, {"{域名}", host}, {"{网卡}", nic}});
    }
    const Gbk nic1 = EscapeTyped(f.interface1);
    const Gbk nic2 = EscapeTyped(f.interface2);
    return FillPlaceholders(
        StoredText(f.provider == DdnsProvider::F3322 ? "data/ddns/f3322.rsc" : "data/ddns/changeip.rsc"),
        {{"{账号}", account}, {"{密码}", password}, {"{域名}", host}, {"{网卡1}", nic1}, {"{网卡2}", nic2}});
}

}  // namespace trelvix::ddns
