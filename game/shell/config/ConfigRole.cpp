/*
 * Builds the two roles from constants alone, so the configuration need not be read first;
 * CfgMgr::Validate relies on this when it walks List while still checking the file. Get builds the
 * set once, and the id dictionary and the lists by side share the role objects of the main list.
 */
#include "game/shell/config/ConfigRole.h"

namespace Orvane::Config::Role {

namespace {

struct Built {
    std::vector<Base::Ptr> list;
    std::map<std::string, Base::Ptr, std::less<>> dict;
    std::vector<Base::Ptr> escapers;
    std::vector<Base::Ptr> hunters;
};

std::unique_ptr<Built>& State() {
    static std::unique_ptr<Built> built;
    return built;
}

// Validate demands a skinInfo record for each role and skin listed here, 2 x 4 = 8 in all, so a
// skin added to skinIds needs its records too.
Base::Ptr Make(const char* id, Lineup lineup, const char* name) {
    auto cfg = std::make_shared<Base>();
    cfg->id = id;
    cfg->lineup = lineup;
    cfg->name = name;
    cfg->baseMsg = "名字|年龄|身高/体重|生日/星座|性格|爱好";
    cfg->bgStroy = "背景故事\n背景故事背景故事背景故事背景故事";
    cfg->lvupExps = {0, 50, 100, 150};
    cfg->skinIds = {"default", "1001", "1002", "1003"};
    return cfg;
}

const Built& Get() {
    auto& built = State();
    if (!built) {
        auto made = std::make_unique<Built>();
        made->list = {Make("E1001", Lineup::Escaper, "逃跑者"), Make("H1001", Lineup::Hunter, "追捕者")};
        for (const auto& cfg : made->list) made->dict.emplace(cfg->id, cfg);
        made->escapers = Base::Pick(made->list, [](const Base::Ptr& cfg) { return cfg->isEscaper(); });
        made->hunters = Base::Pick(made->list, [](const Base::Ptr& cfg) { return cfg->isHunter(); });
        built = std::move(made);
    }
    return *built;
}

}  // namespace

const std::vector<Base::Ptr>& Base::List() { return Get().list; }
const std::map<std::string, Base::Ptr, std::less<>>& Base::Dict() { return Get().dict; }
const std::vector<Base::Ptr>& Base::Escapers() { return Get().escapers; }
const std::vector<Base::Ptr>& Base::Hunters() { return Get().hunters; }

const std::vector<std::string>& Base::Standard() {
    static const std::vector<std::string> standard{"E1001", "H1001"};
    return standard;
}

// References from the four accessors dangle after this; Standard's list stays.
void Base::Reset() { State().reset(); }

}  // namespace Orvane::Config::Role
