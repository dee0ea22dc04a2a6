#pragma once
// Page "PPPoE服务器设置": an address pool, a PPP profile that hands out its
// addresses and a PPPoE server on one interface, for RouterOS before and
// from 6.3.
#include "common/text/Gbk.h"
#include "generators/PppProfile.h"

namespace trelvix::pppoe {

// The version argument of the two buttons: 6.3 dropped the profile's
// use-vj-compression setting.
enum class ServerVariant { Before63 = 0, From63 = 1 };

// The page's fields; the initial values are the page's defaults. The
// profile's pool is also the pool line's name, and its name the server's
// default-profile.
struct PppoeServerFields {
    Gbk interface = "ether2";
    Gbk serviceName = "PPPoE_Server";
    Gbk poolRanges = "10.10.10.2-10.10.10.254";
    PppProfileFields profile = {.name = "pppoe_profile", .gateway = "10.10.10.1", .pool = "pppoe_pool"};
};

// Three lines, the last without a line end. Nothing is checked: an empty
// DNS pair leaves "dns-server=" without a value.
Gbk BuildPppoeServerScript(const PppoeServerFields& fields, ServerVariant variant);

}  // namespace trelvix::pppoe
