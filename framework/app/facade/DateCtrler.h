#pragma once

#include "framework/core/storage/LocalStorage.h"
#include "framework/core/storage/LocalStorageDict.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string_view>

class IFrameworkFacade;

// Tells whether a new UTC day (days since 1970-01-01, changing at midnight UTC) has begun since the last check,
// for the application and per named daily thing, and keeps the answer in the preference store.
// - The first check of a day wins; any other day number, earlier ones included, counts as a change.
// - An application-wide change emits "OnDateChange" on the facade's event centre with the new day (int32).
// - A facade that is a scene component and has been destroyed is not reached: the announcing check throws
//   MissingObject instead. Frame-loop thread only.
class DateCtrler {
public:
    // The event name of the game's GameEvent.OnDateChange: the framework knows the event by name only.
    static constexpr std::string_view OnDateChange = "OnDateChange";

    // Makes "DateCtrler.cur" (default 0, written at once when missing) and "DateCtrler.dict" (elements -1).
    explicit DateCtrler(IFrameworkFacade& ff);

    // Stores and announces today when it differs from the last application-wide check.
    void CheckDatePass();
    // True, with today stored for key, when key's last check was on another day.
    bool CheckDatePass(std::string_view key);
    // True when key was checked today; changes nothing.
    bool HasPass(std::string_view key);
    // key's last checked day; -1 when never.
    std::int32_t GetDate(std::string_view key);

    LocalStorageDictInt dict;

private:
    IFrameworkFacade* ff;
    const engine::Object* ffObject_;  // ff as an engine object, when it is one
    engine::WeakLife ffLife_;         // ... and its life token
    LocalStorageInt cur;
};
