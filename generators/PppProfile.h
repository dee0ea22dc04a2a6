#pragma once
// The "/ppp profile add" command that the PPPoE server page and the PPTP or
// L2TP server page both write for the address pool they set up.
#include "common/text/Gbk.h"

namespace trelvix {

// The profile's fields as the pages show them; the lists' values are their
// shown texts. The pages give their own name, gateway and pool defaults.
struct PppProfileFields {
    Gbk name;
    Gbk gateway;  // the profile's local-address
    Gbk pool;     // the pool's name, the profile's remote-address
    Gbk dns1 = "114.114.114.114", dns2 = "114.114.115.115";
    bool idleTimeout = false;
    Gbk idleTime = "00:00:00";
    bool sessionTimeout = false;
    Gbk sessionTime = "00:00:00";
    bool rateLimit = false;
    Gbk upload = "1M", download = "1M";
    Gbk useIpv6 = "yes";
    Gbk useMpls = "default";
    Gbk useCompression = "default";
    Gbk useVjCompression = "default";
    Gbk useEncryption = "default";
    Gbk onlyOne = "default";
    Gbk changeTcpMss = "default";
};

// Where the pages part: the rate as its boxes show it or through
// NormalizeRate, and the use-vj-compression clause, which RouterOS 6.3
// dropped from the profile.
enum class ProfileRate { AsShown, Normalized };
enum class VjClause { Omitted, Written };

struct PppProfileOptions {
    ProfileRate rate;
    VjClause vj;
};

// One line without a line end. Nothing is checked: an empty DNS pair leaves
// "dns-server=" without a value.
Gbk BuildPppProfileLine(const PppProfileFields& fields, PppProfileOptions options);

}  // namespace trelvix
