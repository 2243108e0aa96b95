/*
 * Builds a configuration in memory as a Boost.JSON object and finds single records in it. A test
 * calls MinimalConfig for a fresh object of its own, changes a record through the reference that
 * Record returns, and can then hand the result to the code it checks.
 */
#pragma once

#include <boost/json.hpp>

#include <string>

namespace Orvane::testing {

// A small configuration that passes every check: the seven cards, both roles and their skins. Tests change one
// thing of it at a time.
inline boost::json::object MinimalConfig() {
    boost::json::array cards;
    const char* kinds[] = {"Rushing", "Grenade", "RPG", "HighJump", "MedicalBox", "Drive", "Cube"};
    // The values follow from the index, so cards can be told apart. For i = 2 the card is "1003"
    // of type "RPG" with CD 12, Cost 50 and Quality 3; Quality runs from 1 to 4 and starts again
    // at 1 for i = 4.
    for (int i = 0; i < 7; ++i) {
        std::string id = std::to_string(1001 + i);
        cards.push_back(boost::json::object{{"_id", id},
                                            {"Note", "卡" + id},
                                            {"Type", kinds[i]},
                                            {"CD", 10 + i},
                                            {"UseType", 1},
                                            {"Cost", 30 + 10 * i},
                                            {"Quality", 1 + i % 4},
                                            {"ModelPath", "Home/Model/ItemCard/" + id},
                                            {"MoviePath", id},
                                            {"ValueArry", {1.5, 2.5}},
                                            {"PieceCost", {10, 30}},
                                            {"AttrIcon", {"cd"}},
                                            {"AttrDesc", {"冷却时间"}},
                                            {"AttrValue", {"10秒"}}});
    }
    boost::json::array roles;
    boost::json::array skins;
    // The first letter chooses the side: "E1001" gets lineUp 0 and "H1001" gets 1.
    for (const char* role : {"E1001", "H1001"}) {
        roles.push_back(boost::json::object{{"_id", role},
                                            {"id", role},
                                            {"lineUp", role[0] == 'E' ? 0 : 1},
                                            {"roleIcon", std::string("Home/Image/Role/") + role},
                                            {"skinIds", {"default", "1001", "1002", "1003"}}});
        // The same four ids as in skinIds above, so each listed skin has its record. The key joins
        // role and skin, as in "E1001-default", which keeps the eight records distinct.
        for (const char* skin : {"default", "1001", "1002", "1003"})
            skins.push_back(
                boost::json::object{{"_id", std::string(role) + "-" + skin},
                                    {"belong", role},
                                    {"skinId", skin},
                                    {"skinName", "皮肤"},
                                    {"skinIconPath", std::string("Home/Image/Skin/") + role + "/" + skin},
                                    {"skinModelPath", std::string("Prefab/Home/Role/Skin/") + role + "/" + skin},
                                    {"skinQuality", 1}});
    }
    return {{"itemcard", cards}, {"roleData", roles}, {"skinInfo", skins}};
}

// The record of list whose "_id" is id; throws when there is none.
inline boost::json::object& Record(boost::json::object& config, const char* list, const std::string& id) {
    // The reference points into config itself, so writing through it changes the configuration;
    // adding records to the same list may move them and leave the reference dangling.
    for (auto& record : config.at(list).as_array())
        if (record.as_object().at("_id").as_string() == id) return record.as_object();
    // Throwing makes a mistyped id stop the test instead of letting it change nothing and pass.
    throw std::out_of_range("no record " + id);
}

}  // namespace Orvane::testing
