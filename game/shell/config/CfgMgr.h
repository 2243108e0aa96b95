#pragma once

#include <string_view>

namespace Orvane {

// The configuration manager the game manager owns: reads "Config/config" into JsonManager and refuses a file the
// game cannot run on.
class CfgMgr {
public:
    // The resource path of the configuration.
    static constexpr std::string_view kPath = "Config/config";

    // Loads the text resource at kPath, checks it with Validate and hands it to JsonManager::InitJson. Throws
    // ConfigInvalid, reading nothing into JsonManager, when the resource is missing or fails a check.
    void LoadAndInitSelf();
    // The text of the resource at kPath once it passed Validate; reads nothing into JsonManager. Throws as
    // LoadAndInitSelf does. The game checks its configuration with it before anything is shown.
    static std::string LoadChecked();

    // Checks a configuration text before the game relies on it; throws ConfigInvalid naming the file (file),
    // the record (list name and "_id", or its index) and every fault found, one line each:
    //     config: [Config/config] itemcard "1004": ValueArry has 3 entries, PieceCost has 4
    // Faults: not JSON or not an object; a list that is not an array, or an element of it that is not an object;
    // a card "1001" ... "1007" or a role "E1001" / "H1001" without a record; PieceCost empty; ValueArry not as long
    // as PieceCost; AttrIcon, AttrDesc and AttrValue of different lengths; Cost 0 or less; UseType not a member of
    // UseLimit; a resource path (ModelPath, MoviePath, roleIcon, skinIconPath, skinModelPath) that is not a plain
    // relative path inside the resource root (ResourcePathProblem); a skin id of a role (its record's skinIds, or the
    // code-built configuration's) without a "skinInfo" record of that role and skin.
    static void Validate(std::string_view text, std::string_view file = kPath);
};

}  // namespace Orvane
