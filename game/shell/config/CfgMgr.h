#pragma once

#include "game/shell/config/GameConfigData.h"

#include <string_view>

namespace Orvane {

// The configuration manager the game manager owns: reads "Config/config" into JsonManager and refuses a file the
// game cannot run on.
class CfgMgr {
public:
    // The resource path of the configuration.
    static constexpr std::string_view kPath = "Config/config";

    // Loads the text resource at kPath, checks it with Validate and hands what was read to JsonManager::InitJson:
    // the text is parsed and read once, so each reader warning appears once. Throws ConfigInvalid, reading
    // nothing into JsonManager, when the resource is missing or fails a check. The executable calls it before
    // anything is shown.
    static void LoadChecked();
    // LoadChecked, unless JsonManager holds a checked configuration already (the executable's).
    void LoadAndInitSelf();

    // Checks a configuration text before the game relies on it and returns what was read of it; throws
    // ConfigInvalid naming the file (file), the record (list name and "_id", or its index) and every fault found,
    // one line each:
    //     config: [Config/config] itemcard "1004": ValueArry has 3 entries, PieceCost has 4
    // Faults: not JSON or not an object; a key given more than once in one object (named with the object's place:
    // itemcard[3]: the key "Cost" is given more than once); a list that is not an array, or an element of it that
    // is not an object; an "_id" that is not a text; two records of a list with the same "_id"; a card "1001" ...
    // "1007" or a role "E1001" / "H1001" without a record; PieceCost empty; ValueArry not as long as PieceCost;
    // AttrIcon, AttrDesc and AttrValue of different lengths; Cost not a number, not whole, outside the integer
    // range, or 0 or less (a free card would ignore its cooldown); CD below 0; UseType not a member of UseLimit; a
    // resource path (ModelPath, MoviePath, roleIcon, skinIconPath, skinModelPath) that is not a plain relative path
    // inside the resource root (ResourcePathProblem); a skin id of a role (its record's skinIds, or the code-built
    // configuration's) without a "skinInfo" record of that role and skin.
    static GameConfigData Validate(std::string_view text, std::string_view file = kPath);
};

}  // namespace Orvane
